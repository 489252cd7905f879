// The start screen's pictures: the game's name in large letters, and the plates its choices stand on. Both
// sit over the battlefield's grass, so they carry their own dark rims and shadows.
#include <algorithm>
#include <string_view>

#include "art.h"
#include "platform/font.h"
#include "shapes.h"

namespace art {

namespace {

constexpr std::string_view kTitle = "Brindlemark";
constexpr int kLetterScale = 3;  // each pixel of a glyph of the built-in font becomes a 3 × 3 block
constexpr int kRim = 2;          // the dark rim around the letters
constexpr int kShadow = 3;       // the shadow's offset, down and right
// The gold the game also draws the chosen map's frame and the headings in.
const Colour kGold = rgb(brindlemark::kMenuGold.r, brindlemark::kMenuGold.g, brindlemark::kMenuGold.b);
const Colour kGoldBottom = rgb(204, 138, 52);

// Whether the title's letters cover canvas pixel (x, y), the letters' top-left corner at (left, top).
bool lettered(int x, int y, int left, int top) {
  const int gx = (x - left) / kLetterScale;
  const int gy = (y - top) / kLetterScale;
  if (x < left || y < top || gy >= platform::kGlyphHeight) return false;
  const std::size_t letter = static_cast<std::size_t>(gx / platform::kGlyphWidth);
  if (letter >= kTitle.size()) return false;
  return platform::glyph_pixel(static_cast<unsigned char>(kTitle[letter]), gx % platform::kGlyphWidth, gy);
}

bool near_letters(int x, int y, int left, int top, int reach) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      if (lettered(x + dx, y + dy, left, top)) return true;
  return false;
}

// One plate: a dark slate with a rounded rim, lighter for the pointed one, gold for the chosen one.
void plate(Canvas& c, int left, brindlemark::PlateLook look) {
  const float x0 = static_cast<float>(left);
  const float w = static_cast<float>(brindlemark::kPlateWidth);
  const float h = static_cast<float>(brindlemark::kPlateHeight);
  const Colour body = look == brindlemark::kPlateChosen ? rgb(150, 112, 44, 0.92f) : rgb(28, 34, 30, 0.78f);
  const Colour rim = look == brindlemark::kPlatePlain ? rgb(176, 184, 194, 0.9f) : kGold;
  const Region outer = rounded_rect(x0 + 0.5f, 0.5f, x0 + w - 0.5f, h - 0.5f, 5.0f);
  const Region inner = rounded_rect(x0 + 2.0f, 2.0f, x0 + w - 2.0f, h - 2.0f, 3.5f);
  const Box box{x0, 0, x0 + w, h};
  fill_within(c, inner, lit(body, x0 + w / 2, h / 2, w / 2, h / 2, 0.2f), box);
  fill_within(c, subtract(outer, inner), flat(rim), box);
}

}  // namespace

Canvas make_title() {
  const int letters_w = static_cast<int>(kTitle.size()) * platform::kGlyphWidth * kLetterScale;
  const int letters_h = platform::kGlyphHeight * kLetterScale;
  const int left = kRim;
  const int top = kRim;
  Canvas c(letters_w + 2 * kRim + kShadow, letters_h + 2 * kRim + kShadow);
  const float height = static_cast<float>(letters_h);
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      if (lettered(x, y, left, top)) {
        c.set(x, y, mix(kGold, kGoldBottom, static_cast<float>(y - top) / height));
      } else if (near_letters(x, y, left, top, kRim)) {
        c.set(x, y, kInk);
      } else if (near_letters(x - kShadow, y - kShadow, left, top, kRim)) {
        c.set(x, y, rgb(0, 0, 0, 0.45f));
      }
    }
  return c;
}

Canvas make_plates() {
  Canvas c(brindlemark::kPlateWidth * brindlemark::kPlateLooks, brindlemark::kPlateHeight);
  for (int look = 0; look < brindlemark::kPlateLooks; ++look)
    plate(c, look * brindlemark::kPlateWidth, static_cast<brindlemark::PlateLook>(look));
  return c;
}

Picture make_menu_picture(brindlemark::MenuPictureId id) {
  const std::string file = brindlemark::kMenuPictures.at(id).File;
  switch (id) {
    case brindlemark::kTitlePicture: return Picture{file, make_title(), kInk};
    case brindlemark::kPlatePicture: return Picture{file, make_plates(), rgb(28, 34, 30)};
    case brindlemark::kSidesPicture: break;
  }
  return Picture{file, make_sides(), rgb(24, 32, 84)};
}

std::vector<Picture> all_menu_pictures() {
  std::vector<Picture> pictures;
  for (int id = 0; id < static_cast<int>(brindlemark::kMenuPictures.size()); ++id)
    pictures.push_back(make_menu_picture(static_cast<brindlemark::MenuPictureId>(id)));
  return pictures;
}

}  // namespace art
