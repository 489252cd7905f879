// The start screen: who plays (one person as Blue or as Red against the computer general, or two at one
// machine), the armies' mix, how well the computer plays, how the battle is seen, the battlefield, a card with
// the controls and the kind cycle, and Start. Driven by the pointer and by the keys a player tries: arrows or Tab
// to move, Enter or Space to choose, Escape to quit.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brindlemark/game.h"
#include "brindlemark/map_files.h"
#include "brindlemark/menu.h"
#include "platform/draw_list.h"
#include "platform/image_store.h"
#include "platform/input.h"

namespace brindlemark {

// What a battle begun from the start screen is played with.
struct BattleChoices {
  int computer = kRed;            // the side the computer general plays, or kNoSide for two people
  std::size_t map = 0;            // in StartScreen::maps
  bool matched = false;           // both armies field the same mix of kinds
  TLevel level = TLevel::Normal;  // how well the computer plays
  bool whole_field = false;       // the whole battlefield at once, or the view that follows the pointer
};

// One battlefield to choose, with its picture in small.
struct MapChoice {
  MapFile file;
  platform::Image thumbnail;
};

// What the player is typing on the start screen, in its box over the rest.
enum class EntryFor { Code, Relay };

struct StartScreen {
  std::vector<MapChoice> maps;
  BattleChoices choices;
  int focus = 0;      // the item the keys act on, in StartItems' order
  int first_map = 0;  // the first of the map cards shown
  PointerWatch pointer;
  std::string message;  // why the last Start began no battle; empty otherwise
  // Online play, when the program offers it: "Play a friend online" and "Join with a code" beside Start, and on the
  // desktop the relay's address, which the player may type anew (empty in a page, which uses its site's).
  bool online = false;
  // Where the game runs, for the hints to name only what works there: in a page Escape does not quit, and a player
  // who plays by touch is told the taps.
  bool in_page = false;
  bool touch = false;
  std::string relay;
  std::optional<TextEntry> entry;  // a code or an address being typed
  EntryFor entry_for = EntryFor::Code;
  std::string entered;  // the code or the address the last Join or Relay outcome took, as the protocol writes it
};

// What a frame of the start screen ends in: a battle, quitting, and with online play a game to host, a code to
// join (in `entered`) or a new relay address (in `entered`).
enum class StartOutcome { Stay, Start, Quit, Host, Join, Relay };

// The things a player can point at or move to, in the order Tab walks them; the online ones (after Start) only
// when the screen offers online play.
enum class ItemKind { Players, Armies, Computer, View, Map, Start, Online, Join, Relay };
struct StartItem {
  ItemKind kind;
  int value;  // Players: the computer's side or kNoSide; Armies: 1 matched; Computer: its TLevel; View: 1 whole;
              // Map: its index
  float x, y, w, h;       // where it is drawn; nothing (w 0) for a map card scrolled out of the strip
  std::string_view text;  // a plate's words; empty for a map card, which shows its map's name
};

// Map cards shown at once; more scroll.
inline constexpr int kMapCardsShown = 5;

// A marker beside the strip of map cards, shown where more maps lie that way: a click on it scrolls the strip a
// strip's worth. It spans the strip's height from `x`, `w` wide; its arrow is drawn at `text_x`.
struct StripMarker {
  int step;  // -kMapCardsShown back, kMapCardsShown on
  float x, w;
  float text_x;
};
std::vector<StripMarker> StripMarkers(const StartScreen& screen);

// Every item of `screen`, in order: the three players' choices, the two armies', the computer's two levels, the
// two views, every map, Start.
std::vector<StartItem> StartItems(const StartScreen& screen);
// The index of the item for the map `map`.
int MapItemIndex(int map);
// The index of the item for Start.
int StartItemIndex(const StartScreen& screen);
// The index of the first item of `kind`, or -1 when the screen shows none.
int ItemIndex(const StartScreen& screen, ItemKind kind);

// A start screen with every map of `maps` (thumbnails in the colours of `battle`'s grass and water, added to
// `images`), the map at `map_path` chosen (added at the end when it is none of them), the other choices as
// `first` has them (its map aside) and the focus on Start.
StartScreen OpenStartScreen(platform::ImageStore& images, const std::vector<MapFile>& maps, const std::string& map_path,
                            const BattleChoices& first, const TPictures& battle);

// One frame's input: the pointer points and clicks, the keys move and choose, each press a step; the wheel and
// the strip's markers scroll the map cards, and Home, End, Page Up and Page Down move along the maps. Start or
// Quit when asked.
StartOutcome UpdateStartScreen(StartScreen& screen, platform::Input& input);

// The whole screen over the battlefield's grass, with `battle`'s pictures of grass and units.
void DrawStartScreen(const StartScreen& screen, const TPictures& battle, const MenuPictures& pictures,
                     platform::DrawList& list);

}  // namespace brindlemark
