// The real pellicor program under X with real input: the start-up question, the window, a two-person game with
// a palette click, the close box that does not end it, Escape that does, the full screen, and --seed's deal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "pellicor/layout.h"
#include "platform/image_data.h"
#include "same_seed.h"
#include "xdriver.h"

namespace {

using namespace std::chrono_literals;

const std::string kProgram = PELLICOR_PROGRAM;

std::string display_name() {
  const char* d = std::getenv("DISPLAY");
  return d ? d : "";
}

std::filesystem::path pictures_folder() {
  return std::filesystem::path(kProgram).parent_path() / pellicor::kPictureFolder;
}

platform::Pixels picture(const pellicor::PictureFile& file) {
  const auto p = platform::load_png_file((pictures_folder() / file.name).string());
  EXPECT_TRUE(p.has_value()) << file.name;
  return p.value_or(platform::Pixels{});
}

bool differs(const std::array<int, 3>& a, const std::uint8_t* b, int tolerance = 24) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > tolerance;
}

// Screen position of cell (column, row) of the board, at its centre.
std::array<int, 2> cell_centre(int column, int row) {
  return {pellicor::CellX(column) + pellicor::kCellWidth / 2, pellicor::CellY(column, row) + pellicor::kCellHeight / 2};
}

// Screen position of the centre of the palette button of a colour.
std::array<int, 2> button_centre(int colour) {
  return {pellicor::ButtonX(colour) + pellicor::kCellWidth / 2, pellicor::kPaletteY + pellicor::kCellHeight / 2};
}

class Pellicor : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(x_.connected()) << "no X display"; }

  // Starts the program, answers the question and returns its window.
  Window start(e2e::Process& game, const std::string& answer) {
    const auto window = x_.find_window("Pellicor 8192b", 20s);
    EXPECT_TRUE(window.has_value()) << game.stderr_text();
    if (!window) return 0;
    x_.move_pointer(*window, 320, 240);  // keys go to the window under the pointer
    e2e::pause_ms(300);
    question_ = x_.screenshot(*window);
    x_.key(answer);
    e2e::pause_ms(800);
    return *window;
  }

  void click(Window w, int x, int y) {
    x_.move_pointer(w, x, y);
    e2e::pause_ms(80);
    x_.click(1);
    e2e::pause_ms(250);
  }

  e2e::XDriver x_{display_name()};
  e2e::Screenshot question_;
};

