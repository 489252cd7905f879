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
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/frame_loop.h"
#include "platform/game_window.h"

namespace {

using pellicor::kProgram;

int Fail(const std::string& why) { return platform::failed(kProgram, why); }

// All the program lives on from one frame to the next. It is made on the heap: in a browser main returns
// while the frames go on.
struct Program {
  platform::CommandLine options;
  platform::GameWindow window{pellicor::kScreenWidth, pellicor::kScreenHeight};
  bool asking = true;  // the start-up question is on the screen
  pellicor::Game game;
};

// A frame of the question, FULLSCREEN Y/N. Presenting it every frame keeps the window alive and paces the
// wait, so it does not spin a core. Once answered, the answered screen opens and the game's pictures load.
platform::FrameEnd QuestionFrame(Program& p) {
  platform::GameWindow& w = p.window;
  std::string why;
  w.list.begin_frame();
  pellicor::DrawQuestion(w.list);
  if (!w.graphics.present(w.list, w.images, &why)) return Fail(why);
  const pellicor::Answer answer = pellicor::LookForAnswer(w.input);
  if (answer == pellicor::Answer::None) return std::nullopt;

  p.asking = false;
  std::string notice;
  const bool opened = pellicor::OpenAnsweredScreen(w.graphics, answer, p.options.scale, &notice, &why);
  if (!notice.empty()) platform::tell(kProgram, notice);
  if (!opened) return Fail(why);
  w.list.set_screen_size(w.graphics.width(), w.graphics.height());
  w.graphics.hide_pointer(true);
  p.game.FrameRate = w.graphics.rate();
  p.game.Computer.Level = pellicor::ComputerLevel(p.options);
  if (!pellicor::LoadImages(p.game, w.images, &why)) return Fail(why);
  return std::nullopt;
}

// A frame of the game, until Escape.
platform::FrameEnd GameFrame(Program& p) {
  platform::GameWindow& w = p.window;
  std::string why;
  w.list.begin_frame();
  const bool escape = pellicor::RunFrame(p.game, w.input, w.list, w.random);
  if (!w.graphics.present(w.list, w.images, &why)) return Fail(why);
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

  platform::GameWindow& w = p.window;
  w.random.seed(platform::seed_or(p.options, static_cast<std::uint64_t>(w.clock.millis())));
  // The window the question is asked in, which a refused full screen opens again.
  const auto open_window = [&p](platform::Screen& screen, std::string* reason) {
    return pellicor::OpenWindow(screen, p.options.scale, reason);
  };
  if (!w.open({.program = kProgram, .caption = pellicor::kCaption, .icon = true, .open_window = open_window}, &why))
    return Fail(why);

  return platform::run_frames(w.graphics,
                              [program] { return program->asking ? QuestionFrame(*program) : GameFrame(*program); });
}
