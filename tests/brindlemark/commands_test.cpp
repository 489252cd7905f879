// Turns and commands through whole frames: select, move, strike, end of turn, the victory test one frame
// late, and nothing after a victory.
#include <gtest/gtest.h>

#include <algorithm>

#include "brindlemark/game.h"
#include "support.h"

namespace brindlemark {
namespace {

using platform::kMouseLeft;
using platform::kMouseRight;
using test::Put;

// Blue at (2, 2) and (2, 3), Red at (3, 2) and (10, 10); the reach already searched.
class Commands : public ::testing::Test {
 protected:
  void SetUp() override {
    blue = Put(t.game, kBlue, 0, 2, 2);
    blue2 = Put(t.game, kBlue, 1, 2, 3);
    red = Put(t.game, kRed, 2, 3, 2);
    red2 = Put(t.game, kRed, 0, 10, 10);
    CalcPaths(t.game);
  }
  void ClickAt(int x, int y, int button = kMouseLeft) {
    t.PointAt(x, y);
    t.Click(button);
    t.Frame();
  }
  // A click on one tile, then the pointer moved on to another before the frame.
  void PressThenMoveOn(int button, std::pair<int, int> pressed, std::pair<int, int> read) {
    t.PointAt(pressed.first, pressed.second);
    t.Click(button);
    t.PointAt(read.first, read.second);
    t.Frame();
  }

