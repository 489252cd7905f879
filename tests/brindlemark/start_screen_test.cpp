// The start screen without a window: its choices, keys and clicks as a table of inputs and outcomes, the strip of
// map cards, the thumbnails, and its frame read from the recorded draw list.
#include "brindlemark/start_screen.h"

#include <gtest/gtest.h>

#include <sstream>

#include "brindlemark/map_thumbnail.h"
#include "brindlemark/pictures.h"
#include "platform/font.h"
#include "support.h"
#include "support/plain_pictures.h"

namespace brindlemark {
namespace {

using platform::DrawCommand;
using platform::DrawKind;
using platform::Rgb;

// A start screen over `count` maps in a folder of their own, the second (or only) one chosen, the computer on
// Red's side: the program's defaults.
class Screen : public ::testing::Test {
 protected:
  void Open(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("m" + std::to_string(i) + ".map");
    Open(names);
  }
  void Open(const std::vector<std::string>& names) {
    std::vector<MapFile> maps;
    for (std::size_t i = 0; i < names.size(); ++i) {
      folder.write("maps/" + names[i], test::MapBytes({{static_cast<int>(i % kColumns), 0}}));
      maps.push_back(MapFile{folder.path("maps/"), names[i], false, false});
    }
    const int count = static_cast<int>(maps.size());
    test::AddTestImages(images, game);
    pictures = test::AddTestMenuPictures(images);
    screen = OpenStartScreen(images, maps, maps[count > 1 ? 1 : 0].path(), BattleChoices{}, game.Pictures);
  }

  // One frame of input: a key ("Tab", "Left", "Right", "Up", "Down", "Home", "End", "PageUp", "PageDown", "Enter",
  // "Space", "Escape"), pressed N times within the frame with "*N"; "point N" (the pointer onto item N), "click N"
  // (and the left button there), "click X Y" (a window pixel); "wheel N" (N notches on).
  StartOutcome Frame(const std::string& step) {
    std::istringstream words(step);
    std::string verb;
    words >> verb;
    int presses = 1;
    if (const std::size_t star = verb.find('*'); star != std::string::npos) {
      presses = std::stoi(verb.substr(star + 1));
      verb.resize(star);
    }
    const std::pair<const char*, int> keys[] = {
        {"Tab", platform::kKeyTab},     {"Left", platform::kKeyLeft},     {"Right", platform::kKeyRight},
        {"Up", platform::kKeyUp},       {"Down", platform::kKeyDown},     {"Home", platform::kKeyHome},
        {"End", platform::kKeyEnd},     {"PageUp", platform::kKeyPageUp}, {"PageDown", platform::kKeyPageDown},
        {"Enter", platform::kKeyEnter}, {"Space", platform::kKeySpace},   {"Escape", platform::kKeyEscape}};
    for (const auto& [name, code] : keys) {
      for (int press = 0; verb == name && press < presses; ++press) {
        input.key_down(code, false);
        input.key_up(code);
      }
    }
    if (verb == "wheel") {
      int notches = 0;
      words >> notches;
      input.wheel_turned(notches);
    }
    if (verb == "point" || verb == "click") {
      int a = 0, b = -1;
      words >> a >> b;
      if (b < 0) {
        const StartItem item = StartItems(screen)[static_cast<std::size_t>(a)];
        a = static_cast<int>(item.x + item.w / 2);
        b = static_cast<int>(item.y + item.h / 2);
      }
      input.pointer_moved(a, b);
      if (verb == "click") {
        input.button_down(platform::kMouseLeft);
        input.button_up(platform::kMouseLeft);
      }
    }
    return UpdateStartScreen(screen, input);
  }

