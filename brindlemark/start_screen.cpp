// The start screen's choices, keys and drawing; see start_screen.h.
#include "brindlemark/start_screen.h"

#include <algorithm>
#include <array>
#include <optional>

#include "brindlemark/draw.h"
#include "brindlemark/game.h"
#include "brindlemark/map_thumbnail.h"
#include "brindlemark/pictures.h"
#include "brindlemark/terrain.h"
#include "online/relay_protocol.h"
#include "platform/failure.h"
#include "platform/font.h"
#include "platform/relay_link.h"

namespace brindlemark {

namespace {

// The layout, in window pixels: the choices on the left, the card on the right, the title above both.
constexpr float kTitleY = 6;
constexpr float kLeft = 16;
constexpr float kPlateStep = kPlateWidth + 8;
constexpr float kRowStep = 48;  // from one row of plates to the next, its heading between
constexpr float kPlayersY = 70;
constexpr float kArmiesY = kPlayersY + kRowStep;
constexpr float kComputerY = kArmiesY + kRowStep;
constexpr float kViewY = kComputerY + kRowStep;
constexpr float kMapsY = kViewY + kRowStep;
constexpr float kLabelRise = 18;  // a group's heading stands above its plates
constexpr float kCardWidth = 72;
constexpr float kCardHeight = 64;
constexpr float kCardStep = kCardWidth + 10;
constexpr float kStartY = kMapsY + kCardHeight + 8;
constexpr float kKeysX = kLeft + kPlateWidth + 16;  // the keys' line beside Start
// With online play its two plates follow Start, the keys' lines after them, and the relay's address sits under the
// card.
constexpr float kOnlineX = kLeft + kPlateWidth + 8;
constexpr float kOnlineW = 176;
constexpr float kJoinX = kOnlineX + kOnlineW + 8;
constexpr float kJoinW = 144;
constexpr float kOnlineKeysX = kJoinX + kJoinW + 8;
constexpr float kMessageY = kStartY + kPlateHeight + 6;
constexpr float kFocusGap = 2;  // the focus ring stands this far outside its item
constexpr float kHelpX = 432;
constexpr float kHelpY = kPlayersY;  // below the title
constexpr float kLineHeight = 18;
constexpr float kCardShade = 0.55f;  // the map cards' and the help card's ground
constexpr float kRelayX = kHelpX - 8;
constexpr float kRelayY = 309;
constexpr float kRelayW = kWindowWidth - kRelayX;
constexpr float kRelayH = 19;

struct Choice {
  int value;
  const char* text;
};
constexpr std::array<Choice, 3> kPlayerChoices{
    {{kRed, "One, as Blue"}, {kBlue, "One, as Red"}, {kNoSide, "Two players"}}};
constexpr std::array<Choice, 2> kArmyChoices{{{0, "Random"}, {1, "Matched"}}};
constexpr std::array<Choice, 2> kLevelChoices{
    {{static_cast<int>(TLevel::Easy), "Easy"}, {static_cast<int>(TLevel::Normal), "Normal"}}};
constexpr std::array<Choice, 2> kViewChoices{{{1, "Whole field"}, {0, "Follow pointer"}}};

// The card's lines: the controls in a battle, then each kind and the kind it beats, beside its picture.
constexpr std::array<const char*, 6> kControls{"Controls",
                                               "Left click: select,",
                                               "  walk to a lit tile",
                                               "Right click: strike",
                                               "Space: end the turn",
                                               "Escape: leave battle"};
constexpr std::array<const char*, 6> kTouchControls{"Controls",
                                                    "Tap: select,",
                                                    "  walk to a lit tile",
                                                    "Hold a unit: strike",
                                                    "End turn: its plate",
                                                    "Menu: leave battle"};
constexpr std::array<const char*, kUnitKinds> kKindLines{"Spearmen beat riders", "Riders beat archers",
                                                         "Archers beat spearmen"};

// The characters a line on the left side of the window holds: up to the card.
constexpr std::size_t kLineFits = static_cast<std::size_t>((kHelpX - 16 - kLeft) / platform::kGlyphWidth);
// Under the card a message's lines take the window's width.
constexpr std::size_t kMessageFits = static_cast<std::size_t>((kWindowWidth - 2 * kLeft) / platform::kGlyphWidth);

// The message's words in lines that fit the window under the card.
std::vector<std::string> Wrapped(const std::string& text) {
  const std::size_t fits = kMessageFits;
  std::vector<std::string> lines{""};
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t to = text.find(' ', from);
    if (to == std::string::npos) to = text.size();
    const std::string word = text.substr(from, to - from);
    if (!lines.back().empty() && lines.back().size() + 1 + word.size() > fits) lines.emplace_back();
    lines.back() += (lines.back().empty() ? "" : " ") + word;
    from = to + 1;
  }
  return lines;
}

// A map's name as a card or the heading shows it: the file's name, without ".map" unless `suffix`, shown safely
// (escapes for control characters and stray bytes, the font's stand-ins for the characters it lacks) and cut to
// `width` pixels, with "..." when it is longer.
std::string ShownName(const MapFile& file, float width, bool suffix) {
  std::string_view name = file.name;
  const std::string_view map_suffix = kMapSuffix;
  if (!suffix && name.size() > map_suffix.size() && name.ends_with(map_suffix)) name.remove_suffix(map_suffix.size());
  return platform::shown_within(name, static_cast<std::size_t>(width),
                                [](std::string_view text) { return platform::text_width(text); });
}

int ItemAt(const std::vector<StartItem>& items, int x, int y) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const StartItem& item = items[i];
    if (Inside(x, y, item.x, item.y, item.w, item.h)) return static_cast<int>(i);
  }
  return -1;
}

