// The start screen's choices, keys and drawing; see start_screen.h.
#include "brindlemark/start_screen.h"

#include <algorithm>
#include <array>

#include "brindlemark/draw.h"
#include "brindlemark/game.h"
#include "brindlemark/map_thumbnail.h"
#include "brindlemark/pictures.h"
#include "brindlemark/terrain.h"
#include "platform/font.h"

namespace brindlemark {

namespace {

constexpr platform::Rgb kWhite{255, 255, 255};
constexpr platform::Rgb kGold = kMenuGold;
constexpr platform::Rgb kWarning{255, 150, 120};

// The layout, in window pixels: the choices on the left, the card on the right, the title above both.
constexpr float kTitleY = 6;
constexpr float kLeft = 16;
constexpr float kPlateStep = kPlateWidth + 8;
constexpr float kPlayersY = 70;
constexpr float kArmiesY = 120;
constexpr float kMapsY = 170;
constexpr float kLabelRise = 18;  // a group's heading stands above its plates
constexpr float kCardWidth = 72;
constexpr float kCardHeight = 64;
constexpr float kCardStep = kCardWidth + 10;
constexpr float kStartY = 270;
constexpr float kKeysY = kStartY + kPlateHeight + 8;
constexpr float kMessageY = kKeysY + 24;
constexpr float kHelpX = 432;
constexpr float kHelpY = kPlayersY;  // below the title
constexpr float kLineHeight = 18;
constexpr float kCardShade = 0.55f;  // the map cards' and the help card's ground

struct Choice {
  int value;
  const char* text;
};
constexpr std::array<Choice, 3> kPlayerChoices{
    {{kRed, "One, as Blue"}, {kBlue, "One, as Red"}, {kNoSide, "Two players"}}};
constexpr std::array<Choice, 2> kArmyChoices{{{0, "Random"}, {1, "Matched"}}};

// The card's lines: the controls in a battle, then each kind and the kind it beats, beside its picture.
constexpr std::array<const char*, 6> kControls{"Controls",
                                               "Left click: select,",
                                               "  walk to a lit tile",
                                               "Right click: strike",
                                               "Space: end the turn",
                                               "Escape: leave battle"};
constexpr std::array<const char*, kUnitKinds> kKindLines{"Spearmen beat riders", "Riders beat archers",
                                                         "Archers beat spearmen"};

// The characters a line on the left side of the window holds: up to the card.
constexpr std::size_t kLineFits = static_cast<std::size_t>((kHelpX - 16 - kLeft) / platform::kGlyphWidth);

// The message's words in lines that fit the left side of the window.
std::vector<std::string> Wrapped(const std::string& text) {
  const std::size_t fits = kLineFits;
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

// The name a card shows: the file's without ".map", cut to the card's width.
std::string CardName(const MapFile& file) {
  std::string name = file.name;
  const std::string suffix = kMapSuffix;
  if (name.size() > suffix.size() && name.ends_with(suffix)) name.resize(name.size() - suffix.size());
  const std::size_t fits = static_cast<std::size_t>(kCardWidth) / platform::kGlyphWidth;
  if (name.size() > fits) name.resize(fits);
  return name;
}

int ItemAt(const std::vector<StartItem>& items, int x, int y) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const StartItem& item = items[i];
    if (Inside(x, y, item.x, item.y, item.w, item.h)) return static_cast<int>(i);
  }
  return -1;
}

// The rows the arrows move between, top to bottom.
int RowOf(ItemKind kind) { return static_cast<int>(kind); }

// Whether `item` is the choice made in its row; Start is no choice.
bool IsChosen(const StartScreen& screen, const StartItem& item) {
  switch (item.kind) {
    case ItemKind::Players: return item.value == screen.choices.computer;
    case ItemKind::Armies: return item.value == static_cast<int>(screen.choices.matched);
    case ItemKind::Map: return item.value == static_cast<int>(screen.choices.map);
    case ItemKind::Start: break;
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

StartOutcome Choose(StartScreen& screen, const StartItem& item) {
  switch (item.kind) {
    case ItemKind::Players: screen.choices.computer = item.value; break;
    case ItemKind::Armies: screen.choices.matched = item.value != 0; break;
    case ItemKind::Map: screen.choices.map = static_cast<std::size_t>(item.value); break;
    case ItemKind::Start: return StartOutcome::Start;
  }
  return StartOutcome::Stay;
}

// The strip of map cards follows the focus when it is on a map.
void ScrollToFocus(StartScreen& screen, const std::vector<StartItem>& items) {
  const StartItem& focused = items[static_cast<std::size_t>(screen.focus)];
  if (focused.kind != ItemKind::Map) return;
  screen.first_map = std::clamp(screen.first_map, focused.value - kMapCardsShown + 1, focused.value);
}

// The focus `step` items on, round the ends.
int Stepped(int focus, int step, int count) { return ((focus + step) % count + count) % count; }

// Arrow and Tab keys: the new focus, or the old one.
int MovedFocus(const StartScreen& screen, const std::vector<StartItem>& items, platform::Input& input) {
  const int count = static_cast<int>(items.size());
  int focus = screen.focus;
  const int forward = input.key_hits(platform::kKeyTab) + input.key_hits(platform::kKeyRight);
  const int back = input.key_hits(platform::kKeyLeft);
  if (forward > 0) focus = Stepped(focus, 1, count);
  if (back > 0) focus = Stepped(focus, -1, count);
  const int row = RowOf(items[static_cast<std::size_t>(focus)].kind);
  const int up = input.key_hits(platform::kKeyUp);
  const int down = input.key_hits(platform::kKeyDown);
  const int to = std::clamp(row + (down > 0) - (up > 0), RowOf(ItemKind::Players), RowOf(ItemKind::Start));
  const int landed = to != row ? ItemInRow(screen, items, to) : -1;
  return landed >= 0 ? landed : focus;
}

void DrawFrame(platform::DrawList& list, float x, float y, float w, float h, platform::Rgb colour) {
  constexpr float kRim = 2;
  list.set_colour(colour.r, colour.g, colour.b);
  list.draw_outline(x, y, w, h, kRim);
  list.set_colour(255, 255, 255);
}

void DrawMapCard(const StartScreen& screen, const StartItem& item, bool focused, platform::DrawList& list) {
  const MapChoice& map = screen.maps[static_cast<std::size_t>(item.value)];
  DrawShade(list, item.x, item.y, item.w, item.h, kCardShade);
  const float inset = (kCardWidth - kThumbnailWidth) / 2;
  list.draw_image(map.thumbnail, 0, item.x + inset, item.y + inset);
  DrawLabel(list, CardName(map.file), item.x, item.y + inset + kThumbnailHeight + 2, kWhite);
  const bool chosen = IsChosen(screen, item);
  if (chosen || focused) DrawFrame(list, item.x, item.y, item.w, item.h, chosen ? kGold : kWhite);
}

void DrawHelpCard(const Game& game, platform::DrawList& list) {
  const float bottom = kHelpY + kLineHeight * (kControls.size() + 1) + kTileSize * kUnitKinds + 16;
  DrawShade(list, kHelpX - 8, kHelpY - 6, kWindowWidth - kHelpX, bottom - kHelpY, kCardShade);
  float y = kHelpY;
  for (std::size_t i = 0; i < kControls.size(); ++i, y += kLineHeight)
    DrawLabel(list, kControls[i], kHelpX, y, i == 0 ? kGold : kWhite);
  y += 8;
  DrawLabel(list, "Kinds", kHelpX, y, kGold);
  y += kLineHeight;
  for (int kind = 0; kind < kUnitKinds; ++kind, y += kTileSize) {
    list.draw_image(game.UnitImage, kind, kHelpX - 4, y);
    DrawLabel(list, kKindLines[static_cast<std::size_t>(kind)], kHelpX + kTileSize, y + 8, kWhite);
  }
}

}  // namespace

std::vector<StartItem> StartItems(const StartScreen& screen) {
  std::vector<StartItem> items;
  for (std::size_t i = 0; i < kPlayerChoices.size(); ++i)
    items.push_back({ItemKind::Players, kPlayerChoices[i].value, kLeft + kPlateStep * static_cast<float>(i), kPlayersY,
                     kPlateWidth, kPlateHeight, kPlayerChoices[i].text});
  for (std::size_t i = 0; i < kArmyChoices.size(); ++i)
    items.push_back({ItemKind::Armies, kArmyChoices[i].value, kLeft + kPlateStep * static_cast<float>(i), kArmiesY,
                     kPlateWidth, kPlateHeight, kArmyChoices[i].text});
  for (int i = 0; i < static_cast<int>(screen.maps.size()); ++i) {
    const int place = i - screen.first_map;
    const bool shown = place >= 0 && place < kMapCardsShown;
    items.push_back({ItemKind::Map, i, kLeft + kCardStep * static_cast<float>(place), kMapsY, shown ? kCardWidth : 0,
                     kCardHeight, ""});
  }
  items.push_back({ItemKind::Start, 0, kLeft, kStartY, kPlateWidth, kPlateHeight, "Start"});
  return items;
}

int StartItemIndex(const StartScreen& screen) {
  return static_cast<int>(kPlayerChoices.size() + kArmyChoices.size() + screen.maps.size());
}

StartScreen OpenStartScreen(platform::ImageStore& images, const std::vector<MapFile>& maps, const std::string& map_path,
                            int computer, platform::Image grass, platform::Image water) {
  StartScreen screen;
  std::vector<MapFile> files = maps;
  const auto given = std::find_if(files.begin(), files.end(), [&](const MapFile& f) { return f.path() == map_path; });
  if (given == files.end()) {
    // A map named on the command line that is none of the listed ones (a path elsewhere, or a name found nowhere,
    // which plays all land as without the start screen): offered as well, by its own path.
    const std::size_t slash = map_path.find_last_of('/');
    files.push_back(MapFile{map_path.substr(0, slash + 1), map_path.substr(slash + 1), false, false});
  }
  const ThumbnailColours colours = ColoursOf(images, grass, water);
  for (const MapFile& file : files) {
    Game terrain;
    (void)ReadMap(terrain, file.path());  // an unreadable map shows as it would be played: all land
    screen.maps.push_back({file, images.add({MapThumbnail(terrain.Terrain, colours)}, false, file.path())});
    if (file.path() == map_path) screen.choices.map = screen.maps.size() - 1;
  }
  screen.choices.computer = computer;
  screen.focus = StartItemIndex(screen);
  const int last_first = std::max(0, static_cast<int>(screen.maps.size()) - kMapCardsShown);
  screen.first_map = std::clamp(static_cast<int>(screen.choices.map) - kMapCardsShown + 1, 0, last_first);
  return screen;
}

StartOutcome UpdateStartScreen(StartScreen& screen, platform::Input& input) {
  std::vector<StartItem> items = StartItems(screen);
  const int x = input.mouse_x();
  const int y = input.mouse_y();
  const bool moved = x != screen.pointer_x || y != screen.pointer_y;
  screen.pointer_x = x;
  screen.pointer_y = y;
  const int pointed = ItemAt(items, x, y);
  if (moved && pointed >= 0) screen.focus = pointed;
  // Every count is read each frame, so that presses never wait for a later frame.
  const bool clicked = input.mouse_hits(platform::kMouseLeft) > 0 && pointed >= 0;
  const bool chose = input.key_hits(platform::kKeyEnter) + input.key_hits(platform::kKeySpace) > 0;
  const bool quit = input.key_hits(platform::kKeyEscape) > 0;
  screen.focus = MovedFocus(screen, items, input);
  if (quit) return StartOutcome::Quit;
  StartOutcome outcome = StartOutcome::Stay;
  if (clicked) {
    screen.focus = pointed;
    outcome = Choose(screen, items[static_cast<std::size_t>(pointed)]);
  } else if (chose) {
    outcome = Choose(screen, items[static_cast<std::size_t>(screen.focus)]);
  }
  ScrollToFocus(screen, items);
  return outcome;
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
  DrawLabel(list, text, text_x, y + (kPlateHeight - platform::kGlyphHeight) / 2.0f, kWhite);
}

void DrawStartScreen(const StartScreen& screen, const Game& game, const MenuPictures& pictures,
                     platform::DrawList& list) {
  list.set_alpha(1);
  list.tile_image(game.GrassImage, 0, 0, 0);
  const float title_x = static_cast<float>(kWindowWidth - pictures.TitleWidth) / 2;
  list.draw_image(pictures.Title, 0, title_x, kTitleY);
  DrawLabel(list, "Players", kLeft, kPlayersY - kLabelRise, kGold);
  DrawLabel(list, "Armies", kLeft, kArmiesY - kLabelRise, kGold);
  const MapChoice& chosen = screen.maps[screen.choices.map];
  std::string heading = "Map: " + chosen.file.name + (chosen.file.own ? " (yours)" : "");
  heading.resize(std::min(heading.size(), kLineFits));
  DrawLabel(list, heading, kLeft, kMapsY - kLabelRise, kGold);
  const std::vector<StartItem> items = StartItems(screen);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const StartItem& item = items[i];
    const bool focused = static_cast<int>(i) == screen.focus;
    if (item.w == 0) continue;
    if (item.kind == ItemKind::Map) {
      DrawMapCard(screen, item, focused, list);
      continue;
    }
    const bool chosen_item = IsChosen(screen, item);
    const int look = chosen_item ? kPlateChosen : focused ? kPlatePointed : kPlatePlain;
    DrawPlate(list, pictures, look, std::string(item.text), item.x, item.y);
    if (focused && chosen_item) DrawFrame(list, item.x, item.y, item.w, item.h, kWhite);
  }
  if (screen.first_map > 0) DrawLabel(list, "<", kLeft - 12, kMapsY + kCardHeight / 2 - 8, kGold);
  if (screen.first_map + kMapCardsShown < static_cast<int>(screen.maps.size()))
    DrawLabel(list, ">", kLeft + kCardStep * kMapCardsShown - 8, kMapsY + kCardHeight / 2 - 8, kGold);
  DrawLabel(list, "Enter: choose   Escape: quit", kLeft, kKeysY, kWhite);
  float y = kMessageY;
  if (!screen.message.empty()) {
    for (const std::string& line : Wrapped(screen.message)) {
      DrawLabel(list, line, kLeft, y, kWarning);
      y += kLineHeight;
    }
  }
  DrawHelpCard(game, list);
}

}  // namespace brindlemark
