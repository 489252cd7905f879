// Where the game's picture lies on the window or screen: enlarged by a whole factor (or, on a display smaller
// than the picture, shrunk by a fraction), or filling a window at any scale, centred on black; the way back from
// output pixels to game pixels for the pointer; and the enlargement a player asks a window for. Pure arithmetic;
// the graphics module draws with it, the event pump maps with it and the command line reads the player's --scale
// with it.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace platform {

// The largest whole factor a window is enlarged by.
inline constexpr int kMaxScale = 8;

// How large the window opens: a whole factor of the game's picture, or the largest that fits the desktop; and
// how the picture fills it. Filled, the window may take any size (never smaller than the picture) and the
// picture is shown as large as fits it: enlarged by the whole factor just above, every game pixel a sharp block,
// then reduced smoothly to fit, so that no row or column of game pixels is doubled more than another.
struct WindowScale {
  bool automatic = false;
  int factor = 1;
  bool fill = false;  // as large as fits (opens as automatic does), smoothly reduced from a whole factor
  friend bool operator==(const WindowScale&, const WindowScale&) = default;
};

// "auto", "fill", or a whole number from 1 to kMaxScale written as decimal digits alone, as the usage shows it:
// no sign, no spaces, no leading zero. Nothing for any other text.
std::optional<WindowScale> parse_window_scale(std::string_view text);

struct Viewport {
  int picture_w = 0, picture_h = 0;  // the game's own picture
  int output_w = 0, output_h = 0;    // the window's client area, or the whole screen
  double scale = 1;                  // output pixels per game pixel
  int x = 0, y = 0, w = 0, h = 0;    // the picture's rectangle on the output; black around it

  // Nothing to enlarge and nothing to centre: the game draws straight to the output.
  bool direct() const { return scale == 1 && w == output_w && h == output_h; }
  // Shown in one step: at a whole factor, every game pixel an equal block, or shrunk on too small an output.
  bool whole() const { return scale <= 1 || scale == std::floor(scale); }
  // The whole factor a filled picture is enlarged by before it is reduced to its place: the one just above.
  int enlargement() const { return std::max(1, static_cast<int>(std::ceil(scale - 1e-9))); }

  // A pointer position in output pixels, in game pixels: floor((p − border) / scale). Positions over the
  // border map outside the picture, as a captured pointer's positions off the window do.
  int to_game_x(int px) const { return static_cast<int>(std::floor((px - x) / scale)); }
  int to_game_y(int py) const { return static_cast<int>(std::floor((py - y) / scale)); }
};

// The picture at exactly `scale` times its size, centred on an output of the given size.
Viewport centred_viewport(int picture_w, int picture_h, int output_w, int output_h, double scale);

// The largest whole factor (at least 1) at which the picture fits the output, centred; on an output smaller
// than the picture in either direction, the largest fraction that fits.
Viewport fitted_viewport(int picture_w, int picture_h, int output_w, int output_h);

// The largest scale, whole or not, at which the picture fits the output, centred: how a filled window shows it.
Viewport filled_viewport(int picture_w, int picture_h, int output_w, int output_h);

// The largest whole factor from 1 to kMaxScale whose window of picture × factor fits the area.
int largest_fitting_factor(int picture_w, int picture_h, int area_w, int area_h);

}  // namespace platform
