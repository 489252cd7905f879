// brindlemark on a desktop touch screen: a real window under X, enlarged twice, and SDL's own finger events on it
// (as a touch screen's driver raises them, fractions of the window), through the real event pump into a session's
// battle: one tap selects the unit under the finger, one hold strikes the unit held.
#include <SDL.h>
#include <gtest/gtest.h>

#include "brindlemark/session.h"
#include "platform/game_window.h"
#include "support.h"

namespace brindlemark {
namespace {

class DesktopTouch : public ::testing::Test {
 protected:
  void SetUp() override {
    test::AddTestImages(window.images, session.game);
    session.pictures = test::AddTestMenuPictures(window.images);
    const std::vector<MapFile> maps{{folder.path("maps/"), "open.map", false, false}};
    folder.write("maps/open.map", test::MapBytes({}));
    BattleChoices choices;
    choices.computer = kNoSide;
    choices.whole_field = true;
    session.start = OpenStartScreen(window.images, maps, maps[0].path(), choices, session.game.Pictures);
    SetUpDrawing(window.list);
    std::string why;
    ASSERT_TRUE(window.open({.program = "touch_gltest", .caption = "touch", .rate = 60, .scale = {false, 2}}, &why))
        << why;
    // A second of frames for the window's first events (its focus, which cancels every finger) to come in, then
    // a battle with nobody but Blue and Red side by side on it.
    for (int f = 0; f < 60; ++f) Frame();
    ASSERT_TRUE(BeginBattle(session, choices, window.random, &why)) << why;
    ASSERT_EQ(session.stage, Stage::Battle);
    for (auto& column : session.game.Units)
      for (UnitRef& unit : column) unit = nullptr;
    blue = test::Put(session.game, kBlue, test::kSpearmen, 4, 4);
    red = test::Put(session.game, kRed, test::kRiders, 5, 4);
    CalcPaths(session.game);
    Frame();
  }

  void Frame() {
    window.list.begin_frame();
    ASSERT_TRUE(RunSessionFrame(session, window.input, window.list, window.random));
    std::string why;
    ASSERT_TRUE(window.graphics.present(window.list, window.images, &why)) << why;
  }
  // A finger's event at the middle of tile (x, y) of the whole field, as SDL gives it: a fraction of the window,
  // whose picture lies where the graphics placed it.
  void Finger(Uint32 type, int x, int y) {
    const platform::Viewport& view = window.graphics.viewport();
    const double px = view.x + view.scale * (x * kTileSize + kTileSize / 2);
    const double py = view.y + view.scale * (y * kTileSize + kTileSize / 2);
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = static_cast<float>(px / view.output_w);
    e.tfinger.y = static_cast<float>(py / view.output_h);
    e.tfinger.pressure = 1;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  test::TempFolder folder;
  platform::GameWindow window{kWindowWidth, kWindowHeight};
  Session session;
  UnitRef blue, red;
};

TEST_F(DesktopTouch, ATapSelectsAndAHoldStrikes) {
  Finger(SDL_FINGERDOWN, 4, 4);
  Finger(SDL_FINGERUP, 4, 4);
  Frame();
  EXPECT_EQ(session.game.Selected, blue) << "the tap selected the unit under the finger";
  EXPECT_TRUE(test::HasText(window.list, "End turn")) << "the touch controls show";

  const int health = red->Health;
  Finger(SDL_FINGERDOWN, 5, 4);
  for (int f = 0; f < platform::TouchGestures::kHoldFrames + 2; ++f) Frame();
  Finger(SDL_FINGERUP, 5, 4);
  Frame();
  EXPECT_LT(red->Health, health) << "the hold struck the unit held";
  EXPECT_EQ(blue->Attacked, 1);
}

}  // namespace
}  // namespace brindlemark