  test::TempFolder folder;
  platform::ImageStore images;
  Game game;
  MenuPictures pictures;
  StartScreen screen;
  platform::Input input;
};

// With three maps the items are: 0..2 players (One as Blue, One as Red, Two), 3..4 armies (Random, Matched),
// 5..6 the computer (Easy, Normal), 7..8 the view (Whole field, Follow pointer), 9..11 maps, 12 Start. The program
// opens with the focus on Start, One as Blue, Random, Normal, Follow pointer and the second map chosen.
TEST_F(Screen, InputsAndOutcomes) {
  struct Case {
    std::vector<std::string> steps;  // one frame each
    StartOutcome last;               // the last frame's outcome
    int computer;
    bool matched;
    std::size_t map;
    int focus;
    TLevel level = TLevel::Normal;
    bool whole_field = false;
  };
  const std::vector<std::string> to_players(5, "Up");
  const auto then = [&](std::vector<std::string> steps, const std::vector<std::string>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
  };
  const Case cases[] = {
      {{}, StartOutcome::Stay, kRed, false, 1, 12},
      {{"Enter"}, StartOutcome::Start, kRed, false, 1, 12},
      {{"Space"}, StartOutcome::Start, kRed, false, 1, 12},
      {{"Escape"}, StartOutcome::Quit, kRed, false, 1, 12},
      {{"Tab"}, StartOutcome::Stay, kRed, false, 1, 0},  // round the end
      {{"Right"}, StartOutcome::Stay, kRed, false, 1, 0},
      {{"Left"}, StartOutcome::Stay, kRed, false, 1, 11},
      {{"Tab", "Tab", "Left"}, StartOutcome::Stay, kRed, false, 1, 0},
      // Up and Down go to the row above or below, onto its chosen item, and stop at the first and last rows.
      {{"Up"}, StartOutcome::Stay, kRed, false, 1, 10},
      {{"Up", "Up"}, StartOutcome::Stay, kRed, false, 1, 8},
      {{"Up", "Up", "Up"}, StartOutcome::Stay, kRed, false, 1, 6},
      {{"Up", "Up", "Up", "Up"}, StartOutcome::Stay, kRed, false, 1, 3},
      {then(to_players, {"Up"}), StartOutcome::Stay, kRed, false, 1, 0},
      {{"Down"}, StartOutcome::Stay, kRed, false, 1, 12},
      {{"Up", "Up", "Up", "Up", "Right", "Enter"}, StartOutcome::Stay, kRed, true, 1, 4},
      {{"Up", "Right", "Space"}, StartOutcome::Stay, kRed, false, 2, 11},
      {{"Up", "Up", "Up", "Left", "Enter"}, StartOutcome::Stay, kRed, false, 1, 5, TLevel::Easy},
      {{"Up", "Up", "Left", "Enter"}, StartOutcome::Stay, kRed, false, 1, 7, TLevel::Normal, true},
      {then(to_players, {"Right", "Enter"}), StartOutcome::Stay, kBlue, false, 1, 1},
      {then(to_players, {"Left"}), StartOutcome::Stay, kRed, false, 1, 12},  // round the start
      {then(to_players, {"Right", "Right", "Enter", "Down", "Down", "Down", "Down", "Down", "Enter"}),
       StartOutcome::Start, kNoSide, false, 1, 12},
      // The pointer: a click chooses what it is on; pointing moves the focus, resting does not hold it.
      {{"click 2"}, StartOutcome::Stay, kNoSide, false, 1, 2},
      {{"click 4"}, StartOutcome::Stay, kRed, true, 1, 4},
      {{"click 5"}, StartOutcome::Stay, kRed, false, 1, 5, TLevel::Easy},
      {{"click 7"}, StartOutcome::Stay, kRed, false, 1, 7, TLevel::Normal, true},
      {{"click 9"}, StartOutcome::Stay, kRed, false, 0, 9},
      {{"click 12"}, StartOutcome::Start, kRed, false, 1, 12},
      {{"point 1", "Enter"}, StartOutcome::Stay, kBlue, false, 1, 1},
      {{"point 4", "Left", "Enter"}, StartOutcome::Stay, kRed, false, 1, 3},
      {{"click 600 390"}, StartOutcome::Stay, kRed, false, 1, 12},  // on nothing
      {{"click 1", "Escape"}, StartOutcome::Quit, kBlue, false, 1, 1},
  };
  for (const Case& c : cases) {
    std::string name;
    for (const std::string& step : c.steps) name += step + "; ";
    SCOPED_TRACE(name);
    Open(3);
    StartOutcome last = StartOutcome::Stay;
    for (const std::string& step : c.steps) last = Frame(step);
    if (c.steps.empty()) last = Frame("");
    EXPECT_EQ(last, c.last);
    EXPECT_EQ(screen.choices.computer, c.computer);
    EXPECT_EQ(screen.choices.matched, c.matched);
    EXPECT_EQ(screen.choices.map, c.map);
    EXPECT_EQ(screen.focus, c.focus);
    EXPECT_EQ(screen.choices.level, c.level);
    EXPECT_EQ(screen.choices.whole_field, c.whole_field);
  }
}

// More maps than cards: the strip follows the focus; a card out of it cannot be clicked.
TEST_F(Screen, TheMapStripFollowsTheFocusAndHidesTheRest) {
  Open(8);  // items: 9..16 maps, 17 Start
  ASSERT_EQ(StartItemIndex(screen), 17);
  EXPECT_EQ(screen.first_map, 0);
  auto shown = [&] {
    std::vector<int> maps;
    for (const StartItem& item : StartItems(screen))
      if (item.kind == ItemKind::Map && item.w > 0) maps.push_back(item.value);
    return maps;
  };
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3, 4}));
  Frame("Left");  // onto the last map
  EXPECT_EQ(screen.focus, 16);
  EXPECT_EQ(shown(), (std::vector<int>{3, 4, 5, 6, 7}));
  Frame("Tab");  // Start: the strip stays
  Frame("Tab");
  for (int i = 0; i < 9; ++i) Frame("Tab");  // onto the first map
  EXPECT_EQ(screen.focus, 9);
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3, 4}));
  const StartItem hidden = StartItems(screen)[16];
  EXPECT_EQ(hidden.w, 0);
  Frame("click " + std::to_string(static_cast<int>(hidden.x) + 4) + " " +
        std::to_string(static_cast<int>(hidden.y) + 4));
  EXPECT_EQ(screen.choices.map, 1u) << "nothing there to click";

  // A map chosen far along the list opens in view.
  std::vector<MapFile> maps;
  for (const MapChoice& m : screen.maps) maps.push_back(m.file);
  screen = OpenStartScreen(images, maps, maps[7].path(), BattleChoices{kNoSide}, game.Pictures);
  EXPECT_EQ(screen.choices.map, 7u);
  EXPECT_EQ(shown(), (std::vector<int>{3, 4, 5, 6, 7}));
  EXPECT_EQ(screen.choices.computer, kNoSide);
}

