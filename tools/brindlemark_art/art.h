// The five pictures of the tactics game `brindlemark`, drawn in code with fixed seeds, and writing them as
// the PNG files the game loads from its "graphics/" folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

namespace art {

inline constexpr int kTile = 32;     // battlefield tile, pixels
inline constexpr int kQuarter = 16;  // water quarter frame, pixels

// Seamless grass, tiled under the whole battlefield; fully opaque.
Canvas make_grass();
// Eight 32 × 32 water tiles side by side, tile v for the quarter variant v = 4h + 2d + v.
Canvas make_water();
// Three 32 × 32 soldiers: kind 0 spearman, kind 1 rider, kind 2 archer.
Canvas make_units();
// The light tile marker that reach and routes tint with a side's colour.
Canvas make_selection();
// Light streaks that drift over the tiles of a route; wraps at its edges.
Canvas make_reflection();

struct Picture {
  std::string file;  // name inside the output folder, "graphics/" left out
  Canvas canvas;
  Colour matte;      // colour written under fully transparent pixels
};

// All five, in a fixed order.
std::vector<Picture> all_pictures();
// The PNG file of one picture.
std::vector<std::uint8_t> encode(const Picture& picture);
// Writes every picture into `folder`; on failure returns false and names the file in `error`.
bool write_all(const std::string& folder, std::string* error);

}  // namespace art
