// The session without a window: from the start screen to a battle with the start screen's look, the leave
// question (which holds the battle still), the victory's choices, and a map that cannot hold the armies.
#include "brindlemark/session.h"

#include <gtest/gtest.h>

#include "brindlemark/pictures.h"
#include "support.h"

namespace brindlemark {
namespace {

using platform::DrawCommand;
using platform::DrawKind;

class Flow : public ::testing::Test, protected test::SessionTable {
 protected:
  void SetUp() override {
    std::vector<std::pair<int, int>> water;
    for (int c = 16; c < kColumns; ++c)
      for (int r = 0; r < kRows; ++r) water.emplace_back(c, r);  // no land at all on Red's half
    OpenOn({{"open.map", test::MapBytes({})}, {"cramped.map", test::MapBytes(water)}});
  }

  bool Frame() { return SessionFrame(); }
  void Key(int code) {
    input.key_down(code, false);
    input.key_up(code);
  }
  void ClickAt(PlatePlace place) {
    input.pointer_moved(static_cast<int>(place.x) + 4, static_cast<int>(place.y) + 4);
    input.button_down(platform::kMouseLeft);
    input.button_up(platform::kMouseLeft);
  }
  int UnitsOf(int team) const {
    int n = 0;
    for (const auto& column : session.game.Units)
      for (const UnitRef& unit : column) n += unit && unit->Team == team;
    return n;
  }
  // Starts a battle from the start screen with Enter.
  void StartBattle() {
    Key(platform::kKeyEnter);
    ASSERT_TRUE(Frame());
    ASSERT_EQ(session.stage, Stage::Battle);
  }
  // Red's units gone: the next frames find Blue the winner.
  void BlueWins() {
    for (auto& column : session.game.Units)
      for (UnitRef& unit : column)
        if (unit && unit->Team == kRed) unit = nullptr;
    for (int i = 0; i < 3 && session.stage == Stage::Battle; ++i) Frame();
    ASSERT_EQ(session.stage, Stage::Victory);
  }
};

TEST_F(Flow, StartBeginsABattleWithTheChoicesTheLookAndThePicturesAlreadyLoaded) {
  ASSERT_TRUE(Frame());
  EXPECT_EQ(session.stage, Stage::Start);
  EXPECT_EQ(list.commands().front().image, session.game.Pictures.GrassImage.id);
  const Game before = session.game;
  const int images_before = images.image_count();
  StartBattle();
  EXPECT_EQ(images.image_count(), images_before) << "no picture loaded again";
  for (int id = 0; id < static_cast<int>(kPictures.size()); ++id)
    EXPECT_EQ(PictureImage(session.game.Pictures, static_cast<PictureId>(id)),
              PictureImage(before.Pictures, static_cast<PictureId>(id)));
  EXPECT_EQ(UnitsOf(kBlue), 5);
  EXPECT_EQ(UnitsOf(kRed), 5);
  EXPECT_EQ(session.game.General.Team, kRed) << "one player, as Blue";
  EXPECT_TRUE(session.game.Look.DimActed);
  EXPECT_TRUE(session.game.Look.StatusInSide);
  EXPECT_TRUE(test::HasText(list, "Blue's turn")) << "this frame is the battle's first";
}

TEST_F(Flow, TwoPlayersAndMatchedArmiesAsChosen) {
  session.start.choices.computer = kNoSide;
  session.start.choices.matched = true;
  for (int battle = 0; battle < 20; ++battle) {
    session.stage = Stage::Start;
    StartBattle();
    EXPECT_EQ(session.game.General.Team, kNoSide);
    std::array<int, kUnitKinds> blue{}, red{};
    for (const auto& column : session.game.Units)
      for (const UnitRef& unit : column)
        if (unit) ++(unit->Team == kBlue ? blue : red)[static_cast<std::size_t>(unit->Char)];
    EXPECT_EQ(blue, red) << "battle " << battle;
  }
}

// Escape asks; while the question waits the battle holds still, even on the computer's turn, and presses meant
// for it are spent; N or Escape plays on, Y leaves for the start screen.
TEST_F(Flow, TheLeaveQuestionHoldsTheBattleAndAnswersYesOrNo) {
  StartBattle();
  // Space pressed while the question waits ends no turn afterwards.
  Key(platform::kKeyEscape);
  Frame();
  Key(platform::kKeySpace);
  Frame();
  Key(platform::kKeyN);
  Frame();
  Frame();
  ASSERT_EQ(session.stage, Stage::Battle);
  EXPECT_EQ(session.game.Turn, kBlue);

  Key(platform::kKeySpace);
  Frame();  // Red's turn: the computer's
  ASSERT_TRUE(ComputerOnTurn(session.game));
  for (int i = 0; i < kGeneralPace / 2; ++i) Frame();  // halfway to its first action
  Key(platform::kKeyEscape);
  Frame();
  ASSERT_EQ(session.stage, Stage::Leaving);
  EXPECT_TRUE(test::HasText(list, "Leave this battle? Y/N"));
  const std::size_t battle_commands = session.held->commands().size();
  const TGeneral general = session.game.General;
  const UnitRef selected = session.game.Selected;
  for (int i = 0; i < 3 * kGeneralPace; ++i) {
    input.button_down(platform::kMouseLeft);
    input.button_up(platform::kMouseLeft);
    Key(platform::kKeySpace);
    Frame();
    ASSERT_EQ(session.stage, Stage::Leaving);
  }
  EXPECT_EQ(session.game.General.Wait, general.Wait) << "the computer waits too";
  EXPECT_EQ(session.game.Selected, selected);
  EXPECT_EQ(session.game.Turn, kRed);
  ASSERT_GT(list.commands().size(), battle_commands);
  for (std::size_t i = 0; i < battle_commands; ++i)
    ASSERT_EQ(list.commands()[i], session.held->commands()[i]) << "the battle as Escape found it, under the question";
  EXPECT_TRUE(test::HasText(list, "Leave this battle? Y/N"));

  for (const int answer : {platform::kKeyN, platform::kKeyEscape}) {
    const int waiting = session.game.General.Wait;
    Key(answer);
    Frame();
    EXPECT_EQ(session.stage, Stage::Battle);
    Frame();
    EXPECT_EQ(session.game.General.Wait, waiting - 1) << "and plays on from where it was";
    Key(platform::kKeyEscape);
    Frame();
    ASSERT_EQ(session.stage, Stage::Leaving);
  }
  ClickAt(QuestionPlate(session.game.Look, 0));  // Yes
  Frame();
  EXPECT_EQ(session.stage, Stage::Start);
  EXPECT_EQ(list.commands().front().image, session.game.Pictures.GrassImage.id) << "the start screen, at once";
  Key(platform::kKeyEscape);
  EXPECT_FALSE(Frame()) << "Escape on the start screen quits";
}

TEST_F(Flow, AVictoryOffersPlayAgainAndMenuByKeyOrClick) {
  struct Case {
    std::vector<int> keys;  // the keys of one frame, or none for a click
    int clicked;            // the plate clicked, or -1
    Stage next;
  };
  const Case cases[] = {
      {{platform::kKeyEnter}, -1, Stage::Battle},
      {{platform::kKeySpace}, -1, Stage::Battle},
      {{platform::kKeyTab, platform::kKeyEnter}, -1, Stage::Start},
      {{platform::kKeyRight, platform::kKeySpace}, -1, Stage::Start},
      {{platform::kKeyEscape}, -1, Stage::Start},
      {{}, 0, Stage::Battle},
      {{}, 1, Stage::Start},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.keys.size() << " keys, plate " << c.clicked);
    session.stage = Stage::Start;
    session.start.choices = BattleChoices{kRed, 0, true};
    StartBattle();
    BlueWins();  // the frame that first says who won offers the choices with it
    EXPECT_TRUE(test::HasText(list, "Play again"));
    EXPECT_TRUE(test::HasText(list, "Menu"));
    EXPECT_TRUE(test::HasText(list, "Blue wins!"));
    // Changed since, to a map without room: Play again keeps the battle's own choices.
    session.start.choices = BattleChoices{kNoSide, 1, false};
    for (const int key : c.keys) Key(key);
    if (c.clicked >= 0) ClickAt(VictoryPlate(session.game.Look, c.clicked));
    Frame();
    EXPECT_EQ(session.stage, c.next);
    if (c.next == Stage::Battle) {
      EXPECT_EQ(session.game.Turn, kBlue);
      EXPECT_EQ(UnitsOf(kBlue), 5) << "placed afresh";
      EXPECT_EQ(UnitsOf(kRed), 5);
      EXPECT_EQ(session.game.General.Team, kRed) << "the same choices";
      EXPECT_TRUE(session.playing.matched);
    }
  }
}

TEST_F(Flow, AMapWithoutRoomForAnArmyKeepsTheStartScreenAndSaysWhy) {
  session.start.choices.map = 1;
  Key(platform::kKeyEnter);
  Frame();
  EXPECT_EQ(session.stage, Stage::Start);
  EXPECT_NE(session.start.message.find("cramped.map"), std::string::npos) << session.start.message;
  EXPECT_EQ(UnitsOf(kBlue) + UnitsOf(kRed), 0) << "no battle begun";
  session.start.choices.map = 0;
  StartBattle();
  EXPECT_EQ(session.start.message, "");
}

}  // namespace
}  // namespace brindlemark
