// brindlemark by touch: a table of touch sequences against the orders a battle takes from them and the view they
// leave; a session played from the start screen by taps alone; and the touch controls, which show only while the
// player plays by touch.
#include "brindlemark/touch_play.h"

#include <gtest/gtest.h>

#include "brindlemark/session.h"
#include "support.h"

namespace brindlemark {
namespace {

using platform::TouchEvent;
using Kind = TouchEvent::Kind;
using Script = std::vector<std::vector<TouchEvent>>;

constexpr int kHold = platform::TouchGestures::kHoldFrames;

TouchEvent Down(int x, int y, std::int64_t finger = 1) { return {Kind::Down, finger, x, y}; }
TouchEvent Move(int x, int y, std::int64_t finger = 1) { return {Kind::Move, finger, x, y}; }
TouchEvent Up(int x, int y, std::int64_t finger = 1) { return {Kind::Up, finger, x, y}; }

void Feed(platform::Input& input, const std::vector<TouchEvent>& events) {
  for (const TouchEvent& e : events) {
    if (e.kind == Kind::Down) input.finger_down(e.finger, e.x, e.y);
    if (e.kind == Kind::Move) input.finger_moved(e.finger, e.x, e.y);
    if (e.kind == Kind::Up) input.finger_up(e.finger, e.x, e.y);
  }
}

// The middle of tile (x, y) with the battlefield's corner at the view's.
int Mid(int tile) { return tile * kTileSize + kTileSize / 2; }

struct OrdersCase {
  std::string name;
  Script frames;
  bool whole_field = false;
  int order_frame = -1;  // the one frame that gives orders, if any
  TOrders orders;
  int scroll_x = 0;  // the view's corner after the sequence
  int scroll_y = 0;
};

TOrders Select(int x, int y) { return ClickOn(x, y, false); }
TOrders Strike(int x, int y) { return ClickOn(x, y, true); }
TOrders EndTurnOrder() {
  TOrders orders;
  orders.EndTurn = true;
  return orders;
}

TEST(TouchOrders, ATableOfTouchSequences) {
  const BattleLook follow{};
  const PlateBox end = TouchPlateBox(follow, TouchPlate::EndTurn);
  const int end_x = static_cast<int>(end.x + end.w / 2), end_y = static_cast<int>(end.y + end.h / 2);
  Script held{{Down(Mid(2), Mid(1))}};
  held.resize(kHold + 3);
  held.push_back({Up(Mid(2), Mid(1))});
  Script wandered{{Down(Mid(2), Mid(1))}};
  wandered.resize(10);
  wandered.push_back({Move(Mid(2) + 40, Mid(1))});
  wandered.resize(kHold + 20);
  wandered.push_back({Up(Mid(2) + 40, Mid(1))});
  Script two{{Down(Mid(1), Mid(1)), Down(Mid(2), Mid(1), 2)}};
  two.resize(kHold + 3);
  two.push_back({Up(Mid(1), Mid(1)), Up(Mid(2), Mid(1), 2)});
  const Script drag{{Down(300, 200)}, {Move(280, 200)}, {Move(250, 190)}, {Up(250, 190)}};
  const std::vector<OrdersCase> table = {
      {"a tap on a unit selects it", {{Down(Mid(1), Mid(1)), Up(Mid(1), Mid(1))}}, false, 0, Select(1, 1)},
      {"a tap on a tile names that tile", {{Down(Mid(3) + 9, Mid(2) - 9)}, {Up(Mid(3) + 9, Mid(2) - 9)}}, false, 1,
       Select(3, 2)},
      {"a hold on a unit strikes it, once, and its lift selects nothing", held, false, kHold - 1, Strike(2, 1)},
      {"a hold that moves away is no order", wandered, false, -1, {}},
      {"two fingers are no order", two, false, -1, {}},
      {"a touch that leaves the screen is no order", {{Down(630, Mid(1))}, {Move(660, Mid(1))}, {Up(700, Mid(1))}},
       false, -1, {}},
      {"a drag pans the view that follows, and orders nothing", drag, false, -1, {}, -50, -10},
      {"a drag leaves the whole field where it is", drag, true, -1, {}},
      {"a tap on the End turn plate ends the turn", {{Down(end_x, end_y), Up(end_x, end_y)}}, false, 0,
       EndTurnOrder()},
  };
  for (const OrdersCase& c : table) {
    SCOPED_TRACE(c.name);
    test::Table t;
    t.game.Look.WholeField = c.whole_field;
    test::Lay(t.game, {"....", ".sR.", "...."}, kBlue);
    t.game.Scroll = TPoint::Create(0, 0);
    TouchPlay touch;
    for (int f = 0; f < static_cast<int>(c.frames.size()); ++f) {
      Feed(t.input, c.frames[f]);
      ReadTouch(touch, t.input, &t.game);
      const TOrders orders = TakeOrders(t.game, t.input, &touch.frame);
      if (f == c.order_frame) {
        EXPECT_EQ(orders.EndTurn, c.orders.EndTurn);
        EXPECT_EQ(orders.Select, c.orders.Select);
        EXPECT_EQ(orders.Strike, c.orders.Strike);
        if (c.orders.Select || c.orders.Strike) {
          EXPECT_EQ(orders.X, c.orders.X);
          EXPECT_EQ(orders.Y, c.orders.Y);
        }
      } else {
        EXPECT_FALSE(orders.Given()) << "frame " << f;
      }
    }
    EXPECT_EQ(t.game.Scroll->X, c.scroll_x);
    EXPECT_EQ(t.game.Scroll->Y, c.scroll_y);
  }
}

// A finger that lands on the battlefield never moves the view there, as the pointer would.
TEST(TouchOrders, TheViewNeverJumpsToWhereAFingerLands) {
  test::Table t;
  test::Lay(t.game, {"....", ".sR.", "...."}, kBlue);
  t.game.Scroll = TPoint::Create(-100, 0);
  t.input.pointer_moved(639, 399);  // where a pointer would scroll the view to its far corner
  TouchPlay touch;
  Feed(t.input, {Down(600, 300), Up(600, 300)});
  ReadTouch(touch, t.input, &t.game);
  const TOrders orders = TakeOrders(t.game, t.input, &touch.frame);
  EXPECT_EQ(t.game.Scroll->X, -100);
  EXPECT_EQ(orders.X, (600 + 100) / kTileSize) << "the tile under the finger in the view as it stands";
}

class TouchSession : public ::testing::Test, protected test::SessionTable {
 protected:
  void SetUp() override { OpenOn({{"open.map", test::MapBytes({})}}); }
  void Frame() { ASSERT_TRUE(SessionFrame()); }
  void Tap(float x, float y) {
    input.finger_down(1, static_cast<int>(x), static_cast<int>(y));
    input.finger_up(1, static_cast<int>(x), static_cast<int>(y));
    Frame();
  }
  void TapTile(int x, int y) { Tap(static_cast<float>(Mid(x)), static_cast<float>(Mid(y))); }
  void TapPlate(TouchPlate plate) {
    const PlateBox box = TouchPlateBox(session.game.Look, plate);
    Tap(box.x + box.w / 2, box.y + box.h / 2);
  }
  StartItem Item(ItemKind kind, int value) {
    for (const StartItem& item : StartItems(session.start))
      if (item.kind == kind && item.value == value) return item;
    ADD_FAILURE() << "no such item";
    return {};
  }
  UnitRef FirstUnitOf(int team) {
    for (const auto& column : session.game.Units)
      for (const UnitRef& unit : column)
        if (unit && unit->Team == team) return unit;
    return nullptr;
  }
};

TEST_F(TouchSession, ABattleFromTheStartScreenByTapsAlone) {
  session.start.choices.whole_field = false;
  Frame();
  EXPECT_TRUE(test::HasText(list, "Enter: choose   Escape: quit"));
  Tap(2, 398);  // a tap on nothing: the player now plays by touch
  EXPECT_TRUE(session.start.choices.whole_field) << "a touch battle shows the whole field";
  EXPECT_TRUE(test::HasText(list, "Tap: choose"));
  EXPECT_FALSE(test::HasText(list, "Enter: choose   Escape: quit"));
  EXPECT_TRUE(test::HasText(list, "Hold a unit: strike"));
  const StartItem start = Item(ItemKind::Start, 0);
  Tap(start.x + 4, start.y + 4);
  ASSERT_EQ(session.stage, Stage::Battle);
  EXPECT_FALSE(session.game.Selected) << "the tap that chose Start is spent there";
  EXPECT_TRUE(session.game.Look.WholeField);
  EXPECT_TRUE(test::HasText(list, "End turn"));
  EXPECT_TRUE(test::HasText(list, "Menu"));

  // Select a unit, walk it to a lit tile.
  const UnitRef unit = FirstUnitOf(kBlue);
  ASSERT_TRUE(unit);
  TapTile(unit->Pos->X, unit->Pos->Y);
  EXPECT_EQ(session.game.Selected, unit);
  int to_x = -1, to_y = -1;
  for (int x = 0; x < kColumns && to_x < 0; ++x)
    for (int y = 0; y < kRows && to_x < 0; ++y)
      if (unit->Paths[x][y] && !session.game.Units[x][y]) to_x = x, to_y = y;
  ASSERT_GE(to_x, 0);
  TapTile(to_x, to_y);
  EXPECT_NE(unit->Moved, 0);

  // Menu asks; No (tapped) plays on.
  TapPlate(TouchPlate::Menu);
  ASSERT_EQ(session.stage, Stage::Leaving);
  const PlatePlace no = QuestionPlate(session.game.Look, 1);
  Tap(no.x + 4, no.y + 4);
  ASSERT_EQ(session.stage, Stage::Battle);

  TapPlate(TouchPlate::EndTurn);
  EXPECT_EQ(session.game.Turn, kRed);

  // The mouse, moved by hand, takes over: the touch controls go.
  input.mouse_moved_by_hand();
  Frame();
  EXPECT_FALSE(test::HasText(list, "End turn"));
}

// The box for a friend's code waits for keys a phone may not have: a tap outside it goes back, a click does not.
TEST_F(TouchSession, ATapOutsideTheCodesBoxGoesBack) {
  session.start.online = true;
  const StartItem join = Item(ItemKind::Join, 0);
  input.pointer_moved(static_cast<int>(join.x) + 4, static_cast<int>(join.y) + 4);
  input.button_down(platform::kMouseLeft);
  input.button_up(platform::kMouseLeft);
  Frame();
  ASSERT_TRUE(session.start.entry);
  input.pointer_moved(4, 4);
  input.button_down(platform::kMouseLeft);
  input.button_up(platform::kMouseLeft);
  Frame();
  EXPECT_TRUE(session.start.entry) << "the mouse's click outside leaves it open, as it always did";
  Tap(4, 4);
  EXPECT_FALSE(session.start.entry);
  EXPECT_EQ(session.stage, Stage::Start);
}

// The units a selected unit can strike wear a rim, since a finger cannot hover to find them; a held finger's ring
// fills; neither without touch.
TEST_F(TouchSession, StrikeMarksAndTheHoldRingShowOnlyByTouch) {
  session.start.choices.computer = kNoSide;
  Game& game = session.game;
  input.key_down(platform::kKeyEnter, false);
  Frame();
  ASSERT_EQ(session.stage, Stage::Battle);
  // A Blue and a Red unit side by side, Blue's selected.
  for (auto& column : game.Units)
    for (UnitRef& unit : column) unit = nullptr;
  game.Terrain = {};
  const UnitRef blue = test::Put(game, kBlue, test::kSpearmen, 4, 4);
  test::Put(game, kRed, test::kRiders, 5, 4);
  CalcPaths(game);
  game.Selected = blue;
  const auto rims_at = [&](float x, float y) {
    int n = 0;
    for (const platform::DrawCommand& c : list.commands())
      n += c.kind == platform::DrawKind::Rect && c.colour == kMenuWarning && c.x == x && c.y == y;
    return n;
  };
  Frame();
  EXPECT_EQ(rims_at(5 * kTileSize, 4 * kTileSize), 0) << "no marks for the mouse";
  input.finger_down(1, Mid(5), Mid(4));
  for (int f = 0; f < kHold / 2; ++f) Frame();
  EXPECT_GT(rims_at(5 * kTileSize, 4 * kTileSize), 0);
  EXPECT_EQ(rims_at(3 * kTileSize, 4 * kTileSize), 0) << "no unit there";
  int lit = 0;
  for (const platform::DrawCommand& c : list.commands()) lit += c.kind == platform::DrawKind::Rect && c.w == 4 &&
                                                               c.colour == kMenuWhite;
  EXPECT_GT(lit, 0) << "the ring fills as the finger holds";
  const int health = game.Units[5][4]->Health;
  for (int f = kHold / 2; f < kHold + 2; ++f) Frame();
  ASSERT_TRUE(game.Units[5][4]);
  EXPECT_LT(game.Units[5][4]->Health, health) << "the hold struck";
}

}  // namespace
}  // namespace brindlemark
