// Times the tactics game's busiest frame and prints the figures: the water-richest shipped map, ten units,
// a four-step route under the pointer and about 200 sparks, presented uncapped at factors 1, 2 and 3 (render,
// enlarge and swap per frame; draw calls per frame), the game's own share of the frame (RunFrame: updates and
// recording, no GL), and one reach search for ten units. Without a display the frame part is skipped with
// the reason.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/brindlemark/busiest_frame.h"
#include "brindlemark/game.h"
#include "platform/clock.h"
#include "platform/draw_list.h"
#include "platform/failure.h"
#include "platform/graphics.h"
#include "platform/graphics_probe.h"
#include "platform/image_store.h"
#include "support/measure.h"

namespace {

// A benchmark whose pictures the graphics card refused measures nothing: say so and stop.
constexpr const char* kProgram = "brindlemark_bench";

namespace bm = brindlemark;
using Clock = std::chrono::steady_clock;

constexpr int kWarmFrames = 60;
constexpr int kFrames = 600;
constexpr int kSearches = 2000;

using busiest_frame::kSparks;
using busiest_frame::Scene;
using busiest_frame::WaterTiles;

using support::Median;
using support::Micros;

void TimeSearch(Scene& scene) {
  std::vector<double> samples;
  for (int i = 0; i < kSearches; ++i) {
    const auto start = Clock::now();
    bm::CalcPaths(scene.game);
    samples.push_back(Micros(Clock::now() - start));
  }
  std::printf("CalcPaths, ten units:             %.1f us (median of %d)\n", Median(samples), kSearches);
}

// One round of frames presented at `factor`: render into the picture, enlarge it onto the window, swap.
void TimeRound(Scene& scene, platform::GraphicsProbe& probe, platform::DrawList& list, int frames,
               std::vector<double>& logic, std::vector<double>& shown) {
  for (int i = 0; i < kWarmFrames + frames; ++i) {
    const double game_part = busiest_frame::GameShare(scene);
    const auto start = Clock::now();
    if (std::string why; !probe.render(list, scene.images, &why)) platform::stop(kProgram, why);
    probe.compose();
    probe.swap();
    const double gl_part = Micros(Clock::now() - start);
    if (i < kWarmFrames) continue;
    logic.push_back(game_part);
    shown.push_back(gl_part);
  }
}

// The busiest frame presented at factors 1, 2 and 3, taking turns in rounds so that a busy moment of the
// machine falls on all three alike.
void TimeFrames(Scene& scene) {
  constexpr int kFactors[] = {1, 2, 3};
  constexpr int kRounds = 3;
  platform::SteadyClock clock;
  platform::Graphics graphics(clock);
  platform::GraphicsProbe probe(graphics);
  graphics.set_caption(bm::kCaption);
  platform::DrawList& list = scene.list;
  std::vector<double> logic;
  std::vector<double> shown[std::size(kFactors)];
  int draw_calls = 0;
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t f = 0; f < std::size(kFactors); ++f) {
      std::string why;
      if (!graphics.open_window(bm::kWindowWidth, bm::kWindowHeight, bm::kFrameRate,
                                platform::WindowScale{false, kFactors[f]}, &why)) {
        std::printf("presenting: skipped, %s\n", why.c_str());
        return;
      }
      TimeRound(scene, probe, list, kFrames / kRounds, logic, shown[f]);
      draw_calls = probe.draw_calls();
    }
  }
  if (!scene.game.HoverPath) std::printf("warning: the route under the pointer was lost\n");
  std::printf("busiest frame: map %s, %d water tiles, 10 units, 4-step route, ~%zu sparks, %zu draw commands\n",
              scene.map.c_str(), WaterTiles(scene.game), kSparks, list.commands().size());
  std::printf("RunFrame (game's own share):      %.1f us (median of %zu frames)\n", Median(logic), logic.size());
  std::printf("draw calls per frame:             %d\n", draw_calls);
  std::printf("presented uncapped (render + enlarge + swap), median of %d frames each:\n", kFrames);
  for (std::size_t f = 0; f < std::size(kFactors); ++f)
    std::printf("  factor %d (%4d x %3d window):   %.3f ms\n", kFactors[f], bm::kWindowWidth * kFactors[f],
                bm::kWindowHeight * kFactors[f], Median(shown[f]) / 1000);
}

}  // namespace

int main(int argc, char** argv) {
  busiest_frame::Scene scene;
  if (!busiest_frame::SetUp(scene, argc > 1 ? argv[1] : BRINDLEMARK_DATA_DIR))
    return platform::failed(kProgram, scene.error);
  TimeFrames(scene);
  TimeSearch(scene);
  return 0;
}