// Presses that arrive within one frame each count: the focus moves once per press, as the player pressed.
TEST_F(Screen, EachPressMovesTheFocusEvenWithinOneFrame) {
  const struct {
    std::string step;
    int focus;
  } cases[] = {
      {"Left*20", 5},    // from Start (12), twenty back round the thirteen items
      {"Tab*3", 2},      // round the end onto the third player's choice
      {"Right*13", 12},  // once round
      {"Up*2", 8},       // two rows up: the views' chosen plate
      {"Up*9", 0},       // stops at the top row
      {"PageUp*2", 9},   // no further than the first map
  };
  for (const auto& c : cases) {
    Open(3);
    Frame(c.step);
    EXPECT_EQ(screen.focus, c.focus) << c.step;
  }
}

// With more maps than cards, the wheel and the markers beside the strip scroll it without moving the focus, a
// click on its last card brings the next into view, and pointing along the cards leaves the strip where it is.
TEST_F(Screen, TheWheelAndTheMarkersScrollTheStrip) {
  Open(8);  // items: 9..16 maps, 17 Start; the strip holds maps 0..4
  auto markers = [&] {
    std::vector<int> steps;
    for (const StripMarker& m : StripMarkers(screen)) steps.push_back(m.step);
    return steps;
  };
  auto click_marker = [&](int step) {
    for (const StripMarker& m : StripMarkers(screen))
      if (m.step == step)
        Frame("click " + std::to_string(static_cast<int>(m.x + m.w / 2)) + " " +
              std::to_string(static_cast<int>(StartItems(screen)[MapItemIndex(0)].y) + 30));
  };
  EXPECT_EQ(markers(), std::vector<int>{kMapCardsShown}) << "only more maps on";
  click_marker(kMapCardsShown);
  EXPECT_EQ(screen.first_map, 3) << "a strip's worth on, as far as the last map";
  EXPECT_EQ(markers(), std::vector<int>{-kMapCardsShown});
  click_marker(-kMapCardsShown);
  EXPECT_EQ(screen.first_map, 0);
  EXPECT_EQ(screen.focus, 17) << "the markers move no focus";
  EXPECT_EQ(screen.choices.map, 1u);

  Frame("wheel 2");
  EXPECT_EQ(screen.first_map, 2);
  Frame("wheel -1");
  EXPECT_EQ(screen.first_map, 1);
  Frame("wheel 100");
  EXPECT_EQ(screen.first_map, 3);
  Frame("wheel -100");
  EXPECT_EQ(screen.first_map, 0);

  for (int map = 0; map <= 4; ++map) Frame("point " + std::to_string(MapItemIndex(map)));
  EXPECT_EQ(screen.focus, MapItemIndex(4));
  EXPECT_EQ(screen.first_map, 0) << "pointing along the cards moves nothing under the pointer";
  Frame("click " + std::to_string(MapItemIndex(4)));  // the last card shown
  EXPECT_EQ(screen.choices.map, 4u);
  EXPECT_EQ(screen.first_map, 1) << "map 5 comes into view";
}

