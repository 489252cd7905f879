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
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/frame_loop.h"
#include "platform/game_window.h"

namespace {

using brindlemark::kProgram;

int Fail(const std::string& why) { return platform::failed(kProgram, why); }

// All the program lives on from one frame to the next. It is made on the heap: in a browser main returns
// while the frames go on.
struct Program {
  platform::GameWindow window{brindlemark::kWindowWidth, brindlemark::kWindowHeight};
  brindlemark::Game game;                       // without --menu: the one battle
  std::optional<brindlemark::Session> session;  // with --menu: the start screen and its battles
};

// Whether a battle's whole battlefield fits the desktop at its own size, or at the factor the player chose: the
// start screen then offers it first.
bool WholeFieldFits(const platform::Graphics& graphics, const platform::WindowScale& scale) {
  brindlemark::BattleChoices choices;
  choices.whole_field = true;
  const brindlemark::BattleLook whole = brindlemark::StartScreenBattleLook(choices, {});
  const int factor = scale.automatic ? 1 : scale.factor;
  return graphics.fits_desktop(brindlemark::PictureWidth(whole) * factor, brindlemark::PictureHeight(whole) * factor);
}

// Without --menu: one battle, as the command line set it up, until the window closes.
platform::FrameEnd BattleFrame(Program& p) {
  platform::GameWindow& w = p.window;
  std::string why;
  w.list.begin_frame();
  brindlemark::RunFrame(p.game, w.input, w.list, w.random);
  if (!w.graphics.present(w.list, w.images, &why)) return Fail(why);
  if (w.input.close_requested()) return 0;
  return std::nullopt;
}

// With --menu: the start screen and the battles begun from it, until the player quits.
platform::FrameEnd SessionFrame(Program& p) {
  platform::GameWindow& w = p.window;
  std::string why;
  w.list.begin_frame();
  const bool playing = brindlemark::RunSessionFrame(*p.session, w.input, w.list, w.random);
  if (!p.session->notice.empty()) platform::tell(kProgram, std::exchange(p.session->notice, ""));
  if (!w.graphics.present(w.list, w.images, &why)) return Fail(why);
  if (!playing || w.input.close_requested()) return 0;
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
  platform::GameWindow& w = p.window;
  // The start screen's window may be resized, and opens as large as fits unless the player chose a scale; its
  // pictures then fill the window, whatever its size.
  const bool fit = options.menu && !options.line.scale_given;
  if (!w.open({.program = kProgram,
               .caption = brindlemark::kCaption,
               .rate = brindlemark::kFrameRate,
               .scale = fit ? platform::WindowScale{true, 1, true} : options.line.scale,
               .resizable = options.menu,
               .icon = true},
              &why))
    return Fail(why);
  w.random.seed(platform::seed_or(options.line, static_cast<std::uint64_t>(w.clock.millis())));

  if (options.menu) {
    p.session.emplace();
    brindlemark::BattleChoices first;
    first.computer = options.computer == brindlemark::kNoSide ? brindlemark::kRed : options.computer;
    first.level = options.level;
    first.whole_field = WholeFieldFits(w.graphics, options.line.scale);
    if (!brindlemark::OpenSession(*p.session, w.images, w.list, brindlemark::GameMapFolders(), options.map_path, first,
                                  &why))
      return Fail(why);
    return platform::run_frames(w.graphics, [program] { return SessionFrame(*program); });
  }
  if (options.computer != brindlemark::kNoSide) brindlemark::EnableComputer(p.game, options.computer);
  p.game.General.Level = options.level;
  std::string notice;
  if (!brindlemark::StartGame(p.game, w.images, w.list, w.random, options.map_path, &notice, &why)) return Fail(why);
  if (!notice.empty()) platform::tell(kProgram, notice);
  return platform::run_frames(w.graphics, [program] { return BattleFrame(*program); });
}