// The rows the arrows move between, top to bottom; online play's items are in Start's.
int RowOf(ItemKind kind) { return static_cast<int>(std::min(kind, ItemKind::Start)); }

// Whether `item` is the choice made in its row; Start is no choice.
bool IsChosen(const StartScreen& screen, const StartItem& item) {
  switch (item.kind) {
    case ItemKind::Players: return item.value == screen.choices.computer;
    case ItemKind::Armies: return item.value == static_cast<int>(screen.choices.matched);
    case ItemKind::Computer: return item.value == static_cast<int>(screen.choices.level);
    case ItemKind::View: return item.value == static_cast<int>(screen.choices.whole_field);
    case ItemKind::Map: return item.value == static_cast<int>(screen.choices.map);
    case ItemKind::Start:
    case ItemKind::Online:
    case ItemKind::Join:
    case ItemKind::Relay: break;
  }
  return false;
}

// The item Up or Down lands on in `row`: the choice made there, or Start.
int ItemInRow(const StartScreen& screen, const std::vector<StartItem>& items, int row) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const StartItem& item = items[i];
    if (RowOf(item.kind) == row && (IsChosen(screen, item) || item.kind == ItemKind::Start)) return static_cast<int>(i);
  }
  return -1;
}

// The box to type a friend's code or the relay's address in.
TextEntry EntryFor(EntryFor what, const StartScreen& screen) {
  TextEntry entry;
  if (what == EntryFor::Code) {
    entry.prompt = "Your friend's game code:";
    entry.most = 16;
    entry.hint = screen.touch ? "Enter: join   Tap outside: back" : "Enter: join   Escape: back";
  } else {
    entry.prompt = "The relay's address (ws:// or wss://):";
    entry.text = screen.relay;
    entry.most = 200;
    entry.hint = screen.touch ? "Enter: use it   Tap outside: back" : "Enter: use it   Escape: back";
  }
  return entry;
}

StartOutcome Choose(StartScreen& screen, const StartItem& item) {
  switch (item.kind) {
    case ItemKind::Players: screen.choices.computer = item.value; break;
    case ItemKind::Armies: screen.choices.matched = item.value != 0; break;
    case ItemKind::Computer: screen.choices.level = static_cast<TLevel>(item.value); break;
    case ItemKind::View: screen.choices.whole_field = item.value != 0; break;
    case ItemKind::Map: screen.choices.map = static_cast<std::size_t>(item.value); break;
    case ItemKind::Start: return StartOutcome::Start;
    case ItemKind::Online: return StartOutcome::Host;
    case ItemKind::Join:
    case ItemKind::Relay:
      screen.entry_for = item.kind == ItemKind::Join ? EntryFor::Code : EntryFor::Relay;
      screen.entry = EntryFor(screen.entry_for, screen);
      break;
  }
  return StartOutcome::Stay;
}

