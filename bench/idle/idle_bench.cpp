// What each game's real frame loop costs the machine, paced as the game paces it: for 600 frames of a screen
// that waits for its player (brindlemark with the pointer over grass, pellicor's board) and of one that changes
// every frame (brindlemark with a unit walking and sparks flying). Prints the process's CPU time as a share of
// one core, the share of frames that needed no drawing, and how far each frame's interval strayed from the
// pace (p50, p99, max); then one line per game, "idle-cpu GAME PERCENT", for scripts to read.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "brindlemark/game.h"
#include "brindlemark/terrain.h"
#include "pellicor/board.h"
#include "pellicor/game.h"
#include "platform/clock.h"
#include "platform/draw_list.h"
#include "platform/graphics.h"
#include "platform/image_store.h"
#include "platform/input.h"
#include "platform/random.h"

namespace {

namespace bm = brindlemark;
constexpr int kFrames = 600;
constexpr int kWarmFrames = 60;  // start-up's one-off work (uploading the pictures, building shaders) is not idling

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Percentile(std::vector<double> samples, double p) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  return samples[static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1))];
}

[[noreturn]] void Stop(const std::string& why) {
  std::fprintf(stderr, "idle_bench: %s\n", why.c_str());
  std::exit(1);
}

struct Figures {
  double cpu_percent = 0;
  double skipped_percent = 0;
  double p50_ms = 0, p99_ms = 0, max_ms = 0;  // |actual interval - paced interval|
};

// Records a frame with `frame`, then presents it, as the game's own loop does: kWarmFrames to settle, then
// kFrames measured.
Figures RunLoop(platform::Graphics& graphics, platform::DrawList& list, const platform::ImageStore& images,
                const std::function<void()>& frame) {
  const auto one_frame = [&] {
    list.begin_frame();
    frame();
    if (std::string why; !graphics.present(list, images, &why)) Stop(why);
  };
  for (int i = 0; i < kWarmFrames; ++i) one_frame();
  const int shown_before = graphics.presented_frames(), skipped_before = graphics.skipped_frames();
  std::vector<double> errors;
  double last_wake = 0;
  std::int64_t last_target = 0;
  const double cpu_start = CpuSeconds(), wall_start = WallSeconds();
  for (int i = 0; i < kFrames; ++i) {
    one_frame();
    const double wake = WallSeconds() * 1000;
    const std::int64_t target = graphics.pace_target();
    if (i > 0) errors.push_back(std::abs((wake - last_wake) - static_cast<double>(target - last_target)));
    last_wake = wake;
    last_target = target;
  }
  Figures f;
  f.cpu_percent = 100 * (CpuSeconds() - cpu_start) / (WallSeconds() - wall_start);
  const int shown = graphics.presented_frames() - shown_before, skipped = graphics.skipped_frames() - skipped_before;
  f.skipped_percent = 100.0 * skipped / std::max(shown + skipped, 1);
  f.p50_ms = Percentile(errors, 0.5);
  f.p99_ms = Percentile(errors, 0.99);
  f.max_ms = Percentile(errors, 1.0);
  return f;
}

void Enter(const char* folder) {
  std::error_code failed;
  std::filesystem::current_path(folder, failed);
  if (failed) Stop(std::string(folder) + ": " + failed.message());
}

