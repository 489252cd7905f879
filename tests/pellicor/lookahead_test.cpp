// The computer's levels: legal and repeatable colours on positions from play, the greedy choice on cell sets, the
// reach that judges positions, a winning reply barred where greedy allows it, and strength in fixed games.
#include "pellicor/lookahead.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "pellicor/board.h"
#include "pellicor/computer.h"
#include "pellicor/reach.h"
#include "platform/random.h"
#include "tools/pellicor_selfplay/selfplay.h"
#include "support.h"

namespace pellicor::test {
namespace {

// A dealt board after `moves` greedy moves of both players, player 2 to move.
Game Played(std::uint64_t seed, int moves) {
  Game game;
  platform::SeededRandom random(seed);
  NewBoard(game, random);
  game.Screen = kComputerGame;
  for (int move = 0; move < moves; ++move) {
    const int player = (moves - move) % 2 == 0 ? 2 : 1;
    Capture(game, player, GreedyMove(game, player));
  }
  return game;
}

struct Sample {
  const char* what;
  Game game;
};

std::vector<Sample> Positions() {
  std::vector<Sample> samples{{"fresh deal", Played(11, 0)},
                              {"after 6 moves", Played(12, 6)},
                              {"after 14 moves", Played(13, 14)},
                              {"late game", Played(14, 20)}};
  Game shared;
  PaintBoard(shared, 4, 2, 2);
  shared.CellColour[20][11] = 5;
  shared.CellColour[1][2] = 6;
  samples.push_back({"both homes of one colour", shared});
  return samples;
}

TEST(LevelMove, NamesAnAllowedColourAlikeEveryTimeAndLeavesTheGameAlone) {
  for (const Sample& sample : Positions()) {
    for (int level = 1; level <= kLevels; ++level) {
      for (const int player : {1, 2}) {
        SCOPED_TRACE(std::string(sample.what) + ", level " + std::to_string(level) + ", player " +
                     std::to_string(player));
        const Game before = sample.game;
        const int colour = LevelMove(sample.game, player, level);
        EXPECT_TRUE(IsAllowed(sample.game, colour)) << colour;
        EXPECT_EQ(LevelMove(sample.game, player, level), colour);
        EXPECT_EQ(sample.game.CellColour, before.CellColour);
        EXPECT_EQ(sample.game.CellOwner, before.CellOwner);
      }
    }
  }
}

TEST(LevelMove, LevelOneIsTheGreedyComputer) {
  for (const Sample& sample : Positions()) {
    Game game = sample.game;
    EXPECT_EQ(LevelMove(sample.game, 2, 1), ComputerMove(game)) << sample.what;
    EXPECT_EQ(LevelMove(sample.game, 1, 1), GreedyMove(sample.game, 1)) << sample.what;
  }
}

TEST(TakesMost, IsTheGreedyChoiceForEitherPlayer) {
  for (const Sample& sample : Positions()) {
    const SetBoard board = ReadSetBoard(sample.game);
    for (const int player : {1, 2})
      EXPECT_EQ(TakesMost(board, player), GreedyMove(sample.game, player)) << sample.what << ", player " << player;
  }
}

TEST(ReachLead, CountsWhatEachSideReachesFirst) {
  struct Case {
    const char* what;
    std::vector<Position> colour4;  // on a board of colour 3, homes of colours 1 and 2
    std::vector<Position> owned1;   // taken by player 1 besides its home
    int lead1;
  };
  const Case cases[] = {
      {"one group touches both homes: it goes to neither", {}, {}, 0},
      {"a cell only player 1 touches", {{1, 2}}, {}, 1},
      {"player 2 walled in by player 1's cells", {}, {{21, 11}, {20, 11}}, kBoardCells - 2},
  };
  for (const Case& c : cases) {
    Game game;
    PaintBoard(game, 3, 1, 2);
    for (const Position& p : c.colour4) game.CellColour[p.column][p.row] = 4;
    for (const Position& p : c.owned1) game.CellOwner[p.column][p.row] = 1;
    const SetBoard board = ReadSetBoard(game);
    const FreeGroups groups(board);
    EXPECT_EQ(ReachLead(board, groups, 1), c.lead1) << c.what;
    EXPECT_EQ(ReachLead(board, groups, 2), -c.lead1) << c.what;
  }
}

// Player 1 is one move from winning: colour `threat` runs over the whole board from its corner. The computer's
// corner is fenced by two cells of colour `bait`, the most it can take. Greedy takes them and loses; the levels
// that look at the reply name `threat`, which takes nothing but bars it.
TEST(LevelMove, TheLookaheadBarsTheColourThatWinsForThePerson) {
  struct Case {
    int threat, bait;
    int home1, home2;
  };
  for (const Case& c : {Case{5, 4, 1, 2}, Case{1, 6, 3, 2}, Case{6, 3, 2, 5}}) {
    Game game;
    PaintBoard(game, c.threat, c.home1, c.home2);
    game.CellColour[21][11] = c.bait;  // the two board cells beside the computer's home
    game.CellColour[20][11] = c.bait;
    game.Screen = kComputerGame;
    EXPECT_EQ(LevelMove(game, 2, 1), c.bait) << "greedy takes the bait";
    for (int level = 2; level <= kLevels; ++level) EXPECT_EQ(LevelMove(game, 2, level), c.threat) << level;
  }
}

// Fixed boards, so the figures never change; the thresholds lie well below what the levels reach in the
// pellicor_selfplay tool's many games.
TEST(SelfPlay, TheLevelsWinMostFixedGamesAgainstLevelOne) {
  constexpr std::uint64_t kFirstSeed = 900;
  constexpr int kBoards = 5;  // 20 games: each side as player 1, each player first
  const pellicor_selfplay::Tally level2 =
      pellicor_selfplay::PlayBothWays(pellicor_selfplay::Level(2), pellicor_selfplay::Level(1), kFirstSeed, kBoards);
  const pellicor_selfplay::Tally level3 =
      pellicor_selfplay::PlayBothWays(pellicor_selfplay::Level(3), pellicor_selfplay::Level(1), kFirstSeed, kBoards);
  ASSERT_EQ(level3.games, 20);
  EXPECT_EQ(level3.capped, 0);
  EXPECT_GT(level2.won, 12) << "level 2 won " << level2.won << " of 20";
  EXPECT_GT(level3.won, 14) << "level 3 won " << level3.won << " of 20";
  std::printf("against level 1: level 2 won %d of 20, level 3 %d of 20\n", level2.won, level3.won);
}

}  // namespace
}  // namespace pellicor::test
