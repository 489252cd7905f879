// Brindlemark: hot-seat tactics for two, or one against the computer, on a scrolling 32 x 20 battlefield. This
// file only wires the command line, the real window, clock, pictures and random numbers to the game, or with
// --menu to the session that begins at the start screen, and runs the frame loop until the window closes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "brindlemark/game.h"
#include "brindlemark/map_files.h"
#include "brindlemark/options.h"
#include "brindlemark/session.h"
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
constexpr const char* kProgram = "brindlemark";

int Fail(const std::string& why) { return platform::failed(kProgram, why); }

// Without --menu: one battle, as the command line set it up.
int PlayBattle(const brindlemark::Options& options, platform::Graphics& graphics, platform::ImageStore& images,
               platform::DrawList& list, platform::Input& input, platform::Random& random) {
  std::string why;
  brindlemark::Game game;
  if (options.computer != brindlemark::kNoSide) brindlemark::EnableComputer(game, options.computer);
  std::string notice;
  if (!brindlemark::StartGame(game, images, list, random, options.map_path, &notice, &why)) return Fail(why);
  if (!notice.empty()) platform::tell(kProgram, notice);

  for (;;) {
    list.begin_frame();
    brindlemark::RunFrame(game, input, list, random);
    if (!graphics.present(list, images, &why)) return Fail(why);
    if (input.close_requested()) return 0;
  }
}

// With --menu: the start screen and the battles begun from it, until the player quits.
int PlaySession(const brindlemark::Options& options, platform::Graphics& graphics, platform::ImageStore& images,
                platform::DrawList& list, platform::Input& input, platform::Random& random) {
  std::string why;
  brindlemark::Session session;
  if (!brindlemark::OpenSession(session, images, list, brindlemark::GameMapFolders(), options.map_path,
                                options.computer == brindlemark::kNoSide ? brindlemark::kRed : options.computer, &why))
    return Fail(why);
  for (;;) {
    list.begin_frame();
    const bool playing = brindlemark::RunSessionFrame(session, input, list, random);
    if (!session.notice.empty()) platform::tell(kProgram, std::exchange(session.notice, ""));
    if (!graphics.present(list, images, &why)) return Fail(why);
    if (!playing || input.close_requested()) return 0;
  }
}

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
  // The start screen's window may be resized, and opens as large as fits unless the player chose a scale.
  graphics.set_resizable(options.menu);
  const bool fit = options.menu && !options.line.scale_given;
  if (!graphics.open_window(brindlemark::kWindowWidth, brindlemark::kWindowHeight, brindlemark::kFrameRate,
                            fit ? platform::WindowScale{true, 1} : options.line.scale, &why))
    return Fail(why);
  if (!graphics.notice().empty()) platform::tell(kProgram, graphics.notice());

  platform::ImageStore images;
  images.set_max_texture_size(graphics.max_texture_size());
  platform::DrawList list(images, brindlemark::kWindowWidth, brindlemark::kWindowHeight);
  platform::Input input;
  graphics.attach_input(input);
  platform::SeededRandom random(static_cast<std::uint64_t>(clock.millis()));

  return options.menu ? PlaySession(options, graphics, images, list, input, random)
                      : PlayBattle(options, graphics, images, list, input, random);
}