// Home, End, Page Up and Page Down move along the maps, and the strip follows; so do the arrows.
TEST_F(Screen, TheMapKeysMoveAlongTheMaps) {
  const struct {
    std::vector<std::string> steps;
    int map_in_focus;  // the map the focus is on
    int first_map;
  } cases[] = {
      {{"End"}, 19, 15},
      {{"Home"}, 0, 0},
      {{"PageDown"}, 6, 3},  // from the chosen map, 1
      {{"PageDown*2"}, 11, 8},
      {{"End", "PageUp"}, 14, 13},
      {{"End", "Home", "Right*5"}, 5, 2},
      {{"Home", "Enter", "Left"}, -1, 0},  // onto the views' last plate; the strip stays
  };
  for (const auto& c : cases) {
    Open(20);  // items: 9..28 maps, 29 Start
    for (const std::string& step : c.steps) Frame(step);
    const StartItem focused = StartItems(screen)[static_cast<std::size_t>(screen.focus)];
    EXPECT_EQ(focused.kind == ItemKind::Map ? focused.value : -1, c.map_in_focus) << c.steps.front();
    EXPECT_EQ(screen.first_map, c.first_map) << c.steps.front();
    EXPECT_GT(focused.w, focused.kind == ItemKind::Map ? 0 : -1) << "the map in focus is in view";
  }
}

// Every one of five thousand maps can be reached with the keys alone, and with the mouse alone.
TEST_F(Screen, EveryOneOfFiveThousandMapsIsReachedByKeysOrByMouse) {
  std::vector<std::string> names;
  for (int i = 0; i < 5000; ++i) names.push_back(std::to_string(10000 + i) + ".map");
  Open(names);
  const std::size_t last = names.size() - 1;
  Frame("End");
  Frame("Enter");
  EXPECT_EQ(screen.choices.map, last) << "by the keys";

  screen.choices.map = 0;
  Frame("wheel -5000");
  for (int clicks = 0; !StripMarkers(screen).empty() && StripMarkers(screen).back().step > 0; ++clicks) {
    ASSERT_LT(clicks, 1000);
    const StripMarker on = StripMarkers(screen).back();
    const float strip_y = StartItems(screen)[static_cast<std::size_t>(MapItemIndex(0))].y;
    Frame("click " + std::to_string(static_cast<int>(on.x + on.w / 2)) + " " +
          std::to_string(static_cast<int>(strip_y) + 30));
  }
  Frame("click " + std::to_string(MapItemIndex(static_cast<int>(last))));
  EXPECT_EQ(screen.choices.map, last) << "by the markers";
}

