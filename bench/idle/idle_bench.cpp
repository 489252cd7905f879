// What each game's real frame loop costs the machine, paced as the game paces it: for 600 frames of a screen
// that waits for its player (brindlemark with the pointer over grass, pellicor's board) and of one that changes
// every frame (brindlemark with a unit walking and sparks flying). Prints the process's CPU time as a share of
// one core, the share of frames that needed no drawing, and how far each frame's interval strayed from the
// pace (p50, p99, max); and the same for a battle begun from the start screen and for one online through the
// real relay, with the far player's program waiting beside it, both in the look the start screen gives on this
// display; then one line per game, "idle-cpu GAME PERCENT", for scripts to read.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/brindlemark/busiest_frame.h"
#include "brindlemark/game.h"
#include "brindlemark/map_files.h"
#include "brindlemark/session.h"
#include "brindlemark/terrain.h"
#include "pellicor/board.h"
#include "pellicor/game.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/game_window.h"
#include "platform/graphics_probe.h"
#include "platform/random.h"
#include "platform/relay_link.h"
#include "support/child_program.h"
#include "support/measure.h"

namespace {

namespace bm = brindlemark;
constexpr int kFrames = 600;
constexpr int kWarmFrames = 60;  // start-up's one-off work (uploading the pictures, building shaders) is not idling

using support::CpuSeconds;
using support::Percentile;
using support::WallSeconds;

constexpr const char* kProgram = "idle_bench";

struct Figures {
  double cpu_percent = 0;
  double skipped_percent = 0;
  double p50_ms = 0, p99_ms = 0, max_ms = 0;  // |actual interval - paced interval|
};

// Records a frame with `frame`, then presents it, as the game's own loop does.
void RunLoopFrame(platform::GameWindow& window, const std::function<void()>& frame) {
  window.list.begin_frame();
  frame();
  if (std::string why; !window.graphics.present(window.list, window.images, &why)) platform::stop(kProgram, why);
}

// Runs the loop of RunLoopFrame: kWarmFrames to settle, then kFrames measured.
Figures RunLoop(platform::GameWindow& window, const std::function<void()>& frame) {
  const platform::GraphicsProbe probe(window.graphics);
  const auto one_frame = [&] { RunLoopFrame(window, frame); };
  for (int i = 0; i < kWarmFrames; ++i) one_frame();
  const int shown_before = probe.presented_frames(), skipped_before = probe.skipped_frames();
  std::vector<double> errors;
  double last_wake = 0;
  std::int64_t last_target = 0;
  const double cpu_start = CpuSeconds(), wall_start = WallSeconds();
  for (int i = 0; i < kFrames; ++i) {
    one_frame();
    const double wake = WallSeconds() * 1000;
    const std::int64_t target = probe.pace_target();
    if (i > 0) errors.push_back(std::abs((wake - last_wake) - static_cast<double>(target - last_target)));
    last_wake = wake;
    last_target = target;
  }
  Figures f;
  f.cpu_percent = 100 * (CpuSeconds() - cpu_start) / (WallSeconds() - wall_start);
  const int shown = probe.presented_frames() - shown_before, skipped = probe.skipped_frames() - skipped_before;
  f.skipped_percent = 100.0 * skipped / std::max(shown + skipped, 1);
  f.p50_ms = Percentile(errors, 0.5);
  f.p99_ms = Percentile(errors, 0.99);
  f.max_ms = Percentile(errors, 1.0);
  return f;
}

// A pointer position whose tile is empty land: the view rests, nothing is hovered.
void PointAtGrass(const bm::Game& game, platform::Input& input) {
  for (int c = 0; c < bm::kColumns; ++c)
    for (int r = 0; r < bm::kRows; ++r)
      if (bm::IsFree(game, c, r)) return input.pointer_moved(bm::PointerForTile(c, false), bm::PointerForTile(r, true));
}

// Keeps a unit walking: whenever it has arrived, it sets off for another tile of its reach.
void KeepWalking(bm::Game& game, const bm::UnitRef& unit) {
  if (unit->Path || unit->Node) return;
  for (int c = 0; c < bm::kColumns; ++c)
    for (int r = 0; r < bm::kRows; ++r)
      if (unit->Paths[c][r] && (c != unit->Pos->X || r != unit->Pos->Y) &&
          std::abs(c - unit->Pos->X) + std::abs(r - unit->Pos->Y) >= 3) {
        unit->Move(game, c, r);
        return;
      }
}

// Sparks kept flying while the battle animates.
constexpr std::size_t kSparks = 100;

Figures Brindlemark(bool busy) {
  platform::GameWindow window(bm::kWindowWidth, bm::kWindowHeight);
  std::string why;
  if (!platform::enter_folder(BRINDLEMARK_DATA_DIR, &why) ||
      !window.open({.program = kProgram, .caption = bm::kCaption, .rate = bm::kFrameRate}, &why))
    platform::stop(kProgram, why);
  platform::SeededRandom random(20261215);
  bm::Game game;
  if (!bm::StartGame(game, window.images, window.list, random, "maps/default.map", nullptr, &why))
    platform::stop(kProgram, why);
  PointAtGrass(game, window.input);
  bm::UnitRef walker;
  for (const auto& column : game.Units)
    for (const bm::UnitRef& unit : column)
      if (unit && !walker) walker = unit;
  return RunLoop(window, [&] {
    if (busy) {
      KeepWalking(game, walker);
      busiest_frame::TopUpSparks(game, random, kSparks);
    }
    bm::RunFrame(game, window.input, window.list, random);
    window.input.close_requested();
  });
}

// A window and a start screen's session as the program opens them on this display: the window as large as fits,
// resizable, and the whole battlefield where it fits at its own size, as the start screen then offers it.
struct SessionTable {
  explicit SessionTable(int computer) {
    std::string why;
    if (!platform::enter_folder(BRINDLEMARK_DATA_DIR, &why) ||
        !window.open({.program = kProgram,
                      .caption = bm::kCaption,
                      .rate = bm::kFrameRate,
                      .scale = platform::WindowScale{true, 1, true},
                      .resizable = true},
                     &why))
      platform::stop(kProgram, why);
    bm::BattleChoices whole;
    whole.whole_field = true;
    const bm::BattleLook look = bm::StartScreenBattleLook(whole, {});
    bm::BattleChoices first;
    first.computer = computer;
    first.whole_field = window.graphics.fits_desktop(bm::PictureWidth(look), bm::PictureHeight(look));
    if (!bm::OpenSession(session, window.images, window.list, bm::GameMapFolders(), "maps/default.map", first, &why))
      platform::stop(kProgram, why);
  }
  void frame() {
    (void)bm::RunSessionFrame(session, window.input, window.list, random);
    window.input.close_requested();
  }
  platform::GameWindow window{bm::kWindowWidth, bm::kWindowHeight};
  platform::SeededRandom random{20261215};
  bm::Session session;
};

// A battle for two people begun from the start screen, the pointer resting on grass: what the online figures
// compare with, in the same look.
Figures BrindlemarkFromStartScreen() {
  SessionTable table(bm::kNoSide);
  std::string why;
  if (!bm::BeginBattle(table.session, table.session.start.choices, table.random, &why)) platform::stop(kProgram, why);
  PointAtGrass(table.session.game, table.window.input);
  return RunLoop(table.window, [&] { table.frame(); });
}

// A battle against a friend through the real relay on 127.0.0.1: this process hosts it and is on turn, its player
// resting the pointer on grass; the friend is the brindlemark program on the same display, whose machine waits for
// this one's orders and plays the frames it is told of. Gives this process's figures and the friend's CPU share.
struct OnlineFigures {
  Figures on_turn;
  double waiting_cpu_percent = 0;
};

OnlineFigures BrindlemarkOnline() {
  const support::LocalRelay relay(GAMEHOST_PROGRAM);
  if (relay.url().empty()) platform::stop(kProgram, "the relay " GAMEHOST_PROGRAM " did not start");
  // Each player's seat is kept in a state folder of its own, gone with the benchmark.
  const support::TempFolder host_home("idle-bench-host"), guest_home("idle-bench-guest");
  setenv("XDG_STATE_HOME", host_home.path().c_str(), 1);
  SessionTable table(bm::kRed);  // online, the host plays the side the computer would not: Blue, first on turn
  bm::Session& session = table.session;
  session.net = bm::OnlineSetup{*platform::parse_relay_address(relay.url(), nullptr), platform::connect_relay};
  std::string why;
  if (!bm::HostOnline(session, session.start.choices, table.random, &why)) platform::stop(kProgram, why);
  const auto frame = [&] { table.frame(); };
  std::string code;
  for (int i = 0; i < 600 && code.empty(); ++i) {
    RunLoopFrame(table.window, frame);
    if (const std::size_t at = session.announce.find("code: "); at != std::string::npos)
      code = session.announce.substr(at + 6, 6);
  }
  if (code.empty()) platform::stop(kProgram, "no room opened on the relay at " + relay.url());
  // The friend's program opens its window as this one did, and so shows the battle in the same look.
  support::ChildProgram friend_program(
      BRINDLEMARK_PROGRAM, {"--join", code, "--server", relay.url()},
      {{"XDG_STATE_HOME", guest_home.path() + "/state"}, {"XDG_CONFIG_HOME", guest_home.path() + "/config"}});
  for (int i = 0; i < 1200 && !(session.online && session.online->began); ++i) RunLoopFrame(table.window, frame);
  if (!session.online || !session.online->began) platform::stop(kProgram, "the friend did not come to the battle");
  PointAtGrass(session.game, table.window.input);
  OnlineFigures figures;
  const double friend_start = friend_program.cpu_seconds(), wall_start = WallSeconds();
  figures.on_turn = RunLoop(table.window, frame);
  figures.waiting_cpu_percent = 100 * (friend_program.cpu_seconds() - friend_start) / (WallSeconds() - wall_start);
  return figures;
}

Figures Pellicor() {
  platform::GameWindow window(pellicor::kScreenWidth, pellicor::kScreenHeight);
  std::string why;
  if (!platform::enter_folder(PELLICOR_DATA_DIR, &why) ||
      !window.open({.program = kProgram, .caption = pellicor::kCaption, .rate = pellicor::kWindowRate}, &why))
    platform::stop(kProgram, why);
  platform::SeededRandom random(20261215);
  pellicor::Game game;
  if (!pellicor::LoadImages(game, window.images, &why)) platform::stop(kProgram, why);
  pellicor::NewBoard(game, random);
  game.Screen = pellicor::kTwoPersonGame;
  window.input.pointer_moved(330, 250);
  return RunLoop(window, [&] { pellicor::RunFrame(game, window.input, window.list, random); });
}

void Print(const char* name, const Figures& f) {
  std::printf("%-36s %8.2f %% %9.1f %% %8.3f %8.3f %8.3f\n", name, f.cpu_percent, f.skipped_percent, f.p50_ms, f.p99_ms,
              f.max_ms);
}

}  // namespace

