// What brindlemark's menus share (the start screen, Escape's question and a victory's choices): the plates and
// their pictures, the colours, shaded grounds and outlined words, and two habits of every menu: the focus
// follows the pointer only when the pointer moves, and Enter or Space chooses what has the focus.
#pragma once

#include <string>

#include "brindlemark/pictures.h"
#include "platform/colour.h"
#include "platform/draw_list.h"
#include "platform/image_store.h"
#include "platform/input.h"

namespace brindlemark {

// The menus' colours: words, headings and the chosen item's rim (the plates' gold), and a warning.
inline constexpr platform::Rgb kMenuWhite{255, 255, 255};
inline constexpr platform::Rgb kMenuHeading = kMenuGold;
inline constexpr platform::Rgb kMenuWarning{255, 150, 120};

// The menus' own pictures (kMenuPictures).
struct MenuPictures {
  platform::Image Title;
  platform::Image Plates;
  platform::Image Sides;  // the side marks of its battles
  int TitleWidth = 0;     // the title is centred by it
};

// Loads the menus' pictures into `pictures`; the first failure names its file.
[[nodiscard]] bool LoadMenuPictures(MenuPictures& pictures, platform::ImageStore& images, std::string* why);

// Whether the pixel (x, y) lies in the rectangle at (left, top), w × h.
bool Inside(int x, int y, float left, float top, float w, float h);
// Black at `alpha` over the rectangle, the ground of a card or a question; leaves the colour white and alpha 1.
void DrawShade(platform::DrawList& list, float x, float y, float w, float h, float alpha);
// Text with the game's black rim, then in `colour`; the colour is left white.
void DrawLabel(platform::DrawList& list, const std::string& text, float x, float y, platform::Rgb colour);
// A plate of the menu's pictures in `look` (PlateLook), with `text` centred on it; a plate wider than the picture's
// is its left half and its right half drawn apart, the plain middle between them drawn by both.
void DrawPlate(platform::DrawList& list, const MenuPictures& pictures, int look, const std::string& text, float x,
               float y, float width = kPlateWidth);
// A rim two pixels wide inside the rectangle, in `colour`: the mark of a chosen or focused item that is no plate.
void DrawRim(platform::DrawList& list, float x, float y, float w, float h, platform::Rgb colour);

// Where the pointer was at a menu's last frame: a menu moves its focus to what the pointer is on only when the
// pointer has moved, so that a pointer resting on an item does not hold the focus against the keys.
struct PointerWatch {
  int x = -1;
  int y = -1;

  // Whether the pointer now at (px, py) has moved since the last look; remembers where it is.
  bool Moved(int px, int py);
};

// Enter or Space, pressed since the last frame: the menu chooses what has the focus. Reads both counts.
bool ChoiceKeyPressed(platform::Input& input);

// A line the player types into (a friend's game code, the relay's address): printable ASCII only, Backspace erases,
// Enter takes it and Escape goes back.
struct TextEntry {
  std::string prompt;       // the question above the line
  std::string text;         // typed so far
  std::size_t most = 64;    // bytes it may hold
  std::string hint;         // the keys, under the line
  std::string problem;      // why the text last given was refused; shown until the player types again
};
enum class EntryOutcome { Typing, Done, Cancelled };
EntryOutcome UpdateTextEntry(TextEntry& entry, platform::Input& input);
// The entry in a box across the middle of a window `width` wide, the line's end marked.
void DrawTextEntry(const TextEntry& entry, platform::DrawList& list, float width, float height);
// Whether the pixel (x, y) lies in that box.
bool InsideTextEntry(int x, int y, float width, float height);

}  // namespace brindlemark
