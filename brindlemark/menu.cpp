// The menus' shared pieces; see menu.h.
#include "brindlemark/menu.h"

#include "brindlemark/draw.h"
#include "platform/font.h"

namespace brindlemark {

bool LoadMenuPictures(MenuPictures& pictures, platform::ImageStore& images, std::string* why) {
  pictures.Title = LoadPicture(images, kMenuPictures[kTitlePicture], MenuPicturePath(kTitlePicture), why);
  if (!pictures.Title) return false;
  pictures.TitleWidth = images.width(pictures.Title);
  pictures.Plates = LoadPicture(images, kMenuPictures[kPlatePicture], MenuPicturePath(kPlatePicture), why);
  if (!pictures.Plates) return false;
  pictures.Sides = LoadPicture(images, kMenuPictures[kSidesPicture], MenuPicturePath(kSidesPicture), why);
  return static_cast<bool>(pictures.Sides);
}

bool Inside(int x, int y, float left, float top, float w, float h) {
  const float px = static_cast<float>(x);
  const float py = static_cast<float>(y);
  return px >= left && px < left + w && py >= top && py < top + h;
}

void DrawShade(platform::DrawList& list, float x, float y, float w, float h, float alpha) {
  list.set_colour(0, 0, 0);
  list.set_alpha(alpha);
  list.draw_rect(x, y, w, h);
  list.set_alpha(1);
  list.set_colour(255, 255, 255);
}

void DrawLabel(platform::DrawList& list, const std::string& text, float x, float y, platform::Rgb colour) {
  DrawOutlinedText(list, text, x, y);
  list.set_colour(colour.r, colour.g, colour.b);
  list.draw_text(text, x, y);
  list.set_colour(255, 255, 255);
}

void DrawPlate(platform::DrawList& list, const MenuPictures& pictures, int look, const std::string& text, float x,
               float y) {
  list.draw_image(pictures.Plates, look, x, y);
  const float text_x = x + static_cast<float>(kPlateWidth - platform::text_width(text)) / 2;
  DrawLabel(list, text, text_x, y + (kPlateHeight - platform::kGlyphHeight) / 2.0f, kMenuWhite);
}

void DrawRim(platform::DrawList& list, float x, float y, float w, float h, platform::Rgb colour) {
  constexpr float kRim = 2;
  list.set_colour(colour.r, colour.g, colour.b);
  list.draw_outline(x, y, w, h, kRim);
  list.set_colour(255, 255, 255);
}

bool PointerWatch::Moved(int px, int py) {
  const bool moved = px != x || py != y;
  x = px;
  y = py;
  return moved;
}

bool ChoiceKeyPressed(platform::Input& input) {
  return input.key_hits(platform::kKeyEnter) + input.key_hits(platform::kKeySpace) > 0;
}

}  // namespace brindlemark
