// Shared fixtures of the tactics game's tests: hand-made pictures, crafted map files and a game ready to run
// frames without a window (the scripted random source is the tests' shared one).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brindlemark/game.h"
#include "brindlemark/menu.h"
#include "brindlemark/session.h"
#include "platform/draw_list.h"
#include "platform/image_store.h"
#include "platform/input.h"
#include "platform/random.h"
#include "tests/support/scratch.h"
#include "tests/support/scripted_random.h"

namespace brindlemark::test {

using ScriptedRandom = test_support::ScriptedRandom;

// Hand-made images of the right frame counts and sizes, entered into `game`.
void AddTestImages(platform::ImageStore& images, Game& game);
// Hand-made menu pictures of the right sizes: a title 200 pixels wide, the plates and the side marks.
MenuPictures AddTestMenuPictures(platform::ImageStore& images);

// Whether a text command of the frame draws exactly `text`.
bool HasText(const platform::DrawList& list, std::string_view text);

// A unit of `team` and `kind` entered in Units at (x, y).
UnitRef Put(Game& game, int team, int kind, int x, int y);

// A temporary folder, and an environment variable set for the scope (the player's maps folder: XDG_DATA_HOME,
// HOME), as every test has them.
using TempFolder = test_support::TempFolder;
using ScopedEnvironment = test_support::ScopedEnvironment;

// Kinds of unit, by the letters of a laid-out position.
inline constexpr int kSpearmen = 0;
inline constexpr int kRiders = 1;
inline constexpr int kArchers = 2;

// A small crafted position: `rows` is a picture whose top-left tile lies at (left, top), and every tile
// outside it is water. '.' is land and '~' water; 's', 'r', 'a' are spearmen, riders and archers of side
// `lower`, and 'S', 'R', 'A' of the other side, each on land. Ends with the reach of every unit searched.
void Lay(Game& game, const std::vector<std::string>& rows, int lower, int left = 0, int top = 0);

// How many tiles the unit's reach holds: its Paths entries that are set.
int ReachCount(const TUnit& unit);

// 640 map bytes, column by column, with water at the given tiles.
std::vector<std::uint8_t> MapBytes(const std::vector<std::pair<int, int>>& water);

// A game with test images, a pointer at (0, 0) and a recorded draw list, ready for RunFrame.
struct Table {
  platform::ImageStore images;
  Game game;
  platform::DrawList list{images, kWindowWidth, kWindowHeight};
  platform::Input input;
  ScriptedRandom random;

  Table();
  // One frame: begin_frame, then RunFrame.
  void Frame();
  // Moves the pointer to the first window position whose Cursor is tile (x, y).
  void PointAt(int x, int y);
  void Click(int button);
  void Space();
};

// A session without a window, with test pictures, on maps written into a temporary folder's maps/.
struct SessionTable {
  TempFolder folder;
  platform::ImageStore images;
  Session session;
  platform::DrawList list{images, kWindowWidth, kWindowHeight};
  platform::Input input;
  ScriptedRandom random;

  // Writes each map (its file name and bytes) and opens the start screen on them, the first chosen.
  void OpenOn(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& maps);
  // One frame: begin_frame, then RunSessionFrame. False once the player has quit.
  bool SessionFrame();
};

}  // namespace brindlemark::test
