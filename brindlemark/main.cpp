// Brindlemark: hot-seat tactics for two, or one against the computer, on a scrolling 32 x 20 battlefield. This
// file only wires the command line, the real window, clock, pictures and random numbers to the game and runs
// the frame loop until the window closes.
#include <cstdint>
#include <cstdio>
#include <string>

#include "brindlemark/game.h"
#include "brindlemark/options.h"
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

int Fail(const std::string& why) { return platform::failed("brindlemark", why); }

}  // namespace

int main(int argc, char** argv) {
  std::string why;
  if (!platform::enter_program_folder(&why)) return Fail(why);
  const brindlemark::Options options = brindlemark::ReadOptions(platform::arguments(argc, argv));
  if (!options.line.play) return platform::report(options.line);

  platform::SteadyClock clock;
  platform::Graphics graphics(clock);
  graphics.set_caption(brindlemark::kCaption);
  if (const auto icon = platform::load_png_file("icons/64.png")) graphics.set_icon(*icon);
  if (!graphics.open_window(brindlemark::kWindowWidth, brindlemark::kWindowHeight, brindlemark::kFrameRate,
                            options.line.scale, &why))
    return Fail(why);
  if (!graphics.notice().empty()) platform::tell("brindlemark", graphics.notice());

  platform::ImageStore images;
  images.set_max_texture_size(graphics.max_texture_size());
  platform::DrawList list(images, brindlemark::kWindowWidth, brindlemark::kWindowHeight);
  platform::Input input;
  graphics.attach_input(input);
  platform::SeededRandom random(static_cast<std::uint64_t>(clock.millis()));

  brindlemark::Game game;
  if (options.computer != brindlemark::kNoSide) brindlemark::EnableComputer(game, options.computer);
  std::string notice;
  if (!brindlemark::StartGame(game, images, list, random, options.map_path, &notice, &why)) return Fail(why);
  if (!notice.empty()) platform::tell("brindlemark", notice);

  for (;;) {
    list.begin_frame();
    brindlemark::RunFrame(game, input, list, random);
    if (!graphics.present(list, images, &why)) return Fail(why);
    if (input.close_requested()) return 0;
  }
}
