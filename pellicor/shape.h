// The board's grid and outline: 24 × 14 positions, of which the shape table marks the 242 board cells. A
// constant of the game that its art tool and its tests read as well.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pellicor {

inline constexpr int kColumns = 24;
inline constexpr int kRows = 14;
inline constexpr int kBoardCells = 242;

// The span the game visits: rows 1 to 12 and columns 1 to 22. It holds every board cell (column 22 holds none),
// and each position in it has its six neighbours inside the grid, so the capture's sweeps and the drawing of
// the cells go over it without bounds checks.
inline constexpr int kFirstBoardRow = 1;
inline constexpr int kLastBoardRow = 12;
inline constexpr int kFirstBoardColumn = 1;
inline constexpr int kLastBoardColumn = 22;

// The board's outline, 14 rows of 24 values stored row by row: 1 a board cell, 0 a position outside the board.
// Odd columns hold rows 1 to 12 and even ones rows 1 to 11, since even columns sit half a cell lower.
// clang-format off
inline constexpr std::array<std::int32_t, kColumns * kRows> kShapeValues{
  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
  0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0,
  0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0,
  0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0,
  0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0,
  0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0,
  0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0,
  0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0,
  0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0,
  0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0,
  0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0,
  0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0,
  0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0,
  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
// clang-format on

// Whether (column, row) is one of the 242 board cells, as the shape table marks it.
constexpr bool IsBoardCell(int column, int row) {
  if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return false;
  return kShapeValues[static_cast<std::size_t>(row * kColumns + column)] > 0;
}

}  // namespace pellicor