// A map named on the command line that the folders do not list is offered too, chosen, by its own path.
TEST_F(Screen, AMapFromElsewhereIsOfferedAndChosen) {
  Open(2);
  const std::string elsewhere = folder.write("other/far.map", test::MapBytes({}));
  std::vector<MapFile> maps;
  for (const MapChoice& m : screen.maps) maps.push_back(m.file);
  screen = OpenStartScreen(images, maps, elsewhere, BattleChoices{}, game.Pictures);
  ASSERT_EQ(screen.maps.size(), 3u);
  EXPECT_EQ(screen.choices.map, 2u);
  EXPECT_EQ(screen.maps[2].file.path(), elsewhere);
  EXPECT_EQ(screen.maps[2].file.name, "far.map");
}

TEST(MapThumbnail, OneBlockATileLandInGrassWaterAsTheFieldShowsIt) {
  platform::ImageStore images;
  const platform::Image grass = images.add({support::PlainPicture(8, 8, Rgb{40, 160, 40})}, false);
  const platform::Image water = images.add(support::PlainFrames(2, 4, 4, Rgb{40, 60, 240}), false);
  const ThumbnailColours colours = ColoursOf(images, grass, water);
  EXPECT_EQ(colours.land, (Rgb{40, 160, 40}));
  EXPECT_EQ(colours.water, (Rgb{40, 120, 120})) << "the water at its alpha over the grass";
  Game game;
  game.Terrain[3][2] = 1;
  const platform::Pixels picture = MapThumbnail(game.Terrain, colours);
  ASSERT_EQ(picture.width, kColumns * kThumbnailTile);
  ASSERT_EQ(picture.height, kRows * kThumbnailTile);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const bool water_tile = x / kThumbnailTile == 3 && y / kThumbnailTile == 2;
      const Rgb expected = water_tile ? colours.water : colours.land;
      const std::uint8_t* p = picture.at(x, y);
      ASSERT_EQ((Rgb{p[0], p[1], p[2]}), expected) << x << "," << y;
      ASSERT_EQ(p[3], 255);
    }
}

// --- The frame ---

std::vector<DrawCommand> OfImage(const platform::DrawList& list, platform::Image image) {
  std::vector<DrawCommand> found;
  for (const DrawCommand& c : list.commands())
    if (c.image == image.id) found.push_back(c);
  return found;
}

TEST_F(Screen, TheFrameShowsGrassTitlePlatesCardsAndTheCard) {
  Open(3);
  platform::DrawList list(images, kWindowWidth, kWindowHeight);
  DrawStartScreen(screen, game.Pictures, pictures, list);
  const auto& cmds = list.commands();
  ASSERT_FALSE(cmds.empty());
  EXPECT_EQ(cmds.front().kind, DrawKind::Tile) << "grass under everything";
  EXPECT_EQ(cmds.front().image, game.Pictures.GrassImage.id);

  const auto title = OfImage(list, pictures.Title);
  ASSERT_EQ(title.size(), 1u);
  EXPECT_EQ(title[0].x, (kWindowWidth - 200) / 2);

  // Every plate in its place and look: the chosen ones gold, the focused one (Start) pointed, the rest plain;
  // each row's heading names its choice.
  const std::vector<StartItem> items = StartItems(screen);
  const auto plates = OfImage(list, pictures.Plates);
  ASSERT_EQ(plates.size(), 10u);
  const int looks[] = {kPlateChosen, kPlatePlain,  kPlatePlain, kPlateChosen, kPlatePlain,
                       kPlatePlain,  kPlateChosen, kPlatePlain, kPlateChosen, kPlatePointed};
  const int plate_items[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12};
  EXPECT_TRUE(test::HasText(list, "Computer: normal"));
  EXPECT_TRUE(test::HasText(list, "View: follow the pointer"));
  for (std::size_t i = 0; i < plates.size(); ++i) {
    const StartItem& item = items[static_cast<std::size_t>(plate_items[i])];
    EXPECT_EQ(plates[i].frame, looks[i]) << i;
    EXPECT_EQ(plates[i].x, item.x) << i;
    EXPECT_EQ(plates[i].y, item.y) << i;
    EXPECT_TRUE(test::HasText(list, std::string(item.text))) << item.text;
  }
  // Each map's thumbnail on its card, its name under it; the chosen map's full name above the strip.
  for (std::size_t m = 0; m < 3; ++m) {
    const auto thumbnail = OfImage(list, screen.maps[m].thumbnail);
    ASSERT_EQ(thumbnail.size(), 1u);
    const StartItem& card = items[static_cast<std::size_t>(MapItemIndex(static_cast<int>(m)))];
    EXPECT_GE(thumbnail[0].x, card.x);
    EXPECT_LE(thumbnail[0].x + thumbnail[0].w, card.x + card.w);
    EXPECT_GE(thumbnail[0].y, card.y);
    EXPECT_TRUE(test::HasText(list, "m" + std::to_string(m)));
  }
  EXPECT_TRUE(test::HasText(list, "Map: m1.map"));
  // The card: the controls and the kind cycle beside the units' own pictures.
  for (const char* line : {"Spearmen beat riders", "Riders beat archers", "Archers beat spearmen",
                           "Space: end the turn", "Right click: strike", "Escape: leave battle"})
    EXPECT_TRUE(test::HasText(list, line)) << line;
  const auto units = OfImage(list, game.Pictures.UnitImage);
  ASSERT_EQ(units.size(), 3u);
  for (int kind = 0; kind < 3; ++kind) EXPECT_EQ(units[static_cast<std::size_t>(kind)].frame, kind);
  EXPECT_EQ(list.colour(), (Rgb{255, 255, 255}));
  EXPECT_EQ(list.alpha(), 1);
}

