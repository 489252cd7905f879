// Pellicor: a two-player colour-territory game on a hexagonal board, for two people or against the computer.
// This file only wires the command line, the real window, clock, pictures and random numbers to the game and
// runs its frames: the start-up question's, then the game's, until Escape. The same program plays in a
// browser's page, whose animation frames then call the frames in.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "pellicor/game.h"
#include "pellicor/options.h"
#include "platform/clock.h"
#include "platform/draw_list.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/frame_loop.h"
#include "platform/graphics.h"
#include "platform/image_data.h"
#include "platform/image_store.h"
#include "platform/input.h"
#include "platform/random.h"

namespace {

// The name the program's one-line messages start with.
constexpr const char* kProgram = "pellicor";

int Fail(const std::string& why) { return platform::failed(kProgram, why); }

// All the program lives on from one frame to the next. It is made on the heap: in a browser main returns
// while the frames go on.
struct Program {
  platform::CommandLine options;
  platform::SteadyClock clock;
  platform::SeededRandom random;
  platform::Graphics graphics{clock};
  platform::ImageStore images;
  platform::DrawList list{images, pellicor::kScreenWidth, pellicor::kScreenHeight};
  platform::Input input;
  bool asking = true;  // the start-up question is on the screen
  pellicor::Game game;
};

// A frame of the question, FULLSCREEN Y/N. Presenting it every frame keeps the window alive and paces the
// wait, so it does not spin a core. Once answered, the answered screen opens and the game's pictures load.
platform::FrameEnd QuestionFrame(Program& p) {
  std::string why;
  p.list.begin_frame();
  pellicor::DrawQuestion(p.list);
  if (!p.graphics.present(p.list, p.images, &why)) return Fail(why);
  const pellicor::Answer answer = pellicor::LookForAnswer(p.input);
  if (answer == pellicor::Answer::None) return std::nullopt;

  p.asking = false;
  std::string notice;
  const bool opened = pellicor::OpenAnsweredScreen(p.graphics, answer, p.options.scale, &notice, &why);
  if (!notice.empty()) platform::tell(kProgram, notice);
  if (!opened) return Fail(why);
  p.list.set_screen_size(p.graphics.width(), p.graphics.height());
  p.graphics.hide_pointer(true);
  p.game.FrameRate = p.graphics.rate();
  p.game.Computer.Level = pellicor::ComputerLevel(p.options);
  if (!pellicor::LoadImages(p.game, p.images, &why)) return Fail(why);
  return std::nullopt;
}

// A frame of the game, until Escape.
platform::FrameEnd GameFrame(Program& p) {
  std::string why;
  p.list.begin_frame();
  const bool escape = pellicor::RunFrame(p.game, p.input, p.list, p.random);
  if (!p.graphics.present(p.list, p.images, &why)) return Fail(why);
  if (escape) return 0;
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  std::string why;
  if (!platform::enter_program_folder(&why)) return Fail(why);
  const auto program = std::make_shared<Program>();
  Program& p = *program;
  p.options = pellicor::ReadOptions(platform::arguments(argc, argv));
  if (!p.options.play) return platform::report(p.options);

  p.random.seed(platform::seed_or(p.options, static_cast<std::uint64_t>(p.clock.millis())));
  p.graphics.set_caption(pellicor::kCaption);
  if (const auto icon = platform::load_png_file("icons/64.png")) p.graphics.set_icon(*icon);
  if (!pellicor::OpenWindow(p.graphics, p.options.scale, &why)) return Fail(why);
  if (!p.graphics.notice().empty()) platform::tell(kProgram, p.graphics.notice());
  p.images.set_max_texture_size(p.graphics.max_texture_size());
  p.graphics.attach_input(p.input);

  return platform::run_frames(p.graphics,
                              [program] { return program->asking ? QuestionFrame(*program) : GameFrame(*program); });
}