TEST_F(Pellicor, AsksTheQuestionThenPlaysInAWindowUntilEscape) {
  e2e::Process game(kProgram, {}, display_name());
  const Window w = start(game, "n");
  ASSERT_NE(w, 0u);

  // The question: white text at (9, 9) on black, nothing else.
  int lit = 0;
  for (int y = 9; y < 25; ++y)
    for (int x = 9; x < 9 + 14 * 8; ++x) lit += question_.at(x, y)[0] > 200 ? 1 : 0;
  EXPECT_GT(lit, 100);
  EXPECT_EQ(question_.at(9 + 14 * 8 + 4, 17), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(question_.at(320, 240), (std::array<int, 3>{0, 0, 0}));

  EXPECT_EQ(x_.title(w), "Pellicor 8192b");
  EXPECT_EQ(x_.size(w), (std::array<int, 2>{640, 480}));
  EXPECT_EQ(x_.icon_size(w), (std::array<int, 2>{64, 64})) << "the window shows the game's icon";

  // Title screen, then the two-person game from the bottom right corner.
  const platform::Pixels board = picture(pellicor::kBoardPicture);
  click(w, 600, 470);
  x_.move_pointer(w, 330, 250);
  e2e::pause_ms(250);
  const e2e::Screenshot first = x_.screenshot(w);
  first.save_png("pellicor_board.png");

  int cells_drawn = 0;
  for (int column = 0; column < pellicor::kColumns; ++column)
    for (int row = 0; row < pellicor::kRows; ++row) {
      if (!pellicor::IsBoardCell(column, row)) continue;
      const auto [cx, cy] = cell_centre(column, row);
      if (cx > 300 && cx < 400 && cy > 230 && cy < 300) continue;  // where the pointer may lie
      cells_drawn += differs(first.at(cx, cy), board.at(cx, cy)) ? 1 : 0;
    }
  EXPECT_GT(cells_drawn, 200) << "the board's cells are drawn over the background";

  const auto buttons = [&](const e2e::Screenshot& shot) {
    int shown = 0;
    for (int c = 1; c <= pellicor::kColours; ++c) {
      const auto [bx, by] = button_centre(c);
      shown += differs(shot.at(bx, by), board.at(bx, by));
    }
    return shown;
  };
  const int before = buttons(first);
  EXPECT_TRUE(before == 4 || before == 5) << before << " palette buttons";

  // The pointer of the player to move (frame 1 or 2) lies at the mouse position.
  const pellicor::PictureFile& cut = pellicor::kPointerPicture;
  const platform::Pixels pointers = picture(cut);
  const platform::Rgb mask = pellicor::kMaskColour;
  int matches_1 = 0, matches_2 = 0, opaque = 0;
  for (int y = 0; y < cut.frame_height; ++y)
    for (int x = 0; x < cut.frame_width; ++x) {
      const std::uint8_t* p1 = pointers.at(cut.frame_width + x, y);
      const std::uint8_t* p2 = pointers.at(2 * cut.frame_width + x, y);
      if (p1[3] < 128 || p2[3] < 128 || (p1[0] == mask.r && p1[1] == mask.g && p1[2] == mask.b)) continue;
      ++opaque;
      matches_1 += differs(first.at(330 + x, 250 + y), p1) ? 0 : 1;
      matches_2 += differs(first.at(330 + x, 250 + y), p2) ? 0 : 1;
    }
  EXPECT_GT(std::max(matches_1, matches_2), opaque * 8 / 10) << "the pointer shows the player to move";

  // A palette click on every colour in turn: the first allowed one moves and the buttons change.
  for (int c = 1; c <= pellicor::kColours; ++c) click(w, button_centre(c)[0], button_centre(c)[1]);
  const e2e::Screenshot after = x_.screenshot(w);
  after.save_png("pellicor_after_moves.png");
  const int later = buttons(after);
  EXPECT_TRUE(later == 4 || later == 5) << later << " palette buttons";
  EXPECT_NE(first.rgb, after.rgb) << "palette clicks made moves";

  // The close box does not end the game; Escape does, with exit code 0.
  x_.close_box(w);
  e2e::pause_ms(500);
  EXPECT_TRUE(game.running());
  x_.move_pointer(w, 320, 240);
  x_.key("Escape");
  EXPECT_EQ(game.wait(10s), std::optional<int>(0)) << game.stderr_text();
}

// Answers Y on a private X server and returns the window, once the game runs full screen without falling back
// to the window; nothing if it does not.
std::optional<Window> answer_yes(e2e::XDriver& x, e2e::Process& game) {
  const auto window = x.find_window("Pellicor 8192b", 20s);
  EXPECT_TRUE(window.has_value()) << game.stderr_text();
  if (!window) return std::nullopt;
  x.move_pointer(*window, 320, 240);
  e2e::pause_ms(300);
  x.key("y");
  e2e::pause_ms(1500);
  EXPECT_TRUE(game.running()) << game.stderr_text();
  EXPECT_EQ(game.stderr_text(), "") << "no fall-back to the window";
  if (!game.running()) return std::nullopt;
  return window;
}

TEST_F(Pellicor, AnswerYesOnAScreenOfThatSizeRunsFullScreen) {
  e2e::Xvfb server(640, 480);
  e2e::XDriver x(server.display());
  ASSERT_TRUE(x.connected());
  e2e::Process game(kProgram, {}, server.display());
  const auto window = answer_yes(x, game);
  ASSERT_TRUE(window.has_value());
  EXPECT_EQ(x.size(*window), x.screen_size());
  // The title screen shows: not the black of the question any more.
  const e2e::Screenshot shot = x.screenshot(*window);
  EXPECT_NE(shot.at(320, 100), (std::array<int, 3>{0, 0, 0}));
  x.key("Escape");
  EXPECT_EQ(game.wait(10s), std::optional<int>(0)) << game.stderr_text();
}

// A display without a 640 x 480 mode still gets a full screen: the desktop's own, with the picture at twice
// its size in the middle and black above and below, and clicks reach the game through the enlargement.
TEST_F(Pellicor, AnswerYesOnALargerScreenFillsItWithThePictureEnlarged) {
  e2e::Xvfb server(1280, 1024);
  e2e::XDriver x(server.display());
  ASSERT_TRUE(x.connected());
  e2e::Process game(kProgram, {}, server.display());
  const auto window = answer_yes(x, game);
  ASSERT_TRUE(window.has_value());
  EXPECT_EQ(x.size(*window), (std::array<int, 2>{1280, 1024}));

  // The pointer rests away from the middle of the picture, over the title's top left corner.
  x.move_pointer(*window, 0, 40);
  e2e::pause_ms(300);
  const e2e::Screenshot shot = x.screenshot(*window);
  shot.save_png("pellicor_full_screen_1280x1024.png");
  int border_lit = 0;
  for (int y : {0, 31, 992, 1023})
    for (int px = 0; px < 1280; px += 7) border_lit += shot.at(px, y) != std::array<int, 3>{0, 0, 0};
  EXPECT_EQ(border_lit, 0) << "black above and below the picture";
  const e2e::Screenshot picture_part = shot.crop(0, 32, 1280, 960);
  EXPECT_EQ(picture_part.mixed_blocks(2), 0) << "every game pixel is a sharp 2 x 2 block";
  const e2e::Screenshot seen = picture_part.shrunk(2);
  const platform::Pixels title = picture(pellicor::kTitlePicture);
  int same = 0, compared = 0;
  for (int y = 60; y < 480; y += 3)
    for (int px = 0; px < 640; px += 3) {
      ++compared;
      same += differs(seen.at(px, y), title.at(px, y), 6) ? 0 : 1;
    }
  EXPECT_GT(same, compared * 98 / 100) << "the title screen, at twice its size";

  // Two people, then a palette click on every colour: the first allowed one makes a move.
  const auto click = [&](int gx, int gy) {
    x.move_pointer(*window, gx * 2, 32 + gy * 2);
    e2e::pause_ms(120);
    x.click(1);
    e2e::pause_ms(300);
  };
  click(600, 470);
  x.move_pointer(*window, 0, 40);
  e2e::pause_ms(300);
  const e2e::Screenshot board = x.screenshot(*window);
  for (int c = 1; c <= pellicor::kColours; ++c) click(button_centre(c)[0], button_centre(c)[1]);
  x.move_pointer(*window, 0, 40);
  e2e::pause_ms(300);
  const e2e::Screenshot moved = x.screenshot(*window);
  EXPECT_NE(board.rgb, moved.rgb) << "a palette click through the enlarged full screen made a move";
  x.key("Escape");
  EXPECT_EQ(game.wait(10s), std::optional<int>(0)) << game.stderr_text();
}

// --seed fixes the deal: the same number deals the same board, another number another board.
TEST_F(Pellicor, TheSameSeedDealsTheSameBoard) {
  const auto board_for = [&](const std::string& seed) {
    e2e::Process game(kProgram, {"--seed", seed}, display_name());
    const Window w = start(game, "n");
    if (w == 0) return e2e::Screenshot{};
    click(w, 600, 470);  // two people
    x_.move_pointer(w, 0, 60);
    e2e::pause_ms(300);
    const e2e::Screenshot shot = x_.screenshot(w);
    x_.key("Escape");
    EXPECT_EQ(game.wait(10s), std::optional<int>(0)) << game.stderr_text();
    return shot;
  };
  e2e::ExpectTheSeedFixesThePicture(board_for, "5", "6");
}

// A window the player enlarged beyond the desktop opens as asked, and the player hears that it does not fit and
// what would; an enlargement that fits, or the automatic one, says nothing.
TEST_F(Pellicor, AWindowLargerThanTheDesktopOpensAndSaysSo) {
  e2e::Xvfb server(800, 600);
  e2e::XDriver x(server.display());
  ASSERT_TRUE(x.connected());
  const std::pair<std::string, std::string> cases[] = {
      {"2",
       "pellicor: a window of 1280 x 960 (--scale 2) does not fit the desktop's 800 x 600; --scale auto would fit "
       "it\n"},
      {"1", ""},
      {"auto", ""},
  };
  for (const auto& [scale, notice] : cases) {
    e2e::Process game(kProgram, {"--scale", scale}, server.display());
    const auto window = x.find_window("Pellicor 8192b", 20s);
    ASSERT_TRUE(window.has_value()) << scale << ": " << game.stderr_text();
    e2e::pause_ms(300);
    EXPECT_EQ(game.stderr_text(), notice) << scale;
    x.move_pointer(*window, 10, 10);
    x.key("Escape");
    x.key("n");
    EXPECT_EQ(game.wait(10s), std::optional<int>(0)) << scale << ": " << game.stderr_text();
  }
}

TEST_F(Pellicor, AMissingPictureIsNamedAndEndsTheProgram) {
  const auto folder = std::filesystem::temp_directory_path() / "pellicor-missing-picture";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / pellicor::kPictureFolder);
  std::filesystem::copy_file(kProgram, folder / "pellicor");
  for (const pellicor::PictureFile& file : pellicor::kPictures) {
    if (file.image == pellicor::kPointerPicture.image) continue;  // the picture left out
    std::filesystem::copy_file(pictures_folder() / file.name, folder / pellicor::kPictureFolder / file.name);
  }
  e2e::Process game((folder / "pellicor").string(), {}, display_name());
  const auto window = x_.find_window("Pellicor 8192b", 20s);
  ASSERT_TRUE(window.has_value()) << game.stderr_text();
  x_.move_pointer(*window, 320, 240);
  e2e::pause_ms(300);
  x_.key("n");
  const auto code = game.wait(10s);
  ASSERT_TRUE(code.has_value());
  EXPECT_NE(*code, 0);
  EXPECT_EQ(game.stderr_text(), "pellicor: gfx/0002.png: cannot open the file: No such file or directory\n");
  std::filesystem::remove_all(folder);
}

}  // namespace