// Why a Start began no battle, in lines under Start that fit the window.
TEST_F(Screen, AMessageIsWrappedIntoLinesThatFit) {
  Open(1);
  screen.message =
      "maps/test.map: the right half (columns 16..31) has only 4 land tiles, but each army needs 5 of them";
  platform::DrawList list(images, kWindowWidth, kWindowHeight);
  DrawStartScreen(screen, game.Pictures, pictures, list);
  // The message's lines lie below Start and the keys' line beside it, in the window.
  const float below = StartItems(screen).back().y + kPlateHeight;
  std::string joined;
  int lines = 0;
  for (const DrawCommand& c : list.commands()) {
    const std::string text(list.text(c));
    if (c.kind != DrawKind::Text || c.colour == Rgb{0, 0, 0} || c.y < below) continue;
    EXPECT_LE(c.x + c.w, kWindowWidth - 8) << text;
    EXPECT_LE(c.y + c.h, kWindowHeight) << text;
    joined += (joined.empty() ? "" : " ") + text;
    ++lines;
  }
  EXPECT_EQ(joined, screen.message);
  EXPECT_EQ(lines, 2);
}

// A map's name is shown so that no name looks empty or like another, and nothing in it acts on the screen: the
// characters the font lacks as stand-ins, one for each, and control characters as escapes.
TEST_F(Screen, MapNamesShowEveryCharacterVisibly) {
  Open({"\xd0\xba\xd0\xb0\xd1\x80\xd1\x82\xd0\xb0.map", "\xd0\xbc\xd0\xb0\xd0\xbf\xd0\xb0.map", "\x1b[2J\n.map"});
  platform::DrawList list(images, kWindowWidth, kWindowHeight);
  DrawStartScreen(screen, game.Pictures, pictures, list);
  EXPECT_TRUE(test::HasText(list, "\xd0\xba\xd0\xb0\xd1\x80\xd1\x82\xd0\xb0"));
  EXPECT_TRUE(test::HasText(list, "\xd0\xbc\xd0\xb0\xd0\xbf\xd0\xb0"));
  EXPECT_TRUE(test::HasText(list, "\\e[2J\\n"));
  EXPECT_TRUE(test::HasText(list, "Map: \xd0\xbc\xd0\xb0\xd0\xbf\xd0\xb0.map"));
  EXPECT_EQ(platform::text_width("\xd0\xbc\xd0\xb0\xd0\xbf\xd0\xb0"), 4 * platform::kGlyphWidth);
  for (const DrawCommand& c : list.commands())
    if (c.kind == DrawKind::Text) {
      EXPECT_EQ(list.text(c).find('\x1b'), std::string_view::npos);
    }
}

