// Whole games played through the frame loop with random clicks, legal and not, for two people and against
// the computer, checking the rules' invariants after every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "pellicor/board.h"
#include "pellicor/game.h"
#include "platform/random.h"
#include "support.h"

namespace pellicor::test {
namespace {

// Sanitizer builds run several times slower; they play fewer games of the same kind.
#if defined(__SANITIZE_ADDRESS__)
#define PELLICOR_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELLICOR_SANITIZED 1
#endif
#endif
#if defined(PELLICOR_SANITIZED)
constexpr int kGamesPerMode = 200;
#else
constexpr int kGamesPerMode = 1000;
#endif
constexpr int kFrameLimit = 4000;  // far beyond any real game: reaching it means a game that never ends

// The game's own random numbers, counted, so the soak knows when a frame dealt a new board.
class CountingRandom final : public platform::Random {
 public:
  explicit CountingRandom(std::uint64_t seed) : inner_(seed) {}
  double real(double n) override {
    ++calls_;
    return inner_.real(n);
  }
  int integer(int a, int b) override {
    ++calls_;
    return inner_.integer(a, b);
  }
  int calls() const { return calls_; }

 private:
  platform::SeededRandom inner_;
  int calls_ = 0;
};

using test::HomeColour;

struct Soak {
  platform::ImageStore images;
  Game game;
  platform::DrawList list{images, kScreenWidth, kScreenHeight};
  platform::Input input;
  CountingRandom random{12345};
  platform::SeededRandom clicks{67890};

  Soak() { AddTestImages(images, game); }

  void Click(int x, int y) {
    input.pointer_moved(x, y);
    input.button_down(platform::kMouseLeft);
    input.button_up(platform::kMouseLeft);
  }

  // Mostly the palette and its surroundings, sometimes anywhere above the bottom zones, now and then a new
  // board, and frames without a click.
  void RandomClick() {
    const int pick = clicks.integer(1, 100);
    if (pick <= 85) {
      Click(clicks.integer(205, 435), clicks.integer(10, 46));
    } else if (pick <= 93) {
      Click(clicks.integer(0, 639), clicks.integer(0, 460));
    } else if (pick == 94 && clicks.integer(1, 10) == 1) {
      Click(clicks.integer(0, 99), clicks.integer(461, 479));
    } else {
      input.pointer_moved(clicks.integer(0, 639), clicks.integer(0, 479));
    }
  }

