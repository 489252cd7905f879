// The battlefield's fixed grids: 32 columns by 20 rows of 32-pixel tiles, indexed [column][row] with
// column 0 at the left and row 0 at the top, plus the grid of quarter tiles that the water shores use.
#pragma once

#include <array>
#include <cstdint>

#include "brindlemark/map_format.h"

namespace brindlemark {

inline constexpr int kTileSize = 32;
inline constexpr int kQuarterSize = 16;

template <class T, int Columns, int Rows>
using Grid = std::array<std::array<T, Rows>, Columns>;

// One cell per battlefield tile.
template <class T>
using TileGrid = Grid<T, kColumns, kRows>;

// A battlefield's land and water, one value per tile: 0 land, above 0 water (map_format.h).
using TerrainGrid = TileGrid<std::int32_t>;

// One cell per quarter tile.
template <class T>
using QuarterGrid = Grid<T, 2 * kColumns, 2 * kRows>;

// The four tiles next to a tile, not diagonally, in the order up, right, down, left. The reach search makes the
// first it finds a node's parent, so this order decides which route a walk takes.
struct Step {
  int dx, dy;
};
inline constexpr std::array<Step, 4> kNeighbourSteps{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

inline constexpr bool OnGrid(int column, int row) {
  return column >= 0 && column < kColumns && row >= 0 && row < kRows;
}

}  // namespace brindlemark