// A frame while the box of a code or an address is open: it takes the keys, and nothing else acts.
StartOutcome UpdateEntry(StartScreen& screen, platform::Input& input) {
  const bool clicked = input.mouse_hits(platform::kMouseLeft) > 0;
  input.wheel_steps();
  // A finger has no Escape: a tap outside the box goes back.
  if (screen.touch && clicked &&
      !InsideTextEntry(input.mouse_x(), input.mouse_y(), kWindowWidth, kWindowHeight)) {
    screen.entry.reset();
    return StartOutcome::Stay;
  }
  TextEntry& entry = *screen.entry;
  const EntryOutcome outcome = UpdateTextEntry(entry, input);
  if (outcome == EntryOutcome::Cancelled) screen.entry.reset();
  if (outcome != EntryOutcome::Done) return StartOutcome::Stay;
  if (screen.entry_for == EntryFor::Code) {
    const std::optional<std::string> code = online::NormalCode(entry.text);
    if (!code) {
      entry.problem = "a code is six letters and digits, without 0, O, 1, I or L";
      return StartOutcome::Stay;
    }
    screen.entered = *code;
    screen.entry.reset();
    return StartOutcome::Join;
  }
  std::string why;
  const std::optional<platform::RelayAddress> relay = platform::parse_relay_address(entry.text, &why);
  if (!relay) {
    entry.problem = why;
    return StartOutcome::Stay;
  }
  screen.entered = relay->text();
  screen.relay = relay->text();
  screen.entry.reset();
  return StartOutcome::Relay;
}

// The first map the strip can begin with: the strip is full to its end.
int LastFirstMap(const StartScreen& screen) {
  return std::max(0, static_cast<int>(screen.maps.size()) - kMapCardsShown);
}

// The strip moved `step` cards on (back when negative), within the maps.
void ScrollStrip(StartScreen& screen, int step) {
  screen.first_map = std::clamp(screen.first_map + step, 0, LastFirstMap(screen));
}

// The strip follows the focus onto a map, keeping in view a card beyond it where there is one, so that a key or a
// click on the last card shown brings the next one into view.
void ScrollToFocus(StartScreen& screen, const StartItem& focused) {
  if (focused.kind != ItemKind::Map) return;
  constexpr int kBeyond = 1;
  screen.first_map =
      std::clamp(screen.first_map, focused.value - kMapCardsShown + 1 + kBeyond, focused.value - kBeyond);
  ScrollStrip(screen, 0);
}

// The marker under the pointer at `x`, `y`: its step, or 0.
int MarkerStepAt(const StartScreen& screen, int x, int y) {
  for (const StripMarker& marker : StripMarkers(screen))
    if (Inside(x, y, marker.x, kMapsY, marker.w, kCardHeight)) return marker.step;
  return 0;
}

// The focus `step` items on, round the ends.
int Stepped(int focus, int step, int count) { return ((focus + step) % count + count) % count; }

// The map keys: Home and End go to the first and the last map, Page Up and Page Down a strip's worth back or on
// from the map in focus (or the chosen one). Nothing when none was pressed.
std::optional<int> PagedFocus(const StartScreen& screen, const std::vector<StartItem>& items, platform::Input& input) {
  const int last = static_cast<int>(screen.maps.size()) - 1;
  const int home = input.key_hits(platform::kKeyHome), end = input.key_hits(platform::kKeyEnd);
  const int pages = input.key_hits(platform::kKeyPageDown) - input.key_hits(platform::kKeyPageUp);
  std::optional<int> focus;
  if (home > 0) focus = MapItemIndex(0);
  if (end > 0) focus = MapItemIndex(last);
  if (pages != 0) {
    const StartItem& focused = items[static_cast<std::size_t>(focus.value_or(screen.focus))];
    const int from = focused.kind == ItemKind::Map ? focused.value : static_cast<int>(screen.choices.map);
    focus = MapItemIndex(std::clamp(from + pages * kMapCardsShown, 0, last));
  }
  return focus;
}

