// See pictures.h. Each picture's hard edges are smoothed toward the colour that will lie behind them.
#include "pictures.h"

#include "art_palette.h"
#include "banners.h"
#include "board_background.h"
#include "cells.h"
#include "png_writer.h"
#include "pointers.h"
#include "title_screen.h"

namespace pellicor_art {

namespace {

Picture opaque(std::string name, const Canvas& canvas) {
  return Picture{std::move(name), canvas.width(), canvas.height(), false, canvas.rgb_bytes(kTray)};
}

Picture masked(std::string name, const Canvas& canvas, Colour backdrop) {
  return Picture{std::move(name), canvas.width(), canvas.height(), true, canvas.masked_rgba_bytes(backdrop)};
}

}  // namespace

bool Picture::drawn(int x, int y) const {
  const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * channels()];
  if (has_alpha) return p[3] >= 128;
  const platform::Rgb mask = pellicor::kMaskColour;
  return !(p[0] == mask.r && p[1] == mask.g && p[2] == mask.b);
}

Picture make_picture(int n) {
  const std::string name = pellicor::kPictures[static_cast<std::size_t>(n)].name;
  switch (n) {
    case 0: return opaque(name, board_background());
    // Cells are cut exactly on their hexagons, so their edges need no backdrop; buttons sit in dark sockets.
    case 1: return masked(name, cell_strip(), kTray);
    // Pointers and banners are drawn over anything; their dark rims are smoothed toward a middle tone.
    case 2: return masked(name, pointer_strip(), Colour{96, 104, 112});
    case 3: return opaque(name, title_screen());
    default: return masked(name, banner_strip(), Colour{40, 44, 52});
  }
}

std::vector<Picture> all_pictures() {
  std::vector<Picture> pictures;
  for (int n = 0; n < kPictureCount; ++n) pictures.push_back(make_picture(n));
  return pictures;
}

std::vector<std::uint8_t> png_bytes(const Picture& picture) {
  return picture.has_alpha ? pngwrite::encode_rgba(picture.width, picture.height, picture.pixels)
                           : pngwrite::encode_rgb(picture.width, picture.height, picture.pixels);
}

}  // namespace pellicor_art