// A pointer position whose tile is empty land: the view rests, nothing is hovered.
void PointAtGrass(const bm::Game& game, platform::Input& input) {
  for (int y = 8; y < bm::kWindowHeight; y += 8)
    for (int x = 8; x < bm::kWindowWidth; x += 8) {
      platform::Input probe;
      probe.pointer_moved(x, y);
      bm::Game view;
      bm::UpdateCamera(view, probe);
      const int c = view.Cursor->X, r = view.Cursor->Y;
      if (bm::IsFree(game, c, r)) return input.pointer_moved(x, y);
    }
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

// Sparks over the battlefield, topped up every frame as the old ones burn out.
void KeepSparking(bm::Game& game, platform::Random& random) {
  while (game.Particles.size() < 100) {
    bm::TParticle::Create(game.Particles, random.integer(0, 1000), random.integer(0, 620), random.integer(-1, 1),
                          random.integer(-1, 1), 200, 100, 80);
  }
}

Figures Brindlemark(bool busy) {
  Enter(BRINDLEMARK_DATA_DIR);
  platform::SteadyClock clock;
  platform::Graphics graphics(clock);
  graphics.set_caption("Brindlemark I");
  std::string why;
  if (!graphics.open_window(bm::kWindowWidth, bm::kWindowHeight, 60, {}, &why)) Stop(why);
  platform::ImageStore images;
  images.set_max_texture_size(graphics.max_texture_size());
  platform::DrawList list(images, bm::kWindowWidth, bm::kWindowHeight);
  platform::Input input;
  graphics.attach_input(input);
  platform::SeededRandom random(20261215);
  bm::Game game;
  if (!bm::StartGame(game, images, list, random, "maps/default.map", nullptr, &why)) Stop(why);
  PointAtGrass(game, input);
  bm::UnitRef walker;
  for (const auto& column : game.Units)
    for (const bm::UnitRef& unit : column)
      if (unit && !walker) walker = unit;
  return RunLoop(graphics, list, images, [&] {
    if (busy) {
      KeepWalking(game, walker);
      KeepSparking(game, random);
    }
    bm::RunFrame(game, input, list, random);
    input.close_requested();
  });
}

Figures Pellicor() {
  Enter(PELLICOR_DATA_DIR);
  platform::SteadyClock clock;
  platform::Graphics graphics(clock);
  graphics.set_caption(pellicor::kCaption);
  std::string why;
  if (!graphics.open_window(pellicor::kScreenWidth, pellicor::kScreenHeight, pellicor::kWindowRate, {}, &why))
    Stop(why);
  platform::ImageStore images;
  images.set_max_texture_size(graphics.max_texture_size());
  platform::DrawList list(images, pellicor::kScreenWidth, pellicor::kScreenHeight);
  platform::Input input;
  graphics.attach_input(input);
  platform::SeededRandom random(20261215);
  pellicor::Game game;
  if (!pellicor::LoadImages(game, images, &why)) Stop(why);
  pellicor::NewBoard(game, random);
  game.Screen = pellicor::kTwoPersonGame;
  input.pointer_moved(330, 250);
  return RunLoop(graphics, list, images, [&] { pellicor::RunFrame(game, input, list, random); });
}

void Print(const char* name, const Figures& f) {
  std::printf("%-36s %8.2f %% %9.1f %% %8.3f %8.3f %8.3f\n", name, f.cpu_percent, f.skipped_percent, f.p50_ms,
              f.p99_ms, f.max_ms);
}

}  // namespace

int main() {
#ifndef NDEBUG
  std::printf("(DEBUG build: figures are not representative)\n");
#endif
  const Figures brindlemark_idle = Brindlemark(false);
  const Figures pellicor_idle = Pellicor();
  const Figures brindlemark_busy = Brindlemark(true);
  std::printf("%d frames each after %d to settle, paced at 60 Hz in a window; interval error = |actual - paced "
              "interval| in ms\n",
              kFrames, kWarmFrames);
  std::printf("%-36s %10s %11s %8s %8s %8s\n", "screen", "CPU/core", "skipped", "p50", "p99", "max");
  Print("brindlemark, pointer over grass", brindlemark_idle);
  Print("pellicor, board", pellicor_idle);
  Print("brindlemark, a unit walking, sparks", brindlemark_busy);
  std::printf("idle-cpu brindlemark %.1f\n", brindlemark_idle.cpu_percent);
  std::printf("idle-cpu pellicor %.1f\n", pellicor_idle.cpu_percent);
  return 0;
}
