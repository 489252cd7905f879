// The battlefield's land and water: the map file that fills Terrain, the terrain queries of placement and
// the reach search, the water shore frames, and the drawing of grass and water.
#pragma once

#include <string>

#include "brindlemark/grid.h"
#include "brindlemark/map_format.h"
#include "platform/draw_list.h"
#include "platform/files.h"

namespace brindlemark {

struct Game;

// How much of the grass shows through water: its quarters are drawn at this alpha over it.
inline constexpr float kWaterAlpha = 0.4f;

// Terrain[column][row], or 1 (water) outside the battlefield.
int TerrainAt(const Game& game, int column, int row);
// True for a land tile on the battlefield with no unit on it.
bool IsFree(const Game& game, int column, int row);

// Reads 640 bytes, column by column, into `terrain` (a battle's Terrain, or a battlefield alone). A file that cannot be
// opened or read leaves every tile land; a short one leaves the rest land; bytes after the 640th are not read. Returns
// how reading the file went: a path that is not a regular file (a folder, a FIFO, a device) is refused without waiting
// on it.
platform::FileProblem ReadMap(TerrainGrid& terrain, const std::string& path);
// What the player is told when the map cannot be read and an all-land battlefield is played instead; a missing
// map is told with the maps the game can find (MapsSummary), the player's own among them.
std::string AllLandNotice(const std::string& path, const platform::FileProblem& problem);

// The water quarter frame of every quarter tile, from the shape of the water.
void ComputeEdgeFrames(Game& game);
// Whether the map can hold both armies; false, with `why`, for a half with fewer than five land tiles.
[[nodiscard]] bool CheckArmyRoom(const TerrainGrid& terrain, const std::string& map_path, std::string* why);

// Grass under the whole window, scrolling with the battlefield.
void DrawGrass(const Game& game, platform::DrawList& list);
// The four translucent water quarters of a water tile; leaves the alpha at 1 for every tile.
void DrawWater(const Game& game, platform::DrawList& list, int column, int row);

}  // namespace brindlemark