// The keys that move the focus, a step for each press: Tab and the arrows, then the map keys. Nothing when none
// was pressed.
std::optional<int> KeyedFocus(const StartScreen& screen, const std::vector<StartItem>& items, platform::Input& input) {
  const int count = static_cast<int>(items.size());
  const int across =
      input.key_hits(platform::kKeyTab) + input.key_hits(platform::kKeyRight) - input.key_hits(platform::kKeyLeft);
  const int rows = input.key_hits(platform::kKeyDown) - input.key_hits(platform::kKeyUp);
  const std::optional<int> paged = PagedFocus(screen, items, input);
  if (across == 0 && rows == 0 && !paged) return std::nullopt;
  int focus = Stepped(screen.focus, across, count);
  const int row = RowOf(items[static_cast<std::size_t>(focus)].kind);
  const int to = std::clamp(row + rows, RowOf(ItemKind::Players), RowOf(ItemKind::Start));
  const int landed = to != row ? ItemInRow(screen, items, to) : -1;
  if (landed >= 0) focus = landed;
  return paged.value_or(focus);
}

void DrawMapCard(const StartScreen& screen, const StartItem& item, platform::DrawList& list) {
  const MapChoice& map = screen.maps[static_cast<std::size_t>(item.value)];
  DrawShade(list, item.x, item.y, item.w, item.h, kCardShade);
  const float inset = (kCardWidth - kThumbnailWidth) / 2;
  list.draw_image(map.thumbnail, 0, item.x + inset, item.y + inset);
  DrawLabel(list, ShownName(map.file, kCardWidth, false), item.x, item.y + inset + kThumbnailHeight + 2, kMenuWhite);
  if (IsChosen(screen, item)) DrawRim(list, item.x, item.y, item.w, item.h, kMenuHeading);
}

// The relay's address under the card, without the relay's usual path, cut to its room; a click on it lets the
// player type another.
void DrawRelay(const StartScreen& screen, const StartItem& item, platform::DrawList& list) {
  const std::string before = "Relay: ";
  const std::size_t room = static_cast<std::size_t>(item.w) - 8 - static_cast<std::size_t>(platform::text_width(before));
  std::string_view relay = screen.relay;
  if (relay.ends_with("/relay")) relay.remove_suffix(std::string_view("/relay").size());
  const std::string address =
      platform::shown_within(relay, room, [](std::string_view text) { return platform::text_width(text); });
  DrawLabel(list, before + address, item.x + 4, item.y + 2, kMenuWhite);
}

void DrawHelpCard(const TPictures& battle, bool touch, platform::DrawList& list) {
  const std::array<const char*, 6>& controls = touch ? kTouchControls : kControls;
  const float bottom = kHelpY + kLineHeight * (kControls.size() + 1) + kTileSize * kUnitKinds + 16;
  DrawShade(list, kHelpX - 8, kHelpY - 6, kWindowWidth - kHelpX, bottom - kHelpY, kCardShade);
  float y = kHelpY;
  for (std::size_t i = 0; i < controls.size(); ++i, y += kLineHeight)
    DrawLabel(list, controls[i], kHelpX, y, i == 0 ? kMenuHeading : kMenuWhite);
  y += 8;
  DrawLabel(list, "Kinds", kHelpX, y, kMenuHeading);
  y += kLineHeight;
  for (int kind = 0; kind < kUnitKinds; ++kind, y += kTileSize) {
    list.draw_image(battle.UnitImage, kind, kHelpX - 4, y);
    DrawLabel(list, kKindLines[static_cast<std::size_t>(kind)], kHelpX + kTileSize, y + 8, kMenuWhite);
  }
}

}  // namespace

std::vector<StartItem> StartItems(const StartScreen& screen) {
  std::vector<StartItem> items;
  const auto row = [&](ItemKind kind, const auto& choices, float y) {
    for (std::size_t i = 0; i < choices.size(); ++i)
      items.push_back({kind, choices[i].value, kLeft + kPlateStep * static_cast<float>(i), y, kPlateWidth, kPlateHeight,
                       choices[i].text});
  };
  row(ItemKind::Players, kPlayerChoices, kPlayersY);
  row(ItemKind::Armies, kArmyChoices, kArmiesY);
  row(ItemKind::Computer, kLevelChoices, kComputerY);
  row(ItemKind::View, kViewChoices, kViewY);
  for (int i = 0; i < static_cast<int>(screen.maps.size()); ++i) {
    const int place = i - screen.first_map;
    const bool shown = place >= 0 && place < kMapCardsShown;
    items.push_back({ItemKind::Map, i, kLeft + kCardStep * static_cast<float>(place), kMapsY, shown ? kCardWidth : 0,
                     kCardHeight, ""});
  }
  items.push_back({ItemKind::Start, 0, kLeft, kStartY, kPlateWidth, kPlateHeight, "Start"});
  if (screen.online) {
    items.push_back({ItemKind::Online, 0, kOnlineX, kStartY, kOnlineW, kPlateHeight, "Play a friend online"});
    items.push_back({ItemKind::Join, 0, kJoinX, kStartY, kJoinW, kPlateHeight, "Join with a code"});
    if (!screen.relay.empty()) items.push_back({ItemKind::Relay, 0, kRelayX, kRelayY, kRelayW, kRelayH, ""});
  }
  return items;
}