  test::Table t;
  UnitRef blue, blue2, red, red2;
};

TEST_F(Commands, LeftClickSelectsAnyUnitOrClears) {
  ClickAt(3, 2);
  EXPECT_EQ(t.game.Selected, red);
  ClickAt(2, 3);
  EXPECT_EQ(t.game.Selected, blue2);
  ClickAt(6, 6);
  EXPECT_EQ(t.game.Selected, nullptr);
  ClickAt(6, 6);
  EXPECT_EQ(t.game.Selected, nullptr);
}

TEST_F(Commands, AnEnemyNeverMovesItsClicksSelectWhatStandsThere) {
  ClickAt(3, 2);  // Red, while Blue is on turn
  ASSERT_NE(red->Paths[4][2], nullptr);
  ClickAt(4, 2);
  EXPECT_EQ(t.game.Units[3][2], red);
  EXPECT_EQ(t.game.Units[4][2], nullptr);
  EXPECT_EQ(t.game.Selected, nullptr);
  EXPECT_EQ(red->Moved, 0);
}

TEST_F(Commands, ClickOnTheSelectedUnitsOwnTileKeepsIt) {
  ClickAt(2, 2);
  ClickAt(2, 2);
  EXPECT_EQ(t.game.Selected, blue);
  EXPECT_EQ(t.game.Units[2][2], blue);
}

TEST_F(Commands, MoveOncePerTurnThenClicksSelect) {
  ClickAt(2, 2);
  ClickAt(1, 4);  // reachable: left, down, down
  EXPECT_EQ(t.game.Units[2][2], nullptr);
  EXPECT_EQ(t.game.Units[1][4], blue);
  EXPECT_EQ(t.game.Selected, blue);
  EXPECT_EQ(blue->Moved, 1);
  ASSERT_NE(blue->Paths[1][5], nullptr);
  ClickAt(1, 5);  // in reach, but it has moved: the empty tile clears the selection
  EXPECT_EQ(t.game.Units[1][5], nullptr);
  EXPECT_EQ(t.game.Selected, nullptr);
}

TEST_F(Commands, ClicksOnWaterOrOutOfReachSelectWhatStandsThere) {
  t.game.Terrain[1][2] = 1;
  CalcPaths(t.game);
  ClickAt(2, 2);
  ClickAt(1, 2);  // water
  EXPECT_EQ(t.game.Selected, nullptr);
  EXPECT_EQ(t.game.Units[2][2], blue);
  ClickAt(2, 2);
  ClickAt(9, 9);  // eight steps away
  EXPECT_EQ(t.game.Selected, nullptr);
  EXPECT_EQ(t.game.Units[2][2], blue);
}

TEST_F(Commands, StrikeOnlyOrthogonalNeighboursOfEitherSide) {
  const UnitRef diagonal = Put(t.game, kRed, 0, 3, 3);
  CalcPaths(t.game);
  ClickAt(2, 2);
  ClickAt(3, 3, kMouseRight);  // diagonal
  EXPECT_EQ(diagonal->Health, 100);
  EXPECT_EQ(blue->Attacked, 0);
  ClickAt(2, 3, kMouseRight);  // own side, below
  EXPECT_LT(blue2->Health, 100);
  EXPECT_EQ(blue->Attacked, 1);
  EXPECT_EQ(blue->Moved, 1);
  EXPECT_EQ(t.game.Selected, blue);
  EXPECT_EQ(t.game.Particles.size(), 50u);
  ClickAt(3, 2, kMouseRight);  // a second strike in one turn
  EXPECT_EQ(red->Health, 100);
}

TEST_F(Commands, RightClickNeedsASelectedUnitOfTheSideOnTurn) {
  ClickAt(3, 2);               // select Red while Blue is on turn
  ClickAt(2, 2, kMouseRight);  // Red's neighbour
  EXPECT_EQ(blue->Health, 100);
  ClickAt(6, 6);  // clear
  t.PointAt(3, 2);
  t.Click(kMouseRight);  // with nothing selected: read and forgotten
  t.Frame();
  ClickAt(2, 2);
  t.Frame();
  EXPECT_EQ(red->Health, 100);
}

TEST_F(Commands, AStrikeRebuildsEveryReach) {
  ClickAt(2, 2);
  const NodeRef before = red2->Paths[10][9];
  ClickAt(3, 2, kMouseRight);
  EXPECT_GT(red->Health, 0);
  EXPECT_NE(red2->Paths[10][9], before);
}

TEST_F(Commands, AFallenTargetLeavesTheFieldAndItsTileOpens) {
  red->Health = 10;
  ClickAt(2, 2);
  ASSERT_EQ(blue2->Paths[3][2], nullptr);
  ClickAt(3, 2, kMouseRight);
  EXPECT_EQ(red->Health, 0);
  EXPECT_EQ(t.game.Units[3][2], nullptr);
  EXPECT_NE(blue2->Paths[3][2], nullptr);
}

TEST_F(Commands, AfterAStrikeAUnitCannotMove) {
  ClickAt(2, 2);
  ClickAt(3, 2, kMouseRight);
  ASSERT_NE(blue->Paths[1][2], nullptr);
  ClickAt(1, 2);
  EXPECT_EQ(t.game.Units[2][2], blue);
  EXPECT_EQ(t.game.Selected, nullptr);
}

TEST_F(Commands, MoveThenStrikeInOneTurn) {
  ClickAt(2, 2);
  ClickAt(3, 1);  // up, then right: Red at (3, 2) is now below
  ASSERT_EQ(t.game.Units[3][1], blue);
  ClickAt(3, 2, kMouseRight);
  EXPECT_LT(red->Health, 100);
  EXPECT_EQ(blue->Attacked, 1);
}

TEST_F(Commands, EndOfTurnClearsSelectionAndEveryUnitsFlags) {
  ClickAt(2, 2);
  ClickAt(3, 2, kMouseRight);
  red->Moved = 1;
  red->Attacked = 1;
  t.Space();
  t.Frame();
  EXPECT_EQ(t.game.Turn, kRed);
  EXPECT_EQ(t.game.Selected, nullptr);
  for (const UnitRef& unit : {blue, blue2, red, red2}) {
    EXPECT_EQ(unit->Moved, 0);
    EXPECT_EQ(unit->Attacked, 0);
  }
  ClickAt(3, 2);
  ClickAt(4, 2);  // Red on turn moves now
  EXPECT_EQ(t.game.Units[4][2], red);
}

TEST_F(Commands, TwoSpacesBetweenFramesEndOneTurn) {
  t.Space();
  t.Space();
  t.Frame();
  EXPECT_EQ(t.game.Turn, kRed);
  t.Frame();
  EXPECT_EQ(t.game.Turn, kRed);
  t.Space();
  t.Frame();
  EXPECT_EQ(t.game.Turn, kBlue);
}

TEST_F(Commands, ClicksOffTheBattlefieldDoNothing) {
  ClickAt(2, 2);
  // Pointer captured left of and above the window: the Cursor is off the grid.
  const std::pair<int, int> outside[] = {{-40, 50}, {50, -40}, {-300, -300}, {1500, 100}, {100, 1000}};
  for (const auto& [mx, my] : outside) {
    t.input.pointer_moved(mx, my);
    t.Click(kMouseLeft);
    t.Click(kMouseRight);
    t.Frame();
    ASSERT_FALSE(CursorOnGrid(t.game)) << mx << "," << my;
    EXPECT_EQ(t.game.Selected, blue);
    EXPECT_EQ(t.game.HoverPath, nullptr);
  }
  EXPECT_EQ(blue->Moved, 0);
  EXPECT_EQ(blue->Attacked, 0);
}

// The pointer's place when the frame reads a press counts, not where the button went down: a press followed by
// a move before the next frame acts on the tile the pointer reached, for each of the three commands.
TEST_F(Commands, APressActsWhereThePointerIsWhenTheFrameReadsIt) {
  PressThenMoveOn(kMouseLeft, {2, 3}, {3, 2});  // from Blue's second unit on to Red
  EXPECT_EQ(t.game.Selected, red);
  ClickAt(2, 2);
  PressThenMoveOn(kMouseRight, {2, 3}, {3, 2});  // from Blue's own unit below on to Red beside
  EXPECT_LT(red->Health, 100);
  EXPECT_EQ(blue2->Health, 100);
  ClickAt(2, 3);
  ASSERT_EQ(t.game.Selected, blue2);
  PressThenMoveOn(kMouseLeft, {1, 3}, {2, 4});  // from one tile of its reach on to another
  EXPECT_EQ(t.game.Units[2][4], blue2);
  EXPECT_EQ(t.game.Units[1][3], nullptr);
}

// --- Victory ---

// Blue strikes down Red's last unit, worn down to 5 health, in one frame.
void StrikeDownTheLastRed(test::Table& t) {
  const UnitRef blue = Put(t.game, kBlue, 0, 2, 2);
  const UnitRef red = Put(t.game, kRed, 0, 3, 2);
  red->Health = 5;
  CalcPaths(t.game);
  t.game.Selected = blue;
  t.PointAt(3, 2);
  t.Click(kMouseRight);
  t.Frame();
}

TEST(Victory, IsDeclaredTheFrameAfterTheLastEnemyFalls) {
  test::Table t;
  StrikeDownTheLastRed(t);
  EXPECT_EQ(t.game.Units[3][2], nullptr);
  EXPECT_EQ(t.game.OpponentCount, 0);
  EXPECT_EQ(t.game.Turn, kBlue);
  EXPECT_EQ(t.list.text(t.list.commands().back()), "Blue's turn");
  t.Frame();
  EXPECT_EQ(t.game.Turn, kBlueWins);
  EXPECT_EQ(t.list.text(t.list.commands().back()), "Blue wins!");
}

TEST(Victory, TheFirstFrameNeverShowsAWinner) {
  test::Table t;
  Put(t.game, kBlue, 0, 2, 2);  // no Red at all
  CalcPaths(t.game);
  EXPECT_EQ(t.game.OpponentCount, 1);
  t.Frame();
  EXPECT_EQ(t.game.Turn, kBlue);
  EXPECT_EQ(t.list.text(t.list.commands().back()), "Blue's turn");
  t.Frame();
  EXPECT_EQ(t.game.Turn, kBlueWins);
}

TEST(Victory, AnEndOfTurnRightAfterTheFallStillCrownsTheSideThatWon) {
  test::Table t;
  StrikeDownTheLastRed(t);
  t.Space();  // pressed within the next frame
  t.Frame();
  EXPECT_EQ(t.game.Turn, kBlueWins);
}

// Either side can win, and after a victory only the commands stop: the view still follows the pointer, a unit
// still walks to the end of its route and the sparks still fly and fade.
TEST(Victory, EitherSideWinsAndTheViewTheWalkAndTheSparksCarryOn) {
  struct Case {
    int side;
    int won;
    const char* text;
  };
  const Case cases[] = {{kBlue, kBlueWins, "Blue wins!"}, {kRed, kRedWins, "Red wins!"}};
  for (const Case& c : cases) {
    test::Table t;
    t.game.Turn = c.side;
    const UnitRef striker = Put(t.game, c.side, 0, 2, 2);
    const UnitRef last = Put(t.game, 1 - c.side, 0, 4, 2);
    last->Health = 5;
    CalcPaths(t.game);
    t.game.Selected = striker;
    t.PointAt(3, 2);
    t.Click(kMouseLeft);
    t.Frame();  // the move: its walk of one step starts
    t.PointAt(4, 2);
    t.Click(kMouseRight);
    t.Frame();  // the strike from the new tile, while still walking: the last enemy falls
    ASSERT_EQ(t.game.Units[4][2], nullptr) << c.text;
    t.Frame();
    ASSERT_EQ(t.game.Turn, c.won) << c.text;
    EXPECT_EQ(t.list.text(t.list.commands().back()), c.text);
    ASSERT_EQ(striker->SPos->X, 2 * kTileSize + 8) << c.text << ": two of the walk's eight steps";
    ASSERT_EQ(t.game.Particles.size(), 50u);
    const std::shared_ptr<TParticle> spark = t.game.Particles.front();
    ASSERT_EQ(spark->Life, 2);

    t.input.pointer_moved(639, 399);
    for (int frame = 1; frame <= 6; ++frame) {
      t.Frame();
      EXPECT_EQ(striker->SPos->X, 2 * kTileSize + 8 + 4 * frame) << c.text << " frame " << frame;
      EXPECT_EQ(spark->Life, 2 + frame) << c.text << " frame " << frame;
    }
    EXPECT_EQ(striker->SPos->X, 3 * kTileSize) << c.text << ": the walk ends on its tile";
    EXPECT_EQ(t.game.Scroll->X, -384);
    EXPECT_EQ(t.game.Scroll->Y, -240);
    EXPECT_EQ(t.game.Cursor->X, 31);
    EXPECT_EQ(t.game.Cursor->Y, 19);
    const auto& cmds = t.list.commands();
    EXPECT_EQ(cmds.front().x, -384) << "the grass follows the view";
    const auto first_spark = std::find_if(cmds.begin(), cmds.end(), [](const platform::DrawCommand& d) {
      return d.kind == platform::DrawKind::Rect;
    });
    ASSERT_NE(first_spark, cmds.end());
    EXPECT_FLOAT_EQ(first_spark->alpha, 1 - 8 / 40.0f) << c.text << ": the oldest spark fades";
    EXPECT_EQ(t.game.Turn, c.won);
  }
}

TEST(Victory, AfterAVictoryNothingChangesTheGame) {
  test::Table t;
  const UnitRef blue = Put(t.game, kBlue, 0, 2, 2);
  const UnitRef blue2 = Put(t.game, kBlue, 1, 2, 3);
  CalcPaths(t.game);
  t.Frame();
  t.Frame();
  ASSERT_EQ(t.game.Turn, kBlueWins);
  t.game.Selected = blue;
  for (int i = 0; i < 5; ++i) {
    t.PointAt(2, 3);
    t.Click(kMouseRight);
    t.Space();
    t.Frame();
    t.PointAt(3, 3);
    t.Click(kMouseLeft);
    t.Frame();
  }
  EXPECT_EQ(t.game.Turn, kBlueWins);
  EXPECT_EQ(t.game.Selected, blue);
  EXPECT_EQ(t.game.Units[2][2], blue);
  EXPECT_EQ(blue2->Health, 100);
  EXPECT_EQ(t.game.OpponentCount, 2);  // after a victory every unit counts
  EXPECT_EQ(t.list.text(t.list.commands().back()), "Blue wins!");
}

}  // namespace
}  // namespace brindlemark
