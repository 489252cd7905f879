// Where the water of a tile meets the land: the shore factor of a point, from the quarter's variant.
#pragma once

namespace art {

// Width in pixels over which the water fades in from the shore line. At most half a tile, so that every
// shore has faded out where one quarter meets the next one inside its tile.
inline constexpr float kShoreWidth = 11.0f;

// Shore factor at (x, y) in a 32 × 32 water tile whose four quarters all have the given variant
// 4h + 2d + v: 0 on the shore line, 1 in open water. The tile's quarter under (x, y) reads its h, d, v
// bits toward its own outer sides: h = 0 puts land beyond its outer vertical edge, v = 0 beyond its outer
// horizontal edge, and h = v = 1 with d = 0 leaves a corner of land touching its outer corner.
float shore_factor(int variant, float x, float y);

}  // namespace art
