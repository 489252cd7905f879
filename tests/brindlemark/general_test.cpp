// The computer general through whole frames: its pace, the view on its turn and back on the pointer after,
// what its turn draws, and the person's clicks and Space spent without effect while it plays.
#include <gtest/gtest.h>

#include <algorithm>

#include "brindlemark/draw.h"
#include "brindlemark/game.h"
#include "brindlemark/general.h"
#include "support.h"

namespace brindlemark {
namespace {

using platform::DrawCommand;
using platform::kMouseLeft;
using platform::kMouseRight;
using test::Lay;
using test::ReachCount;

// The computer's spearmen at (1, 2) can walk three tiles and finish the person's rider (20 health) at (5, 2);
// the person's spearmen stand beside them at (1, 1).
const std::vector<std::string> kKillInReach = {"~~~~~~~~",  //
                                               "~S.....~",  //
                                               "~s...R.~",  //
                                               "~......~",  //
                                               "~~~~~~~~"};

// A table where the computer plays `computer` on kKillInReach laid out from (left, top), its turn begun: the
// person on the other side has pressed Space if need be.
void SetUpKill(test::Table& t, int computer, int left = 0, int top = 0) {
  Lay(t.game, kKillInReach, computer, left, top);
  t.game.Units[left + 5][top + 2]->Health = 20;
  EnableComputer(t.game, computer);
  if (computer == kRed) {
    t.Space();
    t.Frame();
  }
  ASSERT_TRUE(ComputerOnTurn(t.game));
}

// What changed in one frame of the computer's turn.
enum class Event { Select, Walk, Strike, EndTurn };

class Pace : public ::testing::TestWithParam<int> {};

TEST_P(Pace, ActionsTwentyFramesApartAndNoneWhileAUnitWalks) {
  test::Table t;
  SetUpKill(t, GetParam());
  const UnitRef spearmen = t.game.Units[1][2];
  const UnitRef rider = t.game.Units[5][2];
  std::vector<std::pair<int, Event>> events;
  for (int frame = 1; frame <= 200 && ComputerOnTurn(t.game); ++frame) {
    const UnitRef selected = t.game.Selected;
    const int x = spearmen->Pos->X;
    const int health = rider->Health;
    const bool at_rest = spearmen->SPos->X == kTileSize * spearmen->Pos->X;
    t.Frame();
    if (t.game.Selected && t.game.Selected != selected) events.emplace_back(frame, Event::Select);
    if (spearmen->Pos->X != x) events.emplace_back(frame, Event::Walk);
    if (rider->Health != health) {
      events.emplace_back(frame, Event::Strike);
      EXPECT_TRUE(at_rest) << "struck before the walk had ended";
    }
    if (!ComputerOnTurn(t.game)) events.emplace_back(frame, Event::EndTurn);
  }
  // A walk of three tiles takes 25 frames, from the frame of the click (40) to the frame of arrival (64).
  const std::vector<std::pair<int, Event>> expected = {
      {20, Event::Select}, {40, Event::Walk}, {65, Event::Strike}, {85, Event::EndTurn}};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(t.game.Units[5][2], nullptr);
  EXPECT_EQ(t.game.Units[4][2], spearmen);
}

INSTANTIATE_TEST_SUITE_P(General, Pace, ::testing::Values(kBlue, kRed),
                         [](const auto& side) { return side.param == kBlue ? "AsBlue" : "AsRed"; });

TEST(General, PlaysItsSideToVictoryAndThenStops) {
  test::Table t;
  Lay(t.game, {"~~~~~~", "~s.R.~", "~~~~~~"}, kRed);
  t.game.Units[3][1]->Health = 10;
  EnableComputer(t.game, kRed);
  t.Space();
  for (int frame = 0; frame < 200; ++frame) t.Frame();
  EXPECT_EQ(t.game.Turn, kRedWins);
  EXPECT_FALSE(ComputerOnTurn(t.game));
}

// Its patience with a standoff: a turn that begins with every unit's health as the turn before counts as quiet;
// any strike in between starts the count again.
TEST(General, CountsQuietTurnsAndStartsAgainAfterAStrike) {
  test::Table t;
  Lay(t.game, {"~~~~~~~~~~~~~~~~~~~~~~~~", "~S.....................r~", "~~~~~~~~~~~~~~~~~~~~~~~~"}, kRed);
  EnableComputer(t.game, kRed);
  auto computer_turn = [&t] {
    t.Space();
    t.Frame();
    for (int frame = 0; frame < 2000 && ComputerOnTurn(t.game); ++frame) t.Frame();
    ASSERT_FALSE(ComputerOnTurn(t.game));
  };
  std::vector<int> counts;
  for (int turn = 0; turn < 3; ++turn) {
    computer_turn();
    counts.push_back(t.game.General.QuietTurns);
  }
  EXPECT_EQ(counts, (std::vector<int>{0, 1, 2}));
  t.game.Units[1][1]->Health -= 30;  // as a strike would leave it
  computer_turn();
  EXPECT_EQ(t.game.General.QuietTurns, 0);
  computer_turn();
  EXPECT_EQ(t.game.General.QuietTurns, 1);
}

TEST(General, NeverStrikesItsOwnSide) {
  // Friends all around, wounded; two enemies beside the crowd.
  test::Table t;
  Lay(t.game, {"~~~~~~~~", "~.s.S..~", "~srs...~", "~.s.A..~", "~~~~~~~~"}, kRed);
  std::vector<UnitRef> own;
  for (const auto& [x, y] : {std::pair{2, 1}, std::pair{1, 2}, std::pair{2, 2}, std::pair{3, 2}, std::pair{2, 3}}) {
    t.game.Units[x][y]->Health = 5;
    own.push_back(t.game.Units[x][y]);
  }
  EnableComputer(t.game, kRed);
  t.Space();
  t.Frame();
  for (int frame = 0; frame < 1000 && t.game.Turn == kRed; ++frame) t.Frame();
  ASSERT_EQ(t.game.Turn, kBlue) << "the turn never came back";
  for (const UnitRef& unit : own) EXPECT_EQ(unit->Health, 5);
}

// --- The person's input on the computer's turn ---

// Clicks of both buttons and Space on every frame, the pointer on the units of both sides and on the tiles
// the computer's unit walks to.
void Pester(test::Table& t, int frame) {
  const std::pair<int, int> tiles[] = {{1, 1}, {1, 2}, {4, 2}, {5, 2}, {2, 2}, {3, 3}};
  const auto& [x, y] = tiles[frame % 6];
  t.PointAt(x, y);
  t.Click(frame % 2 ? kMouseLeft : kMouseRight);
  t.Space();
}

TEST(General, ThePersonsClicksAndSpaceOnTheComputersTurnChangeNothing) {
  test::Table quiet;
  test::Table pestered;
  SetUpKill(quiet, kRed);
  SetUpKill(pestered, kRed);
  int frame = 0;
  for (; frame < 300 && ComputerOnTurn(quiet.game); ++frame) {
    ASSERT_TRUE(ComputerOnTurn(pestered.game)) << "frame " << frame;
    Pester(pestered, frame);
    quiet.Frame();
    pestered.Frame();
    for (int x = 0; x < 8; ++x) {
      for (int y = 0; y < 5; ++y) {
        const UnitRef& a = quiet.game.Units[x][y];
        const UnitRef& b = pestered.game.Units[x][y];
        ASSERT_EQ(a == nullptr, b == nullptr) << x << "," << y << " in frame " << frame;
        if (a) {
          ASSERT_EQ(a->Health, b->Health) << x << "," << y << " in frame " << frame;
        }
      }
    }
    ASSERT_EQ(quiet.game.Selected == nullptr, pestered.game.Selected == nullptr) << "frame " << frame;
  }
  ASSERT_EQ(pestered.game.Turn, kBlue);
  // Nothing the person pressed while the computer played is left over for the person's turn.
  pestered.Frame();
  EXPECT_EQ(pestered.game.Turn, kBlue);
  EXPECT_EQ(pestered.game.Selected, nullptr);
  // And the person plays again: a click selects.
  pestered.PointAt(1, 1);
  pestered.Click(kMouseLeft);
  pestered.Frame();
  EXPECT_EQ(pestered.game.Selected, pestered.game.Units[1][1]);
}

// --- The view ---

struct ViewCase {
  int left, top;           // where kKillInReach is laid; the computer's spearmen stand at (left + 1, top + 2)
  int scroll_x, scroll_y;  // the view on them once selected
};

class View : public ::testing::TestWithParam<ViewCase> {};

TEST_P(View, CentresOnTheActingUnitClampedAndFollowsItsWalk) {
  const ViewCase& c = GetParam();
  test::Table t;
  t.input.pointer_moved(639, 0);  // the person's view: the top right corner
  SetUpKill(t, kRed, c.left, c.top);
  const UnitRef spearmen = t.game.Units[c.left + 1][c.top + 2];
  // Until the computer's first action the view stays where the person left it.
  for (int frame = 1; frame < 20; ++frame) {
    t.Frame();
    EXPECT_EQ(t.game.Scroll->X, -384);
    EXPECT_EQ(t.game.Scroll->Y, 0);
  }
  t.Frame();
  ASSERT_EQ(t.game.Selected, spearmen);
  EXPECT_EQ(t.game.Scroll->X, c.scroll_x);
  EXPECT_EQ(t.game.Scroll->Y, c.scroll_y);
  // The walk to the right: the view keeps the walking unit in the middle, within the clamps. The camera
  // comes first in a frame, so it centres on where the unit stood before the frame's step.
  while (spearmen->Pos->X == c.left + 1) t.Frame();
  while (spearmen->Path || spearmen->Node) {
    const int centred = kWindowWidth / 2 - (spearmen->SPos->X + kTileSize / 2);
    t.Frame();
    EXPECT_EQ(t.game.Scroll->X, std::clamp(centred, -384, 0));
    EXPECT_EQ(t.game.Scroll->Y, c.scroll_y);
  }
}

INSTANTIATE_TEST_SUITE_P(General, View,
                         ::testing::Values(ViewCase{0, 0, 0, 0},            // (1, 2): the top-left clamps
                                           ViewCase{14, 7, -176, -104},     // (15, 9): 320 - 496 and 200 - 304
                                           ViewCase{24, 15, -384, -240}));  // (25, 17): the bottom-right clamps

TEST(General, TheViewFollowsThePointerAgainOnThePersonsTurn) {
  test::Table t;
  t.input.pointer_moved(300, 187);
  SetUpKill(t, kRed, 14, 7);
  while (ComputerOnTurn(t.game)) t.Frame();
  t.Frame();
  EXPECT_EQ(t.game.Scroll->X, -160);
  EXPECT_EQ(t.game.Scroll->Y, -99);
  EXPECT_EQ(t.game.Cursor->X, 14);
  EXPECT_EQ(t.game.Cursor->Y, 8);
  t.input.pointer_moved(0, 0);
  t.Frame();
  EXPECT_EQ(t.game.Scroll->X, 0);
  EXPECT_EQ(t.game.Scroll->Y, 0);
}

// When the computer's strike wins, the view stays on that strike wherever the pointer goes; when the person
// wins, the view follows the pointer as in a game of two.
TEST(General, AfterTheComputersWinningStrikeTheViewStaysOnIt) {
  struct Case {
    int computer;  // the side it plays; Red's spearmen at (15, 9) can reach and finish Blue's rider
    int won;
    bool stays;
  };
  const Case cases[] = {{kRed, kRedWins, true}, {kBlue, kRedWins, false}};
  for (const Case& c : cases) {
    test::Table t;
    t.input.pointer_moved(639, 0);
    Lay(t.game, kKillInReach, kRed, 14, 7);
    t.game.Units[19][9]->Health = 20;
    t.game.Units[15][8]->Health = 0;  // Blue's spearmen: gone, so the rider is Blue's last
    t.game.Units[15][8] = nullptr;
    EnableComputer(t.game, c.computer);
    const UnitRef striker = t.game.Units[15][9];
    t.game.Turn = kRed;
    if (c.computer == kBlue) {  // the person plays Red: the same strike by hand
      t.game.Selected = striker;
      t.PointAt(18, 9);
      t.Click(kMouseLeft);
      t.Frame();
      t.PointAt(19, 9);
      t.Click(kMouseRight);
    }
    for (int frame = 0; frame < 300 && t.game.Turn != c.won; ++frame) t.Frame();
    ASSERT_EQ(t.game.Turn, c.won) << c.computer;
    while (Walking(*striker)) t.Frame();
    t.input.pointer_moved(0, 399);
    t.Frame();
    t.Frame();
    if (c.stays) {
      EXPECT_EQ(t.game.Scroll->X, kWindowWidth / 2 - (striker->SPos->X + kTileSize / 2));
      EXPECT_EQ(t.game.Scroll->Y, kWindowHeight / 2 - (striker->SPos->Y + kTileSize / 2));
      EXPECT_EQ(t.game.Cursor->X, -1) << "the pointer names no tile";
    } else {
      EXPECT_EQ(t.game.Scroll->X, 0);
      EXPECT_EQ(t.game.Scroll->Y, -240);
      EXPECT_EQ(t.game.Cursor->Y, 19);
    }
  }
}

// --- What the computer's turn draws ---

std::vector<DrawCommand> OfImage(const test::Table& t, platform::Image image) {
  std::vector<DrawCommand> found;
  for (const DrawCommand& c : t.list.commands())
    if (c.image == image.id) found.push_back(c);
  return found;
}

TEST(General, ItsTurnShowsOnlyTheSelectedUnitsReachWhereverThePersonPoints) {
  test::Table t;
  SetUpKill(t, kRed);
  const UnitRef spearmen = t.game.Units[1][2];
  for (int frame = 1; frame <= 39; ++frame) {
    // The pointer on the person's own units and on the spearmen's reach: on the person's turn either would
    // add markers or a route.
    t.PointAt(frame % 2 ? 1 : 3, frame % 2 ? 1 : 2);
    t.Frame();
    const auto markers = OfImage(t, t.game.Pictures.SelectionImage);
    EXPECT_TRUE(OfImage(t, t.game.Pictures.ReflectionImage).empty()) << "a route drawn in frame " << frame;
    if (t.game.Selected != spearmen) {
      EXPECT_TRUE(markers.empty()) << "markers before the selection, frame " << frame;
      continue;
    }
    ASSERT_EQ(static_cast<int>(markers.size()), ReachCount(*spearmen)) << "frame " << frame;
    for (const DrawCommand& marker : markers) EXPECT_EQ(marker.colour, kRedColour);
    EXPECT_EQ(t.list.text(t.list.commands().back()), "Red's turn");
  }
  EXPECT_EQ(t.game.Selected, spearmen);
}

}  // namespace
}  // namespace brindlemark
