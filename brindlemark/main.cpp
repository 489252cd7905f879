// Brindlemark: hot-seat tactics for two, or one against the computer, on a scrolling 32 x 20 battlefield. This
// file only wires the command line, the real window, clock, pictures and random numbers to the game, or with
// --menu to the session that begins at the start screen, and runs its frames until the window closes. The
// same program plays in a browser's page, whose animation frames then call the frames in.
#include <cstdint>
#include <memory>
#include <optional>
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
#include "platform/frame_loop.h"
#include "platform/graphics.h"
#include "platform/image_data.h"
#include "platform/image_store.h"
#include "platform/input.h"
#include "platform/random.h"

namespace {

// The name the program's one-line messages start with.
constexpr const char* kProgram = "brindlemark";

int Fail(const std::string& why) { return platform::failed(kProgram, why); }

// All the program lives on from one frame to the next. It is made on the heap: in a browser main returns
// while the frames go on.
struct Program {
  platform::SteadyClock clock;
  platform::Graphics graphics{clock};
  platform::ImageStore images;
  platform::DrawList list{images, brindlemark::kWindowWidth, brindlemark::kWindowHeight};
  platform::Input input;
  platform::SeededRandom random;
  brindlemark::Game game;                         // without --menu: the one battle
  std::optional<brindlemark::Session> session;  // with --menu: the start screen and its battles
};

// Without --menu: one battle, as the command line set it up, until the window closes.
platform::FrameEnd BattleFrame(Program& p) {
  std::string why;
  p.list.begin_frame();
  brindlemark::RunFrame(p.game, p.input, p.list, p.random);
  if (!p.graphics.present(p.list, p.images, &why)) return Fail(why);
  if (p.input.close_requested()) return 0;
  return std::nullopt;
}

// With --menu: the start screen and the battles begun from it, until the player quits.
platform::FrameEnd SessionFrame(Program& p) {
  std::string why;
  p.list.begin_frame();
  const bool playing = brindlemark::RunSessionFrame(*p.session, p.input, p.list, p.random);
  if (!p.session->notice.empty()) platform::tell(kProgram, std::exchange(p.session->notice, ""));
  if (!p.graphics.present(p.list, p.images, &why)) return Fail(why);
  if (!playing || p.input.close_requested()) return 0;
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  std::string why;
  if (!platform::enter_program_folder(&why)) return Fail(why);
  const brindlemark::Options options = brindlemark::ReadOptions(platform::arguments(argc, argv));
  if (!options.line.play) return platform::report(options.line);

  const auto program = std::make_shared<Program>();
  Program& p = *program;
  p.graphics.set_caption(brindlemark::kCaption);
  if (const auto icon = platform::load_png_file("icons/64.png")) p.graphics.set_icon(*icon);
  // The start screen's window may be resized, and opens as large as fits unless the player chose a scale.
  p.graphics.set_resizable(options.menu);
  const bool fit = options.menu && !options.line.scale_given;
  if (!p.graphics.open_window(brindlemark::kWindowWidth, brindlemark::kWindowHeight, brindlemark::kFrameRate,
                              fit ? platform::WindowScale{true, 1} : options.line.scale, &why))
    return Fail(why);
  if (!p.graphics.notice().empty()) platform::tell(kProgram, p.graphics.notice());

  p.images.set_max_texture_size(p.graphics.max_texture_size());
  p.graphics.attach_input(p.input);
  p.random.seed(platform::seed_or(options.line, static_cast<std::uint64_t>(p.clock.millis())));

  if (options.menu) {
    p.session.emplace();
    brindlemark::BattleChoices first;
    first.computer = options.computer == brindlemark::kNoSide ? brindlemark::kRed : options.computer;
    first.level = options.level;
    if (!brindlemark::OpenSession(*p.session, p.images, p.list, brindlemark::GameMapFolders(), options.map_path,
                                  first, &why))
      return Fail(why);
    return platform::run_frames(p.graphics, [program] { return SessionFrame(*program); });
  }
  if (options.computer != brindlemark::kNoSide) brindlemark::EnableComputer(p.game, options.computer);
  p.game.General.Level = options.level;
  std::string notice;
  if (!brindlemark::StartGame(p.game, p.images, p.list, p.random, options.map_path, &notice, &why)) return Fail(why);
  if (!notice.empty()) platform::tell(kProgram, notice);
  return platform::run_frames(p.graphics, [program] { return BattleFrame(*program); });
}
