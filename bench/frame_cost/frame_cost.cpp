// frame_cost: the game's own share of brindlemark's busiest frame (RunFrame: updates and recording the draw
// list, no GL), per frame, the median of 50 rounds of 500 frames after a second of frames to warm up (in which a
// browser also compiles the hot code fully, in the background). The same program is built natively and for a
// browser's page, so that run side by side the two figures compare WebAssembly with the native build. Rounds,
// not single frames, are timed: a browser's clock ticks in steps of 0.1 ms or more.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/brindlemark/busiest_frame.h"
#include "platform/failure.h"
#include "support/measure.h"

namespace {

constexpr const char* kProgram = "frame_cost";
constexpr double kWarmSeconds = 1;
constexpr int kRounds = 50;
constexpr int kRoundFrames = 500;

#ifdef __EMSCRIPTEN__
constexpr const char* kBuild = "web";
#else
constexpr const char* kBuild = "native";
#endif

}  // namespace

// The folder holding brindlemark's graphics/ and maps/: the argument, else the source tree's (in a page, the
// preloaded files at the root).
int main(int argc, char** argv) {
  busiest_frame::Scene scene;
  if (!busiest_frame::SetUp(scene, argc > 1 ? argv[1] : BRINDLEMARK_DATA_DIR))
    return platform::failed(kProgram, scene.error);
  for (const double start = support::WallSeconds(); support::WallSeconds() - start < kWarmSeconds;)
    busiest_frame::GameShare(scene);
  std::vector<double> per_frame;
  for (int round = 0; round < kRounds; ++round) {
    // Topping the sparks up between frames (a few of 200 each frame) is timed too, alike in both builds.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRoundFrames; ++i) {
      busiest_frame::TopUpSparks(scene);
      busiest_frame::RunGameFrame(scene);
    }
    per_frame.push_back(support::Micros(std::chrono::steady_clock::now() - start) / kRoundFrames);
  }
  // One line for bench/web/run to read: the build, then the median per frame in microseconds.
  std::printf("frame-cost %s %.1f us (median of %d rounds of %d frames, %zu draw commands)\n", kBuild,
              support::Median(per_frame), kRounds, kRoundFrames, scene.list.commands().size());
  return 0;
}
