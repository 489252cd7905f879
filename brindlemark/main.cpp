// Brindlemark: hot-seat tactics for two, or one against the computer, on a scrolling 32 x 20 battlefield. This
// file only wires the command line, the real window, clock, pictures and random numbers to the game, or with
// --menu to the session that begins at the start screen (with --host or --join, straight to a battle against a
// friend on another machine, through the relay), or with --replay to the record of such a battle, and runs its
// frames until the window closes. The same program plays in a browser's page, whose animation frames then call the
// frames in.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "brindlemark/game.h"
#include "brindlemark/map_files.h"
#include "brindlemark/options.h"
#include "brindlemark/replay.h"
#include "brindlemark/session.h"
#include "online/online_setup.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/frame_loop.h"
#include "platform/game_window.h"
#include "platform/relay_link.h"
#include "platform/in_page.h"

namespace {

using brindlemark::kProgram;

int Fail(const std::string& why) { return platform::failed(kProgram, why); }

// All the program lives on from one frame to the next. It is made on the heap: in a browser main returns
// while the frames go on.
struct Program {
  platform::GameWindow window{brindlemark::kWindowWidth, brindlemark::kWindowHeight};
  brindlemark::Game game;                       // without --menu: the one battle
  brindlemark::TouchPlay touch;                 // ... and its touches
  std::optional<brindlemark::Session> session;  // with --menu: the start screen and its battles
  std::optional<brindlemark::Replay> replay;    // with --replay: the record played again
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
  brindlemark::ReadTouch(p.touch, w.input, &p.game);
  brindlemark::RunFrame(p.game, w.input, w.list, w.random, p.touch.shown ? &p.touch.frame : nullptr);
  if (p.touch.shown) brindlemark::DrawTouchControls(p.game, p.touch.frame, w.list, false);
  if (!w.graphics.present(w.list, w.images, &why)) return Fail(why);
  if (w.input.close_requested()) return 0;
  return std::nullopt;
}

// With --menu: the start screen and the battles begun from it, until the player quits.
platform::FrameEnd SessionFrame(Program& p) {
  platform::GameWindow& w = p.window;
  brindlemark::Session& session = *p.session;
  std::string why;
  w.list.begin_frame();
  const bool playing = brindlemark::RunSessionFrame(session, w.input, w.list, w.random);
  if (!session.notice.empty()) platform::tell(kProgram, std::exchange(session.notice, ""));
  if (!session.announce.empty()) {
    std::printf("%s\n", std::exchange(session.announce, "").c_str());
    std::fflush(stdout);
  }
  if (session.fatal) return Fail(*session.fatal);
  if (!w.graphics.present(w.list, w.images, &why)) return Fail(why);
  if (!playing || w.input.close_requested()) return 0;
  return std::nullopt;
}

// With --replay: the record's frames, their news on standard output, then the last frame until the window closes.
platform::FrameEnd ReplayFrame(Program& p) {
  platform::GameWindow& w = p.window;
  std::string why;
  if (!brindlemark::ReplayDone(*p.replay)) {
    w.list.begin_frame();
    for (const std::string& line : brindlemark::ReplayFrame(*p.replay, w.list)) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }
  if (!w.graphics.present(w.list, w.images, &why)) return Fail(why);
  if (w.input.close_requested()) return 0;
  return std::nullopt;
}

// A record file, whole, bounded by what a room's record can hold.
bool ReadRecordFile(const std::string& path, std::string* text, std::string* why) {
  platform::FileProblem problem;
  std::optional<platform::ByteStream> file = platform::ByteStream::open(path, &problem);
  if (!file) return platform::fail(why, platform::shown(path) + ": " + problem.reason);
  std::string bytes(brindlemark::kMostReplayBytes + 1, '\0');
  const std::size_t read = file->read(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
  if (!file->error().empty()) return platform::fail(why, platform::shown(path) + ": " + file->error());
  if (read > brindlemark::kMostReplayBytes)
    return platform::fail(why, platform::shown(path) + " is larger than a game's record can be");
  bytes.resize(read);
  *text = std::move(bytes);
  return true;
}

int StartReplay(Program& p, const std::string& path) {
  platform::GameWindow& w = p.window;
  std::string why, text;
  if (!ReadRecordFile(path, &text, &why)) return Fail(why);
  brindlemark::MenuPictures menu;
  brindlemark::SetUpDrawing(w.list);
  if (!brindlemark::LoadImages(p.game, w.images, &why) || !brindlemark::LoadMenuPictures(menu, w.images, &why))
    return Fail(why);
  brindlemark::BattleChoices whole;
  whole.whole_field = true;
  p.replay.emplace();
  if (!brindlemark::OpenReplay(*p.replay, text, p.game.Pictures,
                               brindlemark::StartScreenBattleLook(whole, menu.Sides), &why))
    return Fail(platform::shown(path) + ": " + why);
  const brindlemark::BattleLook& look = p.replay->Battle.Look;
  w.list.set_screen_size(brindlemark::PictureWidth(look), brindlemark::PictureHeight(look));
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string why;
  // A record to replay is named from where the player is, before the program enters its own folder.
  std::error_code no_folder;
  const std::filesystem::path here = std::filesystem::current_path(no_folder);
  if (!platform::enter_program_folder(&why)) return Fail(why);
  const brindlemark::Options options = brindlemark::ReadOptions(platform::arguments(argc, argv));
  if (!options.line.play) return platform::report(options.line);

  const auto program = std::make_shared<Program>();
  Program& p = *program;
  platform::GameWindow& w = p.window;
  const bool online = options.host || !options.join.empty();
  const bool menu = options.menu || online;
  const bool replay = !options.replay.empty();
  // The start screen's window, and a replay's, may be resized, and open as large as fits unless the player chose a
  // scale; their pictures then fill the window, whatever its size.
  const bool fit = (menu || replay) && !options.line.scale_given;
  if (!w.open({.program = kProgram,
               .caption = brindlemark::kCaption,
               .rate = brindlemark::kFrameRate,
               .scale = fit ? platform::WindowScale{true, 1, true} : options.line.scale,
               .resizable = menu || replay,
               .icon = true},
              &why))
    return Fail(why);
  w.random.seed(platform::seed_or(options.line, static_cast<std::uint64_t>(w.clock.millis())));

  if (replay) {
    const std::filesystem::path file = (here / options.replay).lexically_normal();
    if (const int failed = StartReplay(p, file.string()); failed >= 0) return failed;
    return platform::run_frames(w.graphics, [program] { return ReplayFrame(*program); });
  }
  if (menu) {
    p.session.emplace();
    brindlemark::Session& session = *p.session;
    brindlemark::BattleChoices first;
    first.computer = options.computer == brindlemark::kNoSide ? brindlemark::kRed : options.computer;
    first.level = options.level;
    // A page fills its screen with any picture, reduced smoothly where it must be: the whole field always fits
    // there, unless the address asks for a whole factor.
    first.whole_field =
        (platform::kInPage && !options.line.scale_given) || WholeFieldFits(w.graphics, options.line.scale);
    if (!brindlemark::OpenSession(session, w.images, w.list, brindlemark::GameMapFolders(), options.map_path, first,
                                  &why))
      return Fail(why);
    session.net = brindlemark::OnlineSetup{online::ChosenRelay(options.server), platform::connect_relay,
                                           platform::kInPage};
    session.start.online = true;
    session.start.in_page = platform::kInPage;
    if (!platform::kInPage) session.start.relay = session.net->relay.text();
    if (online) {
      session.from_terminal = true;
      if (options.host && !brindlemark::HostOnline(session, session.start.choices, w.random, &why)) return Fail(why);
      if (!options.join.empty()) brindlemark::JoinOnline(session, options.join);
    }
    return platform::run_frames(w.graphics, [program] { return SessionFrame(*program); });
  }
  if (options.computer != brindlemark::kNoSide) brindlemark::EnableComputer(p.game, options.computer);
  p.game.General.Level = options.level;
  std::string notice;
  if (!brindlemark::StartGame(p.game, w.images, w.list, w.random, options.map_path, &notice, &why)) return Fail(why);
  if (!notice.empty()) platform::tell(kProgram, notice);
  return platform::run_frames(w.graphics, [program] { return BattleFrame(*program); });
}
