// See preview.h. Every sheet is painted on a canvas and written as an opaque picture over the tray colour.
#include "preview.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "art_palette.h"
#include "canvas.h"
#include "cells.h"
#include "icon.h"
#include "lettering.h"
#include "pellicor/layout.h"
#include "png_writer.h"

namespace pellicor_art {

namespace {

// Lays frame n of a picture with a true alpha channel over the canvas at (x, y), each pixel a zoom × zoom
// block. Frames lie side by side, frame_w wide; a whole picture is its own frame 0.
void lay(Canvas& canvas, const Picture& picture, int frame_w, int n, int x, int y, int zoom) {
  for (int py = 0; py < picture.height * zoom; ++py)
    for (int px = 0; px < frame_w * zoom; ++px) {
      const std::size_t at = static_cast<std::size_t>(py / zoom) * picture.width + n * frame_w + px / zoom;
      const std::uint8_t* p = &picture.pixels[at * 4];
      canvas.blend(x + px, y + py, Colour{p[0] * 1.0f, p[1] * 1.0f, p[2] * 1.0f}, p[3] / 255.0f);
    }
}

void lay(Canvas& canvas, const Picture& picture, int x, int y, int zoom) {
  lay(canvas, picture, picture.width, 0, x, y, zoom);
}

// Every letter at the sizes the pictures use, and every cell frame enlarged, for checking shapes closely.
Canvas specimen() {
  Canvas canvas(pellicor::kScreenWidth, pellicor::kScreenHeight);
  canvas.fill(rounded_rect(0, 0, pellicor::kScreenWidth, pellicor::kScreenHeight, 0), kFrameBottom);
  const std::string_view lines[] = {"ABCDEFGHIJKLM", "NOPQRSTUVWXYZ", "0123456789 .,:'-!?/<>"};
  float top = 8;
  for (const float size : {30.0f, 10.0f, 8.0f}) {
    const TextStyle style{size, std::max(1.3f, size / 6), 1.3f};
    for (const std::string_view line : lines) {
      canvas.fill(text_shape(line, 8, top, style), kPearl);
      top += size * 1.6f;
    }
  }
  const Canvas strip = cell_strip();
  for (int y = 0; y < 2 * strip.height(); ++y)
    for (int x = 0; x < 2 * strip.width() && x < pellicor::kScreenWidth; ++x)
      if (strip.alpha(x / 2, y / 2) >= 0.5f) canvas.blend(x, 224 + y, strip.colour(x / 2, y / 2), 1);
  return canvas;
}

// The three pointers at four times their size, over the board's dark frame and over its lightest cell colour.
Canvas pointer_sheet(const Picture& pointers) {
  constexpr int kZoom = 4;
  const pellicor::PictureFile& cut = pellicor::kPointerPicture;
  const int band = cut.frame_height * kZoom + 16;
  Canvas canvas(pellicor::kScreenWidth, 2 * band);
  const Colour grounds[] = {kFrameBottom, kCellColours[2]};
  for (int g = 0; g < 2; ++g) {
    const float top = static_cast<float>(g * band);
    canvas.fill(rounded_rect(0, top, pellicor::kScreenWidth, top + static_cast<float>(band), 0), grounds[g]);
    for (int n = 0; n < cut.frames; ++n)
      lay(canvas, pointers, cut.frame_width, n, 8 + n * (cut.frame_width * kZoom + 8), g * band + 8, kZoom);
  }
  return canvas;
}

// The icons at their own sizes on a light desktop and on a dark one, and the two smallest enlarged.
Canvas icon_sheet(const std::vector<Picture>& icons) {
  Canvas canvas(pellicor::kScreenWidth, pellicor::kScreenHeight);
  canvas.fill(rounded_rect(0, 0, pellicor::kScreenWidth, 264, 0), Colour{236, 236, 232});
  canvas.fill(rounded_rect(0, 264, pellicor::kScreenWidth, pellicor::kScreenHeight, 0), Colour{32, 34, 38});
  int x = 8;
  for (const Picture& icon : icons) {
    lay(canvas, icon, x, 256 - icon.height, 1);
    x += icon.width + 8;
  }
  x = 8;
  for (const Picture& icon : icons) {
    if (icon.width > 128) continue;
    lay(canvas, icon, x, 472 - icon.height, 1);
    x += icon.width + 8;
  }
  for (const Picture& icon : icons) {
    if (icon.width > 32) continue;
    lay(canvas, icon, x, 344, 128 / icon.width);
    x += 136;
  }
  return canvas;
}

constexpr const char* kSheetFiles[] = {"specimen.png", "pointers.png", "icons.png"};

bool save(const Canvas& canvas, const std::string& folder, const std::string& name, std::string* why) {
  return pngwrite::save(folder + "/" + name,
                        pngwrite::encode_rgb(canvas.width(), canvas.height(), canvas.rgb_bytes(kTray)), why);
}

}  // namespace

bool write_previews(const std::vector<Picture>& pictures, const std::string& folder, std::string* why) {
  const Picture& pointers = pictures[2];  // in the table's order: board, cells, pointers, title, banners
  const Canvas sheets[] = {specimen(), pointer_sheet(pointers), icon_sheet(all_icons())};
  for (std::size_t i = 0; i < std::size(sheets); ++i)
    if (!save(sheets[i], folder, kSheetFiles[i], why)) return false;
  return true;
}

}  // namespace pellicor_art
