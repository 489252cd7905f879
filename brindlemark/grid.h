// The battlefield's fixed grids: 32 columns by 20 rows of 32-pixel tiles, indexed [column][row] with
// column 0 at the left and row 0 at the top, plus the grid of quarter tiles that the water shores use.
#pragma once

#include <array>

#include "brindlemark/map_format.h"

namespace brindlemark {

inline constexpr int kTileSize = 32;
inline constexpr int kQuarterSize = 16;

template <class T, int Columns, int Rows>
using Grid = std::array<std::array<T, Rows>, Columns>;

// One cell per battlefield tile.
template <class T>
using TileGrid = Grid<T, kColumns, kRows>;

// One cell per quarter tile.
template <class T>
using QuarterGrid = Grid<T, 2 * kColumns, 2 * kRows>;

inline constexpr bool OnGrid(int column, int row) {
  return column >= 0 && column < kColumns && row >= 0 && row < kRows;
}

}  // namespace brindlemark
