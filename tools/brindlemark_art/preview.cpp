// See preview.h. A tiny software compositor: each pixel is laid over what lies below by its own alpha.
#include "preview.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "art.h"
#include "platform/image_store.h"
#include "png_writer.h"

namespace art {

namespace {

struct Screen {
  int width;
  int height;
  std::vector<float> rgb;  // 0..255

  Screen(int w, int h) : width(w), height(h), rgb(static_cast<std::size_t>(w) * h * 3, 0.0f) {}

  void blend(int x, int y, float r, float g, float b, float a) {
    if (x < 0 || y < 0 || x >= width || y >= height || a <= 0) return;
    float* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    p[0] = r * a + p[0] * (1 - a);
    p[1] = g * a + p[1] * (1 - a);
    p[2] = b * a + p[2] * (1 - a);
  }

  std::vector<std::uint8_t> bytes() const {
    std::vector<std::uint8_t> out(rgb.size());
    for (std::size_t i = 0; i < rgb.size(); ++i)
      out[i] = static_cast<std::uint8_t>(std::clamp(std::lround(rgb[i]), 0L, 255L));
    return out;
  }
};

void draw(Screen& s, const platform::Pixels& px, int x, int y, int zoom = 1) {
  for (int j = 0; j < px.height * zoom; ++j)
    for (int i = 0; i < px.width * zoom; ++i) {
      const std::uint8_t* p = px.at(i / zoom, j / zoom);
      s.blend(x + i, y + j, p[0], p[1], p[2], p[3] / 255.0f);
    }
}

// Copies of a picture over the whole screen, the first at the top-left corner.
void tile(Screen& s, const platform::Pixels& px) {
  for (int y = 0; y < s.height; y += px.height)
    for (int x = 0; x < s.width; x += px.width) draw(s, px, x, y);
}

struct Images {
  platform::ImageStore store;
  platform::Image grass, water, units, reflection, selection;
};

// Loads the game's pictures from `folder` as the game cuts and flags them.
bool load_images(const std::string& folder, Images& im, std::string* why) {
  const auto load = [&](brindlemark::PictureId id, platform::Image& image) {
    const brindlemark::PictureFile& picture = brindlemark::kPictures[id];
    image = brindlemark::LoadPicture(im.store, picture, (std::filesystem::path(folder) / picture.File).string(), why);
    return static_cast<bool>(image);
  };
  // Each load stops the chain at its failure, so `why` names the first picture that could not be loaded.
  return load(brindlemark::kGrassPicture, im.grass) && load(brindlemark::kWaterPicture, im.water) &&
         load(brindlemark::kUnitPicture, im.units) && load(brindlemark::kReflectionPicture, im.reflection) &&
         load(brindlemark::kSelectionPicture, im.selection);
}

// Row 1: the soldiers, the selection marker and the reflection, four times their size. Row 2: the water
// quarters, three times their size. Row 3: two copies of the grass, doubled, to show its seams (if any) up close.
void compose_sheet(Screen& s, const Images& im) {
  constexpr int kZoom = 4;
  constexpr int kCell = kTile * kZoom;
  const auto& grass = im.store.frame(im.grass, 0);
  tile(s, grass);
  for (int k = 0; k < brindlemark::kUnitKinds; ++k) draw(s, im.store.frame(im.units, k), k * kCell, 0, kZoom);
  draw(s, im.store.frame(im.selection, 0), 3 * kCell, 0, kZoom);
  draw(s, im.store.frame(im.reflection, 0), 4 * kCell, 0, kZoom);
  constexpr int kWaterZoom = 3;
  constexpr int kQuarter = brindlemark::kQuarterSize * kWaterZoom;
  constexpr int kPerRow = 16;
  for (int f = 0; f < brindlemark::kWaterFrames; ++f)
    draw(s, im.store.frame(im.water, f), (f % kPerRow) * kQuarter, kCell + 16 + (f / kPerRow) * kQuarter, kWaterZoom);
  for (int k = 0; k < 2; ++k) draw(s, grass, k * grass.width * 2, 2 * kCell, 2);
}

void draw_canvas(Screen& s, const Canvas& c, int x, int y, int zoom) {
  for (int j = 0; j < c.height() * zoom; ++j)
    for (int i = 0; i < c.width() * zoom; ++i) {
      const Colour p = c.at(i / zoom, j / zoom);
      s.blend(x + i, y + j, p.r * 255, p.g * 255, p.b * 255, p.a);
    }
}

void fill_rect(Screen& s, int x0, int y0, int x1, int y1, float grey) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) s.blend(x, y, grey, grey, grey, 1);
}

// The icons at their own sizes on a light and on a dark desktop, and the small ones enlarged on grey, to
// judge each one pixel by pixel.
void compose_icons(Screen& s, const std::vector<Picture>& icons) {
  constexpr int kPanel = 272;
  for (int panel = 0; panel < 2; ++panel) {
    const int top = panel * kPanel;
    fill_rect(s, 0, top, s.width, top + kPanel, panel == 0 ? 236.0f : 32.0f);
    int x = 8;
    for (const Picture& icon : icons) {
      draw_canvas(s, icon.canvas, x, top + kPanel - 8 - icon.canvas.height(), 1);
      x += icon.canvas.width() + 8;
    }
  }
  fill_rect(s, 0, 2 * kPanel, s.width, s.height, 128.0f);
  int x = 8;
  for (const Picture& icon : icons) {
    const int zoom = 128 / icon.canvas.width();
    if (zoom < 2) continue;
    draw_canvas(s, icon.canvas, x, 2 * kPanel + 8, zoom);
    x += icon.canvas.width() * zoom + 8;
  }
}

}  // namespace

bool write_previews(const std::string& graphics_folder, const std::string& out_folder, std::string* why) {
  Images im;
  if (!load_images(graphics_folder, im, why)) return false;
  Screen sheet(768, 512);
  compose_sheet(sheet, im);
  // The soldiers at eight times their size, over grass, to judge them pixel by pixel.
  Screen soldiers(768, 256);
  tile(soldiers, im.store.frame(im.grass, 0));
  for (int k = 0; k < brindlemark::kUnitKinds; ++k) draw(soldiers, im.store.frame(im.units, k), k * 256, 0, 8);
  Screen icons(608, 2 * 272 + 144);
  compose_icons(icons, all_icons());
  const auto out = [&](const char* name) { return (std::filesystem::path(out_folder) / name).string(); };
  const auto save = [&](const char* name, const Screen& s) {
    return pngwrite::save(out(name), pngwrite::encode_rgb(s.width, s.height, s.bytes()), why);
  };
  return save("sheet.png", sheet) && save("soldiers.png", soldiers) && save("icons.png", icons);
}

}  // namespace art
