// The five pictures of the tactics game `brindlemark` and the three of its start screen, drawn in code with fixed
// seeds, and writing them as the PNG files the game loads from its "graphics/" folder; also the game's
// application icon at every size.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "brindlemark/grid.h"
#include "brindlemark/pictures.h"
#include "canvas.h"
#include "tools/art_options/icon_sizes.h"

namespace art {

inline constexpr int kTile = brindlemark::kTileSize;  // battlefield tile, pixels

// The soldiers' colours, shared by the units and the application icon so that both look alike.
inline const Colour kInk = rgb(28, 22, 20);
inline const Colour kSteel = rgb(176, 184, 194);
inline const Colour kDarkSteel = rgb(112, 120, 132);
inline const Colour kWood = rgb(182, 146, 86);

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

// The picture the game loads as `id` (brindlemark/pictures.h names its file and frames), drawn.
Picture make_picture(brindlemark::PictureId id);
// Every picture of the game's table, in its order.
std::vector<Picture> all_pictures();
// The PNG file of one picture.
std::vector<std::uint8_t> encode(const Picture& picture);
// Writes every picture into `folder`; on failure returns false and names the file and the reason in `why`.
bool write_all(const std::string& folder, std::string* why);
// Writes the given pictures into `folder`, creating it if need be; errors as for write_all.
bool write_pictures(const std::vector<Picture>& pictures, const std::string& folder, std::string* why);

// The start screen's title: the game's name in the built-in font's letters, three times their size, gold with a
// dark rim and a shadow, on clear ground.
Canvas make_title();
// The start screen's plates side by side, one per brindlemark::PlateLook: a dark slate with a steel rim, the
// same with a gold rim when pointed at, and gold throughout when chosen.
Canvas make_plates();
// The side marks of a battle begun from the start screen, one frame per brindlemark::SideBase and SideTag:
// Blue's dark and round, Red's light and pointed.
Canvas make_sides();
// The start screen's picture `id` (brindlemark/pictures.h names its file and frames), drawn.
Picture make_menu_picture(brindlemark::MenuPictureId id);
// Every picture of the start screen's table, in its order; write_pictures writes them.
std::vector<Picture> all_menu_pictures();

using art_options::kIconSizes;
// The icon at one size: a square with clear corners around a rounded, fully opaque tile. `grass` is the
// battlefield's grass (make_grass), which the tile shows.
Canvas make_icon(int size, const Canvas& grass);
// The icon at every size of kIconSizes, in that order, each named after its size ("16.png").
std::vector<Picture> all_icons();
// Writes every icon into `folder`; errors as for write_all.
bool write_icons(const std::string& folder, std::string* why);

}  // namespace art
