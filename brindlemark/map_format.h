// The battlefield's map file, as the game reads it and the map tool writes it: the size of the grid, the order
// of the bytes, the values of land and water, and the room each army needs on its own half.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace brindlemark {

inline constexpr int kColumns = 32;
inline constexpr int kRows = 20;

// One byte per tile and nothing else: no header, no signature.
inline constexpr int kMapBytes = kColumns * kRows;

// The tiles run column by column: byte k holds column k / 20, row k % 20.
constexpr int MapByteIndex(int column, int row) { return column * kRows + row; }
constexpr int ColumnOfByte(int k) { return k / kRows; }
constexpr int RowOfByte(int k) { return k % kRows; }

// 0 is land and every value above it water; the map tool writes 1 for water, the one value the shores know.
inline constexpr std::uint8_t kLandByte = 0;
inline constexpr std::uint8_t kWaterByte = 1;
constexpr bool IsLand(int value) { return value == kLandByte; }

// Each side places kArmySize units on land of its own half: Blue the left half, columns 0..15, Red the right
// half, columns 16..31. A half with less land than that could never hold its army.
inline constexpr int kArmySize = 5;
inline constexpr int kHalfColumns = kColumns / 2;
constexpr int HalfOf(int column) { return column < kHalfColumns ? 0 : 1; }

// Land tiles of the left and the right half, from `is_land(column, row)`.
template <class IsLandAt>
std::array<int, 2> LandPerHalf(IsLandAt is_land) {
  std::array<int, 2> land{};
  for (int column = 0; column < kColumns; ++column)
    for (int row = 0; row < kRows; ++row)
      if (is_land(column, row)) ++land[HalfOf(column)];
  return land;
}

// Nothing when both halves have room for an army; otherwise the whole reason, for the first half that has not,
// as "the left half (columns 0..15) has only 4 land tiles, but each army needs 5". The game and the map tool
// both say it so. Columns count from 0, as the game counts them.
inline std::optional<std::string> ArmyRoomShortage(const std::array<int, 2>& land) {
  static constexpr const char* kSides[] = {"left", "right"};
  for (int half = 0; half < 2; ++half) {
    if (land[half] >= kArmySize) continue;
    const int first = half * kHalfColumns;
    return std::string("the ") + kSides[half] + " half (columns " + std::to_string(first) + ".." +
           std::to_string(first + kHalfColumns - 1) + ") has only " + std::to_string(land[half]) +
           " land tiles, but each army needs " + std::to_string(kArmySize);
  }
  return std::nullopt;
}

}  // namespace brindlemark
