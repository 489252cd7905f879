// The menus' shared pieces; see menu.h.
#include "brindlemark/menu.h"

#include "brindlemark/draw.h"
#include "platform/font.h"

namespace brindlemark {

// Loads, draws and reads the pieces that menus share. Each drawing function ends with the list's
// colour white, and DrawShade with alpha 1 as well, so the next picture is not tinted. A text
// entry is changed by UpdateTextEntry and shown by DrawTextEntry, while InsideTextEntry works out
// the same centred box for the pointer. Loading stops at the first picture that fails, leaving the
// earlier ones set.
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
  // The right and bottom edges are outside, so two rectangles that touch never both claim a pixel.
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
               float y, float width) {
  if (width <= kPlateWidth) {
    list.draw_image(pictures.Plates, look, x, y);
  } else {
    // Each half is clipped and shows one end of the picture. For a picture 200 wide and a plate of
    // 300, the halves are 150 each and the second picture starts at x + 100. A plate over twice
    // the picture's width would leave a gap in the middle.
    const float half = width / 2;
    list.set_clip(x, y, half, kPlateHeight);
    list.draw_image(pictures.Plates, look, x, y);
    list.set_clip(x + half, y, width - half, kPlateHeight);
    list.draw_image(pictures.Plates, look, x + width - kPlateWidth, y);
    list.reset_clip();
  }
  const float text_x = x + (width - static_cast<float>(platform::text_width(text))) / 2;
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
  // Added rather than joined with ||, so that Space is read even when Enter was hit and no press
  // is left over.
  return input.key_hits(platform::kKeyEnter) + input.key_hits(platform::kKeySpace) > 0;
}

EntryOutcome UpdateTextEntry(TextEntry& entry, platform::Input& input) {
  const std::string typed = input.typed_text();
  for (const char c : typed) {
    if (c == '\b') {
      // Backspace on an empty line changes no text but still clears the problem below.
      if (!entry.text.empty()) entry.text.pop_back();
    } else if (c >= 0x20 && c <= 0x7E && entry.text.size() < entry.most) {
      entry.text += c;
    } else {
      // A character that is refused, or finds the line full, leaves the problem showing.
      continue;
    }
    entry.problem.clear();
  }
  // Space is typed text here, not a choice: only Enter takes the line.
  input.key_hits(platform::kKeySpace);
  // Enter is read before Escape is tested, so neither press waits for a later frame; Escape wins
  // when both came.
  const bool done = input.key_hits(platform::kKeyEnter) > 0;
  if (input.key_hits(platform::kKeyEscape) > 0) return EntryOutcome::Cancelled;
  return done ? EntryOutcome::Done : EntryOutcome::Typing;
}

namespace {
constexpr float kBoxW = 560;
constexpr float kBoxH = 112;
}  // namespace

bool InsideTextEntry(int x, int y, float width, float height) {
  return Inside(x, y, (width - kBoxW) / 2, (height - kBoxH) / 2, kBoxW, kBoxH);
}

void DrawTextEntry(const TextEntry& entry, platform::DrawList& list, float width, float height) {
  const float x = (width - kBoxW) / 2;
  const float y = (height - kBoxH) / 2;
  DrawShade(list, x, y, kBoxW, kBoxH, 0.85f);
  DrawLabel(list, entry.prompt, x + 16, y + 12, kMenuHeading);
  // The line's last characters when it is longer than the box, so that what is being typed always shows.
  const std::size_t fits = static_cast<std::size_t>((kBoxW - 40) / platform::kGlyphWidth) - 1;
  const std::string shown = entry.text.size() > fits ? entry.text.substr(entry.text.size() - fits) : entry.text;
  DrawShade(list, x + 12, y + 36, kBoxW - 24, 24, 0.6f);
  DrawLabel(list, shown + "_", x + 20, y + 40, kMenuWhite);
  if (!entry.problem.empty())
    DrawLabel(list, entry.problem, x + 16, y + 66, kMenuWarning);
  DrawLabel(list, entry.hint, x + 16, y + kBoxH - 24, kMenuWhite);
}

}  // namespace brindlemark