int MapItemIndex(int map) {
  return static_cast<int>(kPlayerChoices.size() + kArmyChoices.size() + kLevelChoices.size() + kViewChoices.size()) +
         map;
}

int StartItemIndex(const StartScreen& screen) { return MapItemIndex(static_cast<int>(screen.maps.size())); }

int ItemIndex(const StartScreen& screen, ItemKind kind) {
  const std::vector<StartItem> items = StartItems(screen);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].kind == kind) return static_cast<int>(i);
  return -1;
}

StartScreen OpenStartScreen(platform::ImageStore& images, const std::vector<MapFile>& maps, const std::string& map_path,
                            const BattleChoices& first, const TPictures& battle) {
  StartScreen screen;
  screen.choices = first;
  std::vector<MapFile> files = maps;
  const auto given = std::find_if(files.begin(), files.end(), [&](const MapFile& f) { return f.path() == map_path; });
  if (given == files.end()) {
    // A map named on the command line that is none of the listed ones (a path elsewhere, or a name found nowhere,
    // which plays all land as without the start screen): offered as well, by its own path.
    const std::size_t slash = map_path.find_last_of('/');
    files.push_back(MapFile{map_path.substr(0, slash + 1), map_path.substr(slash + 1), false, false});
  }
  const ThumbnailColours colours = ColoursOf(images, battle.GrassImage, battle.WaterImage);
  for (const MapFile& file : files) {
    TerrainGrid terrain{};
    (void)ReadMap(terrain, file.path());  // an unreadable map shows as it would be played: all land
    screen.maps.push_back({file, images.add({MapThumbnail(terrain, colours)}, false, file.path())});
    if (file.path() == map_path) screen.choices.map = screen.maps.size() - 1;
  }
  screen.focus = StartItemIndex(screen);
  screen.first_map = std::clamp(static_cast<int>(screen.choices.map) - kMapCardsShown + 1, 0, LastFirstMap(screen));
  return screen;
}

StartOutcome UpdateStartScreen(StartScreen& screen, platform::Input& input) {
  if (screen.entry) return UpdateEntry(screen, input);
  std::vector<StartItem> items = StartItems(screen);
  const int x = input.mouse_x();
  const int y = input.mouse_y();
  const int pointed = ItemAt(items, x, y);
  if (screen.pointer.Moved(x, y) && pointed >= 0) screen.focus = pointed;
  // Every count is read each frame, so that presses never wait for a later frame.
  const bool clicked = input.mouse_hits(platform::kMouseLeft) > 0;
  const bool chose = ChoiceKeyPressed(input);
  const bool quit = input.key_hits(platform::kKeyEscape) > 0;
  const int wheel = input.wheel_steps();
  const std::optional<int> keyed = KeyedFocus(screen, items, input);
  if (keyed) screen.focus = *keyed;
  if (quit) return StartOutcome::Quit;
  // The strip follows a focus that the keys or a click moved, never one that the pointer passing over the cards
  // moved: the card under a resting pointer stays where it is.
  bool follow = keyed.has_value();
  StartOutcome outcome = StartOutcome::Stay;
  if (clicked && pointed >= 0) {
    screen.focus = pointed;
    follow = true;
    outcome = Choose(screen, items[static_cast<std::size_t>(pointed)]);
  } else if (clicked) {
    ScrollStrip(screen, MarkerStepAt(screen, x, y));
  } else if (chose) {
    outcome = Choose(screen, items[static_cast<std::size_t>(screen.focus)]);
  }
  ScrollStrip(screen, wheel);
  if (follow) ScrollToFocus(screen, items[static_cast<std::size_t>(screen.focus)]);
  return outcome;
}