  void Frame() {
    list.begin_frame();
    ASSERT_FALSE(RunFrame(game, input, list, random));
  }
};

// Where the grids break a rule: a cell off the board with a colour or owner, an owned cell without its
// owner's colour, or a cell that changed hands. Empty when all is well.
std::string GridFault(const Game& before, const Game& after, bool dealt, int owned[3]) {
  for (int column = 0; column < kColumns; ++column) {
    for (int row = 0; row < kRows; ++row) {
      const auto at = [&] { return " at " + std::to_string(column) + "," + std::to_string(row); };
      const int owner = after.CellOwner[column][row];
      if (!IsBoardCell(column, row)) {
        if (after.CellColour[column][row] != 0 || owner != 0) return "a position off the board was written" + at();
        continue;
      }
      if (owner < 0 || owner > 2) return "owner " + std::to_string(owner) + at();
      ++owned[owner];
      const HomeCell home = owner == 1 ? kHome1 : kHome2;
      if (owner != 0 && after.CellColour[column][row] != HomeColour(after, home)) {
        return "an owned cell lacks its owner's colour" + at();
      }
      if (!dealt && before.CellOwner[column][row] != 0 && owner != before.CellOwner[column][row]) {
        return "a cell changed hands" + at();
      }
    }
  }
  return {};
}

// Checks one frame of a game against the frame before it.
void CheckFrame(const Game& before, const Game& after, bool dealt) {
  ASSERT_EQ(after.CellOwner[kHome1.column][kHome1.row], 1);
  ASSERT_EQ(after.CellOwner[kHome2.column][kHome2.row], 2);
  ASSERT_TRUE(after.Player == 1 || after.Player == 2);
  int owned[3] = {0, 0, 0};
  ASSERT_EQ(GridFault(before, after, dealt, owned), "");
  // The counts were made while drawing this frame, after its move.
  ASSERT_EQ(after.Cells1, owned[1]);
  ASSERT_EQ(after.Cells2, owned[2]);
  ASSERT_LE(after.Cells1 + after.Cells2, kBoardCells);
  if (dealt) return;

  // Every move recolours the mover's home, so a move shows as a change of home colour, to a colour the
  // other player did not hold.
  const bool moved1 = HomeColour(after, kHome1) != HomeColour(before, kHome1);
  const bool moved2 = HomeColour(after, kHome2) != HomeColour(before, kHome2);
  ASSERT_FALSE(moved1 && moved2);
  ASSERT_TRUE(!moved1 || HomeColour(after, kHome1) != HomeColour(before, kHome2));
  ASSERT_TRUE(!moved2 || HomeColour(after, kHome2) != HomeColour(before, kHome1));
  if (before.Screen == kTwoPersonGame) {
    ASSERT_TRUE(!moved1 || before.Player == 1);
    ASSERT_TRUE(!moved2 || before.Player == 2);
    ASSERT_EQ(after.Player, moved1 || moved2 ? 3 - before.Player : before.Player);
  } else {
    // Against the computer: it always moves in a frame that starts on its turn, and only then.
    ASSERT_EQ(moved2, before.Player == 2);
    ASSERT_TRUE(!moved1 || before.Player == 1);
    ASSERT_EQ(after.Player, moved1 ? 2 : 1);
  }
  if (after.Screen == kGameOver) {
    ASSERT_GT(std::max(after.Cells1, after.Cells2), kWinningCount);
  } else {
    ASSERT_LE(std::max(after.Cells1, after.Cells2), kWinningCount);
  }
}

void PlayGames(int screen, int games) {
  Soak soak;
  int moves = 0;
  for (int played = 0; played < games; ++played) {
    ASSERT_EQ(soak.game.Screen, kTitleScreen);
    soak.Click(screen == kComputerGame ? 100 : 600, 470);
    ASSERT_NO_FATAL_FAILURE(soak.Frame());
    ASSERT_EQ(soak.game.Screen, screen);
    int frames = 0;
    while (soak.game.Screen != kGameOver) {
      ASSERT_LT(++frames, kFrameLimit) << "game " << played << " never ended";
      const Game before = soak.game;
      const int calls = soak.random.calls();
      soak.RandomClick();
      ASSERT_NO_FATAL_FAILURE(soak.Frame());
      ASSERT_NO_FATAL_FAILURE(CheckFrame(before, soak.game, soak.random.calls() != calls))
          << "game " << played << ", frame " << frames;
      moves += HomeColour(before, kHome1) != HomeColour(soak.game, kHome1) ? 1 : 0;
    }
    ASSERT_NO_FATAL_FAILURE(soak.Frame());  // the game-over screen
    std::vector<int> banners;
    for (const auto& c : soak.list.commands()) {
      if (c.image == soak.game.BannerImage.id) banners.push_back(c.frame);
    }
    ASSERT_EQ(banners, std::vector<int>{soak.game.Cells1 > kWinningCount ? 0 : 1});
    soak.Click(320, 240);
    ASSERT_NO_FATAL_FAILURE(soak.Frame());
  }
  EXPECT_GT(moves, games * 5);
}

TEST(Soak, TwoPersonGamesKeepTheRulesAndAllEnd) { PlayGames(kTwoPersonGame, kGamesPerMode); }

TEST(Soak, GamesAgainstTheComputerKeepTheRulesAndAllEnd) { PlayGames(kComputerGame, kGamesPerMode); }

}  // namespace
}  // namespace pellicor::test
