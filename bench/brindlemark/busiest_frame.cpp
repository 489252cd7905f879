// See busiest_frame.h.
#include "bench/brindlemark/busiest_frame.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <utility>

#include "brindlemark/map_files.h"
#include "brindlemark/terrain.h"
#include "support/measure.h"

namespace busiest_frame {

namespace bm = brindlemark;

// Each tile above 0 counts as water; the comparison adds 1 or 0, so a column of 0, 2, 1 adds 2.
int WaterTiles(const bm::Game& game) {
  int water = 0;
  for (const auto& column : game.Terrain)
    for (int tile : column) water += tile > 0;
  return water;
}

namespace {

// The shipped map with the most water (the most quarters to draw), by its name in maps/.
std::string WaterRichestMap() {
  std::string best;
  // Starting below zero lets even a map without water be chosen. On a tie the earlier name stays,
  // and with no maps at all the result is empty.
  int most = -1;
  for (const std::string& name : bm::MapsIn(bm::kMapFolder)) {
    bm::Game game;
    bm::ReadMap(game.Terrain, bm::kMapFolder + name);
    if (WaterTiles(game) > most) {
      most = WaterTiles(game);
      best = name;
    }
  }
  return best;
}

// A Blue unit's node four steps away, or none.
bm::NodeRef FourStepNode(const bm::Game& game, bm::UnitRef& owner) {
  for (const auto& column : game.Units) {
    for (const bm::UnitRef& unit : column) {
      if (!unit || unit->Team != bm::kBlue) continue;
      for (const auto& paths : unit->Paths) {
        for (const bm::NodeRef& node : paths) {
          int steps = 0;
          // Counts the Parent links back to the node that has none: that node itself gives 0, and
          // one reached through four links gives 4.
          for (bm::NodeRef n = node; n && n->Parent; n = n->Parent) ++steps;
          if (steps == 4) {
            owner = unit;
            return node;
          }
        }
      }
    }
  }
  return nullptr;
}

}  // namespace

// Adds sparks only while there are fewer than `count`, so a fuller list is left as it is. Each new
// spark gets a random Life from 0 to 39, so that they do not all burn out together.
void TopUpSparks(bm::Game& game, platform::Random& random, std::size_t count) {
  while (game.Particles.size() < count) {
    bm::TParticle::Create(game.Particles, random.integer(0, 1000), random.integer(0, 620), random.integer(-1, 1),
                          random.integer(-1, 1), 200, 100, 80);
    game.Particles.back()->Life = static_cast<float>(random.integer(0, 39));
  }
}

// Start-up as the game does it, on the water-richest map, then a Blue unit selected with the pointer on a
// tile four steps away.
bool SetUp(Scene& scene, const std::string& folder) {
  std::error_code failed;
  // This changes the folder for the whole process, and must come before the relative "maps/" path
  // below is used.
  std::filesystem::current_path(folder, failed);
  if (failed) {
    scene.error = folder + ": " + failed.message();
    return false;
  }
  scene.map = WaterRichestMap();
  // Each attempt starts with a new game and image store, but scene.random runs on from where it
  // was; seeding it again would repeat the same failed start.
  for (int attempt = 0; attempt < 100; ++attempt) {
    scene.game = bm::Game{};
    platform::ImageStore fresh;
    std::swap(scene.images, fresh);
    if (!bm::StartGame(scene.game, scene.images, scene.list, scene.random, "maps/" + scene.map, nullptr, &scene.error))
      return false;
    bm::UnitRef owner;
    const bm::NodeRef node = FourStepNode(scene.game, owner);
    if (!node) continue;
    scene.game.Selected = owner;
    // The flag picks the axis: false for the column, true for the row.
    scene.input.pointer_moved(bm::PointerForTile(node->Pos->X, false), bm::PointerForTile(node->Pos->Y, true));
    return true;
  }
  scene.error = "no placement gave a Blue unit a four-step route";
  return false;
}

void TopUpSparks(Scene& scene) { TopUpSparks(scene.game, scene.random, kSparks); }

// The input is left untouched, so the pointer stays where SetUp put it from frame to frame.
void RunGameFrame(Scene& scene) {
  scene.list.begin_frame();
  bm::RunFrame(scene.game, scene.input, scene.list, scene.random);
}

// The sparks are topped up before the clock starts, so their cost stays out of the figure.
double GameShare(Scene& scene) {
  TopUpSparks(scene);
  const auto start = std::chrono::steady_clock::now();
  RunGameFrame(scene);
  return support::Micros(std::chrono::steady_clock::now() - start);
}

}  // namespace busiest_frame