int main() {
#ifndef NDEBUG
  std::printf("(DEBUG build: figures are not representative)\n");
#endif
  const Figures brindlemark_idle = Brindlemark(false);
  const Figures pellicor_idle = Pellicor();
  const Figures brindlemark_busy = Brindlemark(true);
  const Figures from_start = BrindlemarkFromStartScreen();
  const OnlineFigures online = BrindlemarkOnline();
  std::printf(
      "%d frames each after %d to settle, paced at 60 Hz in a window; interval error = |actual - paced "
      "interval| in ms\n",
      kFrames, kWarmFrames);
  std::printf("%-36s %10s %11s %8s %8s %8s\n", "screen", "CPU/core", "skipped", "p50", "p99", "max");
  Print("brindlemark, pointer over grass", brindlemark_idle);
  Print("pellicor, board", pellicor_idle);
  Print("brindlemark, a unit walking, sparks", brindlemark_busy);
  Print("brindlemark from the start screen", from_start);
  Print("brindlemark online, on turn", online.on_turn);
  std::printf("%-36s %8.2f %%   (the friend's program, waiting for the orders)\n", "brindlemark online, waiting",
              online.waiting_cpu_percent);
  std::printf("idle-cpu brindlemark %.1f\n", brindlemark_idle.cpu_percent);
  std::printf("idle-cpu pellicor %.1f\n", pellicor_idle.cpu_percent);
  std::printf("idle-cpu brindlemark-from-start-screen %.1f\n", from_start.cpu_percent);
  std::printf("idle-cpu brindlemark-online-on-turn %.1f\n", online.on_turn.cpu_percent);
  std::printf("idle-cpu brindlemark-online-waiting %.1f\n", online.waiting_cpu_percent);
  return 0;
}
