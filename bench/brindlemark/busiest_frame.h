// The tactics game's busiest frame, set up for timing: the water-richest shipped map, ten units, a Blue unit
// selected with the pointer on a tile four steps away, and about 200 sparks kept burning. The desktop
// benchmark presents it; frame_cost times the game's own share alone, natively and in a browser alike.
#pragma once

#include <cstddef>
#include <string>

#include "brindlemark/game.h"
#include "platform/draw_list.h"
#include "platform/image_store.h"
#include "platform/input.h"
#include "platform/random.h"

namespace busiest_frame {

inline constexpr std::size_t kSparks = 200;

struct Scene {
  platform::ImageStore images;
  platform::DrawList list{images, brindlemark::kWindowWidth, brindlemark::kWindowHeight};
  brindlemark::Game game;
  platform::Input input;
  platform::SeededRandom random{20240611};
  std::string map;
  std::string error;
};

// The scene, started as the game starts, from the maps/ and graphics/ of `folder`, which becomes the working
// folder. False, with scene.error, when it cannot be set up.
bool SetUp(Scene& scene, const std::string& folder);

// The water tiles of the game's battlefield.
int WaterTiles(const brindlemark::Game& game);

// Sparks spread over the battlefield at every age, topped up to `count` as the old ones burn out; before each
// frame of a benchmark that keeps the battlefield busy.
void TopUpSparks(brindlemark::Game& game, platform::Random& random, std::size_t count);
// The scene's sparks topped up to kSparks.
void TopUpSparks(Scene& scene);
// One frame of the game's own share: RunFrame, its updates and its recording into scene.list, no GL.
void RunGameFrame(Scene& scene);
// TopUpSparks, then RunGameFrame, timed alone; the microseconds it took.
double GameShare(Scene& scene);

}  // namespace busiest_frame