std::vector<StripMarker> StripMarkers(const StartScreen& screen) {
  std::vector<StripMarker> markers;
  // Each spans the margin beside the strip, wider than its arrow, for an easy aim.
  if (screen.first_map > 0) markers.push_back({-kMapCardsShown, 0, kLeft, kLeft - 12});
  if (screen.first_map < LastFirstMap(screen)) {
    const float right = kLeft + kCardStep * kMapCardsShown - 10;
    markers.push_back({kMapCardsShown, right, 12, right + 2});
  }
  return markers;
}

void DrawStartScreen(const StartScreen& screen, const TPictures& battle, const MenuPictures& pictures,
                     platform::DrawList& list) {
  list.set_alpha(1);
  list.tile_image(battle.GrassImage, 0, 0, 0);
  const float title_x = static_cast<float>(kWindowWidth - pictures.TitleWidth) / 2;
  list.draw_image(pictures.Title, 0, title_x, kTitleY);
  DrawLabel(list, "Players", kLeft, kPlayersY - kLabelRise, kMenuHeading);
  DrawLabel(list, "Armies", kLeft, kArmiesY - kLabelRise, kMenuHeading);
  DrawLabel(list, std::string("Computer: ") + LevelName(screen.choices.level), kLeft, kComputerY - kLabelRise,
            kMenuHeading);
  DrawLabel(list, screen.choices.whole_field ? "View: whole field" : "View: follow the pointer", kLeft,
            kViewY - kLabelRise, kMenuHeading);
  const MapChoice& chosen = screen.maps[screen.choices.map];
  const std::string before = "Map: ", after = chosen.file.own ? " (yours)" : "";
  const float name_room = static_cast<float>(kLineFits * platform::kGlyphWidth) -
                          static_cast<float>(platform::text_width(before) + platform::text_width(after));
  DrawLabel(list, before + ShownName(chosen.file, name_room, true) + after, kLeft, kMapsY - kLabelRise, kMenuHeading);
  const std::vector<StartItem> items = StartItems(screen);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const StartItem& item = items[i];
    const bool focused = static_cast<int>(i) == screen.focus;
    if (item.w == 0) continue;
    if (item.kind == ItemKind::Map) {
      DrawMapCard(screen, item, list);
      continue;
    }
    if (item.kind == ItemKind::Relay) {
      DrawRelay(screen, item, list);
      continue;
    }
    const bool chosen_item = IsChosen(screen, item);
    const int look = chosen_item ? kPlateChosen : focused ? kPlatePointed : kPlatePlain;
    DrawPlate(list, pictures, look, std::string(item.text), item.x, item.y, item.w);
  }
  // The focus, on whatever item it is, wears a white ring outside it: never the chosen item's gold, inside.
  if (const StartItem& item = items[static_cast<std::size_t>(screen.focus)]; item.w > 0)
    DrawRim(list, item.x - kFocusGap - 2, item.y - kFocusGap - 2, item.w + 2 * (kFocusGap + 2),
            item.h + 2 * (kFocusGap + 2), kMenuWhite);
  for (const StripMarker& marker : StripMarkers(screen))
    DrawLabel(list, marker.step < 0 ? "<" : ">", marker.text_x, kMapsY + kCardHeight / 2 - 8, kMenuHeading);
  // The keys' hints, only those that work here: a page keeps Escape, and a finger has neither key.
  const char* choose = screen.touch ? "Tap: choose" : "Enter: choose";
  const bool quits = !screen.in_page && !screen.touch;
  if (screen.online) {
    DrawLabel(list, choose, kOnlineKeysX, kStartY, kMenuWhite);
    if (quits) DrawLabel(list, "Escape: quit", kOnlineKeysX, kStartY + 16, kMenuWhite);
  } else {
    DrawLabel(list, quits ? "Enter: choose   Escape: quit" : choose, kKeysX,
              kStartY + (kPlateHeight - platform::kGlyphHeight) / 2.0f, kMenuWhite);
  }
  float y = kMessageY;
  if (!screen.message.empty()) {
    for (const std::string& line : Wrapped(screen.message)) {
      DrawLabel(list, line, kLeft, y, kMenuWarning);
      y += platform::kGlyphHeight;
    }
  }
  DrawHelpCard(battle, screen.touch, list);
  if (screen.entry) DrawTextEntry(*screen.entry, list, kWindowWidth, kWindowHeight);
}

}  // namespace brindlemark
