// Pellicor: a two-player colour-territory game on a hexagonal board, for two people or against the computer.
// This file only wires the command line, the real window, clock, pictures and random numbers to the game and
// runs the frame loop.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "pellicor/game.h"
#include "pellicor/options.h"
#include "platform/clock.h"
#include "platform/draw_list.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/image_data.h"
#include "platform/image_store.h"
#include "platform/input.h"
#include "platform/random.h"

namespace {

// The name the program's one-line messages start with.
constexpr const char* kProgram = "pellicor";

int Fail(const std::string& why) { return platform::failed(kProgram, why); }

// Shows the question and waits for N or Y. Presenting the question every frame keeps the window alive and
// paces the looks, so the wait does not spin a core.
std::optional<pellicor::Answer> AskFullScreen(platform::Graphics& graphics, platform::Input& input,
                                              platform::DrawList& list, const platform::ImageStore& images,
                                              std::string* why) {
  for (;;) {
    list.begin_frame();
    pellicor::DrawQuestion(list);
    if (!graphics.present(list, images, why)) return std::nullopt;
    const pellicor::Answer answer = pellicor::LookForAnswer(input);
    if (answer != pellicor::Answer::None) return answer;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string why;
  if (!platform::enter_program_folder(&why)) return Fail(why);
  const platform::CommandLine options = pellicor::ReadOptions(platform::arguments(argc, argv));
  if (!options.play) return platform::report(options);

  platform::SteadyClock clock;
  platform::SeededRandom random(static_cast<std::uint64_t>(clock.millis()));
  platform::Graphics graphics(clock);
  graphics.set_caption(pellicor::kCaption);
  if (const auto icon = platform::load_png_file("icons/64.png")) graphics.set_icon(*icon);
  if (!pellicor::OpenWindow(graphics, options.scale, &why)) return Fail(why);
  if (!graphics.notice().empty()) platform::tell(kProgram, graphics.notice());

  platform::ImageStore images;
  images.set_max_texture_size(graphics.max_texture_size());
  platform::DrawList list(images, pellicor::kScreenWidth, pellicor::kScreenHeight);
  platform::Input input;
  graphics.attach_input(input);

  const auto answer = AskFullScreen(graphics, input, list, images, &why);
  if (!answer) return Fail(why);
  std::string notice;
  const bool opened = pellicor::OpenAnsweredScreen(graphics, *answer, options.scale, &notice, &why);
  if (!notice.empty()) platform::tell(kProgram, notice);
  if (!opened) return Fail(why);
  list.set_screen_size(graphics.width(), graphics.height());

  graphics.hide_pointer(true);
  pellicor::Game game;
  game.FrameRate = graphics.rate();
  game.Computer.Level = pellicor::ComputerLevel(options);
  if (!pellicor::LoadImages(game, images, &why)) return Fail(why);

  for (;;) {
    list.begin_frame();
    const bool escape = pellicor::RunFrame(game, input, list, random);
    if (!graphics.present(list, images, &why)) return Fail(why);
    if (escape) return 0;
  }
}
