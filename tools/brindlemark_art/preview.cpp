// See preview.h. A tiny software compositor with the game's blend rule, source × alpha + destination ×
// (1 − alpha), with colour and alpha multiplying every pixel.
#include "preview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <filesystem>
#include <vector>

#include "art.h"
#include "platform/font.h"
#include "platform/image_store.h"
#include "png_writer.h"

namespace art {

namespace {

constexpr int kCols = brindlemark::kColumns;
constexpr int kRows = brindlemark::kRows;

struct Clip {
  int x0, y0, x1, y1;
};

struct Screen {
  int width;
  int height;
  std::vector<float> rgb;  // 0..255
  Clip clip;

  Screen(int w, int h) : width(w), height(h), rgb(static_cast<std::size_t>(w) * h * 3, 0.0f), clip{0, 0, w, h} {}

  void blend(int x, int y, float r, float g, float b, float a) {
    if (x < clip.x0 || y < clip.y0 || x >= clip.x1 || y >= clip.y1 || a <= 0) return;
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

struct Tint {
  float r = 255, g = 255, b = 255, a = 1;
};

void draw(Screen& s, const platform::Pixels& px, int x, int y, Tint t, int zoom = 1) {
  for (int j = 0; j < px.height * zoom; ++j)
    for (int i = 0; i < px.width * zoom; ++i) {
      const std::uint8_t* p = px.at(i / zoom, j / zoom);
      s.blend(x + i, y + j, p[0] * t.r / 255, p[1] * t.g / 255, p[2] * t.b / 255, p[3] / 255.0f * t.a);
    }
}

void tile(Screen& s, const platform::Pixels& px, int ox, int oy, Tint t) {
  const int sx = ox - ((ox - s.clip.x0) / px.width + 1) * px.width;
  const int sy = oy - ((oy - s.clip.y0) / px.height + 1) * px.height;
  for (int y = sy; y < s.clip.y1; y += px.height)
    for (int x = sx; x < s.clip.x1; x += px.width) draw(s, px, x, y, t);
}

void text(Screen& s, const std::string& str, float fx, float fy, Tint t) {
  const int x = static_cast<int>(std::lround(fx));
  const int y = static_cast<int>(std::lround(fy));
  for (std::size_t k = 0; k < str.size(); ++k)
    for (int row = 0; row < platform::kGlyphHeight; ++row) {
      const std::uint8_t bits = platform::glyph_row(str[k], row);
      for (int col = 0; col < platform::kGlyphWidth; ++col)
        if (bits & (0x80u >> col)) s.blend(x + static_cast<int>(k) * 8 + col, y + row, t.r, t.g, t.b, t.a);
    }
}

void outlined_text(Screen& s, const std::string& str, int x, int y, Tint fill) {
  for (int a = 0; a < 360; a += 45) {
    const double r = a * 3.14159265358979 / 180.0;
    text(s, str, static_cast<float>(x + std::sin(r)), static_cast<float>(y - std::cos(r)), Tint{0, 0, 0, 1});
  }
  text(s, str, static_cast<float>(x), static_cast<float>(y), fill);
}

using Grid = std::array<std::array<int, kRows>, kCols>;

int terrain_at(const Grid& t, int c, int r) {
  if (c < 0 || c >= kCols || r < 0 || r >= kRows) return 1;
  return t[c][r];
}

int quarter_frame(const Grid& t, int c, int r, int qx, int qy) {
  const int sx = qx ? 1 : -1;
  const int sy = qy ? 1 : -1;
  const int h = terrain_at(t, c + sx, r);
  const int v = terrain_at(t, c, r + sy);
  const int d = terrain_at(t, c + sx, r + sy);
  return 2 * (4 * h + 2 * d + v) + qx + 16 * qy;
}

Grid demo_terrain() {
  const char* rows[] = {
      "..............~.................",  //
      "..~...........~.................",  //
      "...~..........~~................",  //
      "...............~................",  //
      "......~~~~.....~~~..............",  //
      ".....~~~~~~......~~~............",  //
      ".....~~..~~~.......~~...........",  //
      "......~~~~~.........~...........",  //
      ".......~~...........~...........",  //
      "....................~~..........",  //
      "~~.............~.....~..........",  //
      "~~~..................~..........",  //
      "~~~~.................~..........",  //
  };
  Grid t{};
  for (int r = 0; r < static_cast<int>(std::size(rows)); ++r)
    for (int c = 0; c < kCols; ++c) t[c][r] = rows[r][c] == '~' ? 1 : 0;
  return t;
}

struct Unit {
  int team, kind, health, col, row;
};

struct Node {
  int col, row, parent;
};

// Breadth-first reach of four steps, neighbours in the order up, right, down, left.
std::vector<Node> reach(const Grid& t, const std::vector<Unit>& units, const Unit& u) {
  auto free = [&](int c, int r) {
    if (terrain_at(t, c, r) != 0) return false;
    for (const Unit& o : units)
      if (o.col == c && o.row == r) return false;
    return true;
  };
  std::vector<Node> nodes{{u.col, u.row, -1}};
  std::vector<int> frontier{0};
  for (int step = 0; step < 4; ++step) {
    std::vector<int> next;
    for (int n : frontier) {
      const int dc[] = {0, 1, 0, -1};
      const int dr[] = {-1, 0, 1, 0};
      for (int k = 0; k < 4; ++k) {
        const int c = nodes[n].col + dc[k];
        const int r = nodes[n].row + dr[k];
        const bool known = std::any_of(nodes.begin(), nodes.end(), [&](const Node& m) { return m.col == c && m.row == r; });
        if (!known && free(c, r)) {
          nodes.push_back(Node{c, r, n});
          next.push_back(static_cast<int>(nodes.size()) - 1);
        }
      }
    }
    frontier = next;
  }
  return nodes;
}

struct Images {
  platform::ImageStore store;
  platform::Image grass, water, units, reflection, selection;
};

// Loads the game's pictures from `folder` as the game cuts and flags them.
bool load_images(const std::string& folder, Images& im, std::string* error) {
  const auto load = [&](brindlemark::PictureId id, platform::Image& image) {
    const brindlemark::PictureFile& picture = brindlemark::kPictures[id];
    image = brindlemark::LoadPicture(im.store, picture, (std::filesystem::path(folder) / picture.File).string(), error);
    return static_cast<bool>(image);
  };
  // Each load stops the chain at its failure, so `error` names the first picture that could not be loaded.
  return load(brindlemark::kGrassPicture, im.grass) && load(brindlemark::kWaterPicture, im.water) &&
         load(brindlemark::kUnitPicture, im.units) && load(brindlemark::kReflectionPicture, im.reflection) &&
         load(brindlemark::kSelectionPicture, im.selection);
}

Tint team_tint(int team, float alpha) {
  return team == 1 ? Tint{200, 100, 80, alpha} : Tint{80, 100, 200, alpha};
}

void draw_route(Screen& s, const Images& im, const std::vector<Node>& nodes, int end, int sx, int sy) {
  std::vector<int> chain;
  for (int n = end; n >= 0; n = nodes[n].parent) chain.push_back(n);
  for (int n : chain) draw(s, im.store.frame(im.selection, 0), sx + nodes[n].col * 32, sy + nodes[n].row * 32, Tint{255, 255, 255, 0.5f});
  int anim = -40;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const int px = sx + nodes[*it].col * 32;
    const int py = sy + nodes[*it].row * 32;
    s.clip = Clip{px + 2, py + 2, px + 30, py + 30};
    tile(s, im.store.frame(im.reflection, 0), px + anim, py + anim, Tint{255, 255, 255, 0.2f});
    s.clip = Clip{0, 0, s.width, s.height};
    anim += 7;
  }
}

void compose_battlefield(Screen& s, const Images& im) {
  const int sx = 0;
  const int sy = 0;
  const Grid t = demo_terrain();
  tile(s, im.store.frame(im.grass, 0), sx, sy, Tint{});
  const std::vector<Unit> units = {{0, 0, 100, 3, 5},  {0, 1, 64, 4, 9},   {0, 2, 100, 12, 9},
                                   {1, 0, 37, 16, 3},  {1, 2, 100, 18, 7}, {1, 1, 100, 13, 11}};
  const Unit& hovered = units[4];
  const std::vector<Node> hovered_reach = reach(t, units, hovered);
  for (int c = 0; c < kCols; ++c)
    for (int r = 0; r < kRows; ++r) {
      if (t[c][r] > 0)
        for (int qx = 0; qx < 2; ++qx)
          for (int qy = 0; qy < 2; ++qy)
            draw(s, im.store.frame(im.water, quarter_frame(t, c, r, qx, qy)), sx + (2 * c + qx) * 16,
                 sy + (2 * r + qy) * 16, Tint{255, 255, 255, 0.4f});
      for (const Unit& u : units) {
        if (u.col != c || u.row != r) continue;
        const int ux = sx + 32 * c;
        const int uy = sy + 32 * r;
        draw(s, im.store.frame(im.units, u.kind), ux, uy, Tint{});
        const std::string label = std::to_string(u.health);
        outlined_text(s, label, ux + static_cast<int>(16 - static_cast<float>(platform::text_width(label)) * 0.5f), uy - 8,
                      team_tint(u.team, 1));
      }
      for (std::size_t n = 1; n < hovered_reach.size(); ++n)
        if (hovered_reach[n].col == c && hovered_reach[n].row == r)
          draw(s, im.store.frame(im.selection, 0), sx + 32 * c, sy + 32 * r, team_tint(hovered.team, 0.5f));
    }
  const std::vector<Node> route = reach(t, units, units[2]);
  for (std::size_t n = 0; n < route.size(); ++n)
    if (route[n].col == 10 && route[n].row == 11) draw_route(s, im, route, static_cast<int>(n), sx, sy);
  outlined_text(s, "Blue's turn", 240, 16, Tint{});
}

void compose_sheet(Screen& s, const Images& im) {
  constexpr int kZoom = 4;
  const auto& grass = im.store.frame(im.grass, 0);
  tile(s, grass, 0, 0, Tint{});
  // Row 1: the soldiers on grass. Row 2: the same over open water. Row 3: the water strip over grass.
  for (int k = 0; k < 3; ++k) {
    draw(s, im.store.frame(im.units, k), k * 32 * kZoom, 0, Tint{}, kZoom);
    for (int q = 0; q < 4; ++q)
      draw(s, im.store.frame(im.water, 14 + (q & 1) + 16 * (q >> 1)), 384 + k * 32 * kZoom + (q & 1) * 16 * kZoom,
           (q >> 1) * 16 * kZoom, Tint{255, 255, 255, 0.4f}, kZoom);
    draw(s, im.store.frame(im.units, k), 384 + k * 32 * kZoom, 0, Tint{}, kZoom);
  }
  for (int f = 0; f < 32; ++f)
    draw(s, im.store.frame(im.water, f), (f % 16) * 16 * 3, 128 + 16 + (f / 16) * 16 * 3, Tint{255, 255, 255, 0.4f}, 3);
  draw(s, im.store.frame(im.selection, 0), 0, 256, team_tint(0, 0.5f), kZoom);
  draw(s, im.store.frame(im.selection, 0), 128, 256, team_tint(1, 0.5f), kZoom);
  draw(s, im.store.frame(im.selection, 0), 256, 256, Tint{255, 255, 255, 0.5f}, kZoom);
  s.clip = Clip{384 + 8, 256 + 8, 384 + 120, 256 + 120};
  tile(s, im.store.frame(im.reflection, 0), 384, 256, Tint{255, 255, 255, 0.6f});
  s.clip = Clip{0, 0, s.width, s.height};
  // Row 4: four copies of the grass, doubled, to show its seams (if any) up close.
  for (int k = 0; k < 4; ++k) draw(s, grass, (k % 2) * grass.width * 2, 384 + (k / 2) * grass.height * 2, Tint{}, 2);
}

void draw_canvas(Screen& s, const Canvas& c, int x, int y, int zoom) {
  for (int j = 0; j < c.height() * zoom; ++j)
    for (int i = 0; i < c.width() * zoom; ++i) {
      const Colour p = c.at(i / zoom, j / zoom);
      s.blend(x + i, y + j, p.r * 255, p.g * 255, p.b * 255, p.a);
    }
}

void fill_rect(Screen& s, Clip area, float grey) {
  for (int y = area.y0; y < area.y1; ++y)
    for (int x = area.x0; x < area.x1; ++x) s.blend(x, y, grey, grey, grey, 1);
}

// The icons at their own sizes on a light and on a dark desktop, and the small ones enlarged on grey, to
// judge each one pixel by pixel.
void compose_icons(Screen& s, const std::vector<Picture>& icons) {
  constexpr int kPanel = 272;
  for (int panel = 0; panel < 2; ++panel) {
    const int top = panel * kPanel;
    fill_rect(s, Clip{0, top, s.width, top + kPanel}, panel == 0 ? 236.0f : 32.0f);
    int x = 8;
    for (const Picture& icon : icons) {
      draw_canvas(s, icon.canvas, x, top + kPanel - 8 - icon.canvas.height(), 1);
      x += icon.canvas.width() + 8;
    }
  }
  fill_rect(s, Clip{0, 2 * kPanel, s.width, s.height}, 128.0f);
  int x = 8;
  for (const Picture& icon : icons) {
    const int zoom = 128 / icon.canvas.width();
    if (zoom < 2) continue;
    draw_canvas(s, icon.canvas, x, 2 * kPanel + 8, zoom);
    x += icon.canvas.width() * zoom + 8;
  }
}

}  // namespace

bool write_previews(const std::string& graphics_folder, const std::string& out_folder, std::string* error) {
  Images im;
  if (!load_images(graphics_folder, im, error)) return false;
  Screen battlefield(640, 400);
  compose_battlefield(battlefield, im);
  Screen sheet(768, 640);
  compose_sheet(sheet, im);
  // A doubled crop around the lake and the route, to judge the shores and markers up close.
  Screen zoom(640, 400);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 640; ++x)
      for (int k = 0; k < 3; ++k)
        zoom.rgb[(static_cast<std::size_t>(y) * 640 + x) * 3 + k] =
            battlefield.rgb[(static_cast<std::size_t>(120 + y / 2) * 640 + 150 + x / 2) * 3 + k];
  // The soldiers at eight times their size, over grass, to judge them pixel by pixel.
  Screen soldiers(768, 256);
  tile(soldiers, im.store.frame(im.grass, 0), 0, 0, Tint{});
  for (int k = 0; k < 3; ++k) draw(soldiers, im.store.frame(im.units, k), k * 256, 0, Tint{}, 8);
  Screen icons(608, 2 * 272 + 144);
  compose_icons(icons, all_icons());
  const auto out = [&](const char* name) { return (std::filesystem::path(out_folder) / name).string(); };
  if (!pngwrite::save(out("preview.png"), pngwrite::encode_rgb(640, 400, battlefield.bytes())) ||
      !pngwrite::save(out("sheet.png"), pngwrite::encode_rgb(768, 640, sheet.bytes())) ||
      !pngwrite::save(out("zoom.png"), pngwrite::encode_rgb(640, 400, zoom.bytes())) ||
      !pngwrite::save(out("soldiers.png"), pngwrite::encode_rgb(768, 256, soldiers.bytes())) ||
      !pngwrite::save(out("icons.png"), pngwrite::encode_rgb(icons.width, icons.height, icons.bytes()))) {
    if (error) *error = out_folder + ": cannot write the previews";
    return false;
  }
  return true;
}

}  // namespace art