// With online play, "Play a friend online" and "Join with a code" follow Start in its row, and on the desktop the
// relay's address: a code and an address are typed in a box of their own, checked before the screen says what
// was chosen.
TEST_F(Screen, OnlinePlaysItemsHostJoinByACodeAndTakeANewRelay) {
  Open(3);
  screen.online = true;
  screen.relay = "ws://127.0.0.1:8000/relay";
  const int start = StartItemIndex(screen);
  EXPECT_EQ(ItemIndex(screen, ItemKind::Online), start + 1);
  EXPECT_EQ(ItemIndex(screen, ItemKind::Join), start + 2);
  EXPECT_EQ(ItemIndex(screen, ItemKind::Relay), start + 3);
  Frame("Tab");
  EXPECT_EQ(screen.focus, start + 1) << "Tab walks on from Start";
  EXPECT_EQ(Frame("Enter"), StartOutcome::Host);

  // A friend's code, as a player types it; a wrong one is refused in its box, which stays.
  EXPECT_EQ(Frame("click " + std::to_string(start + 2)), StartOutcome::Stay);
  ASSERT_TRUE(screen.entry);
  input.text_typed("abc2");
  EXPECT_EQ(Frame("Enter"), StartOutcome::Stay);
  EXPECT_EQ(screen.entry->problem, "a code is six letters and digits, without 0, O, 1, I or L");
  EXPECT_EQ(Frame("Space"), StartOutcome::Stay) << "Space is typed, it chooses nothing";
  input.text_typed(" 34");
  EXPECT_EQ(Frame("Enter"), StartOutcome::Join);
  EXPECT_EQ(screen.entered, "ABC234") << "the space and the case the player typed are read away";
  EXPECT_FALSE(screen.entry);

  // The relay's address, the one in use to begin with; a wrong one names its fault.
  EXPECT_EQ(Frame("click " + std::to_string(start + 3)), StartOutcome::Stay);
  ASSERT_TRUE(screen.entry);
  EXPECT_EQ(screen.entry->text, "ws://127.0.0.1:8000/relay");
  input.text_typed(std::string(25, '\b') + "http://example.org");
  EXPECT_EQ(Frame("Enter"), StartOutcome::Stay);
  EXPECT_NE(screen.entry->problem.find("http://example.org"), std::string::npos) << screen.entry->problem;
  input.text_typed(std::string(18, '\b') + "wss://games.example.org");
  EXPECT_EQ(Frame("Enter"), StartOutcome::Relay);
  EXPECT_EQ(screen.relay, "wss://games.example.org/relay");
  EXPECT_EQ(screen.entered, "wss://games.example.org/relay");

  // Escape closes a box and chooses nothing; it quits only from the screen itself.
  Frame("click " + std::to_string(start + 2));
  EXPECT_EQ(Frame("Escape"), StartOutcome::Stay);
  EXPECT_FALSE(screen.entry);
  EXPECT_EQ(Frame("Escape"), StartOutcome::Quit);
}

// Drawn, the online items are two plates named as the player reads them, and the address without the relay's
// usual path; in a page, which uses its site's relay, no address shows.
TEST_F(Screen, TheOnlineItemsAreDrawnAndAPageShowsNoAddress) {
  Open(3);
  screen.online = true;
  screen.relay = "ws://127.0.0.1:8000/relay";
  platform::DrawList list{images, kWindowWidth, kWindowHeight};
  DrawStartScreen(screen, game.Pictures, pictures, list);
  for (const char* text : {"Play a friend online", "Join with a code", "Relay: ws://127.0.0.1:8000"})
    EXPECT_TRUE(test::HasText(list, text)) << text;
  screen.relay.clear();
  EXPECT_EQ(ItemIndex(screen, ItemKind::Relay), -1);
  list.begin_frame();
  DrawStartScreen(screen, game.Pictures, pictures, list);
  EXPECT_FALSE(test::HasText(list, "Relay: ws://127.0.0.1:8000"));
}

}  // namespace
}  // namespace brindlemark
