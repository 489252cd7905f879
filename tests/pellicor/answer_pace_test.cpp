// The computer's answer once a level was asked for, frame by frame: the pause before it and the mark of its
// colour on the palette after it last as long at either frame rate; without a level nothing of it shows.
#include "pellicor/answer_pace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pellicor/board.h"
#include "pellicor/game.h"
#include "support.h"

namespace pellicor::test {
namespace {

// A game against the computer on a board of colour 3, homes of colours 1 and 2, the person to move. Beside the
// computer's home, colour 5 takes two cells and colour 6 one.
struct Match {
  Table table;
  Match(int level, int rate) {
    PaintBoard(table.game, 3, 1, 2);
    table.game.CellColour[20][11] = 5;
    table.game.CellColour[20][10] = 5;
    table.game.CellColour[21][11] = 6;
    table.game.Screen = kComputerGame;
    table.game.Player = 1;
    table.game.Computer.Level = level;
    table.game.FrameRate = rate;
  }
  int ComputerColour() const { return table.game.CellColour[kHome2.column][kHome2.row]; }
  // The person names colour 4, which takes nothing on this board.
  void PersonMoves() {
    table.Click(ButtonX(4) + 10, kPaletteY + 10);
    table.Frame();
  }
  // The palette mark drawn in the last frame: the computer's cell pictures at the palette's height.
  std::vector<platform::DrawCommand> Marks() const {
    std::vector<platform::DrawCommand> marks;
    for (const auto& c : table.Drawn(table.game.CellImage))
      if (c.y == static_cast<float>(kPaletteY) && c.frame > 2 * kOwnerFrameStep && c.frame < kButtonFrames)
        marks.push_back(c);
    return marks;
  }
  // The white rectangles of the last frame (the score bars are green) that lie in the place of `colour` on the
  // palette.
  int Outlines(int colour) const {
    int outlines = 0;
    for (const auto& c : table.list.commands()) {
      if (c.kind != platform::DrawKind::Rect || c.colour != platform::Rgb{255, 255, 255}) continue;
      const auto left = static_cast<float>(ButtonX(colour));
      const bool inside =
          c.x >= left && c.x + c.w <= left + kCellWidth && c.y >= kPaletteY && c.y + c.h <= kPaletteY + kCellHeight;
      outlines += inside ? 1 : 0;
    }
    return outlines;
  }
  int Rectangles() const {
    int rectangles = 0;
    for (const auto& c : table.list.commands()) rectangles += c.kind == platform::DrawKind::Rect ? 1 : 0;
    return rectangles;
  }
};

TEST(ComputerAnswer, PausesHalfASecondAtEveryLevelAndEitherFrameRate) {
  for (const int rate : {kWindowRate, kFullScreenRate}) {
    for (int level = 1; level <= 3; ++level) {
      SCOPED_TRACE("level " + std::to_string(level) + " at " + std::to_string(rate) + " Hz");
      Match match(level, rate);
      match.PersonMoves();
      int frames = 0;
      while (match.table.game.Player == 2 && frames < 10 * rate) {
        EXPECT_EQ(match.ComputerColour(), 2) << "no answer yet after " << frames << " frames";
        EXPECT_EQ(match.table.Drawn(match.table.game.PointerImage).back().frame, 2);
        match.table.Frame();
        ++frames;
      }
      EXPECT_EQ(frames * 1000 / rate, kAnswerPauseMillis) << frames << " frames";
      EXPECT_NE(match.ComputerColour(), 2) << "the answer came";
      EXPECT_EQ(match.table.Drawn(match.table.game.PointerImage).back().frame, 1);
    }
  }
}

TEST(ComputerAnswer, MarksItsColourForASecondAtEitherFrameRate) {
  for (const int rate : {kWindowRate, kFullScreenRate}) {
    SCOPED_TRACE(std::to_string(rate) + " Hz");
    Match match(1, rate);
    match.PersonMoves();
    EXPECT_TRUE(match.Marks().empty()) << "nothing is marked before the answer";
    const int bars = match.Rectangles();
    while (match.table.game.Player == 2) match.table.Frame();
    ASSERT_EQ(match.ComputerColour(), 5);

    int marked = 0;
    for (; !match.Marks().empty() && marked < 10 * rate; match.table.Frame(), ++marked) {
      const auto marks = match.Marks();
      ASSERT_EQ(marks.size(), 1u);
      EXPECT_EQ(marks[0].frame, 5 + 2 * kOwnerFrameStep) << "the computer's cell of its colour";
      EXPECT_EQ(marks[0].x, static_cast<float>(ButtonX(5)));
      EXPECT_EQ(match.Outlines(5), 4) << "a frame around it";
      EXPECT_EQ(match.Rectangles(), bars + 4);
    }
    EXPECT_EQ(marked * 1000 / rate, kMarkMillis) << marked << " frames";
    EXPECT_EQ(match.Rectangles(), bars);
  }
}

// The mark is of the computer's last answer: a move of the person or a new board ends it at once, and the
// answer to a new board's first move pauses as any other.
TEST(ComputerAnswer, TheMarkEndsWithThePersonsMoveOrANewBoard) {
  struct Case {
    const char* what;
    int x, y;
  };
  for (const Case& c : {Case{"the person's move", ButtonX(1) + 10, kPaletteY + 10}, Case{"a new board", 50, 470}}) {
    SCOPED_TRACE(c.what);
    Match match(2, kWindowRate);
    match.PersonMoves();
    while (match.table.game.Player == 2) match.table.Frame();
    match.table.Frame();
    ASSERT_FALSE(match.Marks().empty());

    for (int i = 0; i < kBoardCells; ++i) match.table.random.push(3);
    match.table.random.push(2);  // the computer begins on the new board
    match.table.Click(c.x, c.y);
    match.table.Frame();
    EXPECT_TRUE(match.Marks().empty());
    EXPECT_EQ(match.table.game.Player, 2);
    const int colour = match.ComputerColour();
    for (int frame = 1; frame < kWindowRate / 2; ++frame) match.table.Frame();
    EXPECT_EQ(match.ComputerColour(), colour) << "still pausing";
    EXPECT_TRUE(match.Marks().empty());
    match.table.Frame();
    EXPECT_NE(match.ComputerColour(), colour) << "answered after half a second";
    EXPECT_FALSE(match.Marks().empty());
  }
}

// A click while the computer pauses is spent, as it is while the computer answers without a level.
TEST(ComputerAnswer, ClicksDuringThePauseAreSpent) {
  Match match(3, kWindowRate);
  match.PersonMoves();
  match.table.Click(50, 470);  // new board
  match.table.Frame();
  match.table.Click(600, 470);  // back to the title
  match.table.Frame();
  EXPECT_EQ(match.table.random.call_count(), 0);
  EXPECT_EQ(match.table.game.Screen, kComputerGame);
  while (match.table.game.Player == 2) match.table.Frame();
  EXPECT_EQ(match.table.game.Player, 1);
  EXPECT_EQ(match.table.game.CellColour[kHome1.column][kHome1.row], 4);
}

TEST(ComputerAnswer, WithoutALevelComesNextFrameUnmarked) {
  for (const int rate : {kWindowRate, kFullScreenRate}) {
    Match match(0, rate);
    match.PersonMoves();
    const int rectangles = match.Rectangles();
    match.table.Frame();
    EXPECT_EQ(match.ComputerColour(), 5);
    for (int frame = 0; frame < rate; ++frame, match.table.Frame()) {
      EXPECT_TRUE(match.Marks().empty());
      EXPECT_EQ(match.Rectangles(), rectangles);
    }
  }
}

TEST(FramesLasting, CountsFramesOfTheLoopsRate) {
  struct Case {
    int rate, millis, frames;
  };
  for (const Case& c : {Case{60, 500, 30}, Case{30, 500, 15}, Case{60, 1000, 60}, Case{30, 1000, 30}, Case{60, 1, 1},
                        Case{25, 500, 13}}) {
    Game game;
    game.FrameRate = c.rate;
    EXPECT_EQ(FramesLasting(game, c.millis), c.frames) << c.rate << " Hz, " << c.millis << " ms";
  }
}

}  // namespace
}  // namespace pellicor::test
