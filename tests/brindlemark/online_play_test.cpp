// Two players' sessions, each with its own input, meeting through the relay's own rooms in memory: the host opens
// a room from the start screen and the guest types its code; a battle played by their input alone (Blue's by the
// computer's judgement, Red ending its turns) to its victory, the same on both; Play again, which needs both;
// Menu, which ends it for both; a friend away and back, a relay restarted, a guest's program started afresh; the
// refusals on the start screen and on the command line; and two games that disagree, with their record written
// and played again.
#include "brindlemark/online_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "brindlemark/general.h"
#include "brindlemark/replay.h"
#include "brindlemark/rules_hash.h"
#include "brindlemark/session.h"
#include "brindlemark/tactics.h"
#include "scripted_side.h"
#include "support.h"
#include "tests/online/memory_relay.h"

namespace brindlemark {
namespace {

platform::RelayAddress Relay() { return *platform::parse_relay_address("ws://127.0.0.1:8000", nullptr); }

// One player: a session at its start screen, whole-field battles, its own input and its own kept seat.
struct Player {
  platform::ImageStore images;
  Session session;
  platform::DrawList list{images, kWindowWidth, kWindowHeight};
  platform::Input input;
  platform::SeededRandom random;
  test::ScriptedSide script;  // its side's orders, given as input

  Player(const std::vector<MapFile>& maps, online::test::MemoryRelay& relay, const std::string& name,
         std::uint64_t seed)
      : random(seed) {
    script.Side = name == "host" ? kBlue : kRed;
    script.Passive = script.Side == kRed;
    test::AddTestImages(images, session.game);
    session.pictures = test::AddTestMenuPictures(images);
    BattleChoices first;
    first.whole_field = true;
    session.start = OpenStartScreen(images, maps, maps[0].path(), first, session.game.Pictures);
    session.net = OnlineSetup{Relay(), relay.maker(), false, "seat-" + name};
    session.start.online = true;
    SetUpDrawing(list);
  }

  bool Frame() {
    list.begin_frame();
    return RunSessionFrame(session, input, list, random);
  }
  void Key(int code) {
    input.key_down(code, false);
    input.key_up(code);
  }
  // Orders as a person gives them on a whole battlefield: the pointer on the tile, the button or Space.
  void Give(const TOrders& orders) {
    if (orders.EndTurn) Key(platform::kKeySpace);
    if (!orders.Select && !orders.Strike) return;
    input.pointer_moved(orders.X * kTileSize + kTileSize / 2, orders.Y * kTileSize + kTileSize / 2);
    const int button = orders.Strike ? platform::kMouseRight : platform::kMouseLeft;
    input.button_down(button);
    input.button_up(button);
  }
  const OnlinePlay& play() const { return *session.online; }
  bool Online() const { return session.stage == Stage::Online; }
  bool Shows(std::string_view text) const { return test::HasText(list, text); }
  // Whether this player may give an order in its next frame.
  bool MayOrder() const {
    return Online() && play().stage == OnlineStage::Battle && play().built &&
           NextFrameSource(session.game, play().step, play().room->peer_present()) == FrameSource::Live;
  }
};

class Friends : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.write("maps/open.map", test::MapBytes({}));
    maps = {{folder.path("maps/"), "open.map", false, false}};
    host = std::make_unique<Player>(maps, relay, "host", 1);
    guest = std::make_unique<Player>(maps, relay, "guest", 2);
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      host->Frame();
      if (guest) guest->Frame();
    }
  }

  // The host chooses "Play a friend online" on its start screen; its code, as the relay gave it.
  std::string HostFromTheStartScreen() {
    host->session.start.focus = ItemIndex(host->session.start, ItemKind::Online);
    host->Key(platform::kKeyEnter);
    Frames(3);
    EXPECT_TRUE(host->Online());
    EXPECT_EQ(host->play().stage, OnlineStage::Waiting);
    return host->play().room->seat()->code;
  }
  // The guest chooses "Join with a code" and types it.
  void JoinFromTheStartScreen(Player& player, const std::string& code) {
    player.session.start.focus = ItemIndex(player.session.start, ItemKind::Join);
    player.Key(platform::kKeyEnter);
    Frames();
    ASSERT_TRUE(player.session.start.entry) << "the box to type the code in";
    player.input.text_typed(code.substr(0, 3) + "-" + code.substr(3));
    player.Key(platform::kKeyEnter);
    Frames(3);
  }
  void Meet() {
    const std::string code = HostFromTheStartScreen();
    EXPECT_TRUE(host->Shows("Your game's code"));
    JoinFromTheStartScreen(*guest, code);
    Frames(5);
    ASSERT_EQ(host->play().stage, OnlineStage::Battle);
    ASSERT_EQ(guest->play().stage, OnlineStage::Battle);
  }

  // One frame of both, each player's orders given by its input: Blue's from the computer's judgement, a click at a
  // time, Red's an end of its turn.
  void PlayFrame() {
    for (Player* player : {host.get(), guest.get()})
      if (player && player->MayOrder())
        player->Give(player->script.Next(player->session.game, player->play().step.Turn));
    Frames();
  }

  void PlayToTheEnd(int most_frames = 60'000) {
    for (int f = 0; f < most_frames; ++f) {
      PlayFrame();
      if (host->play().stage == OnlineStage::Victory && guest->play().stage == OnlineStage::Victory) return;
    }
    FAIL() << "no victory";
  }

  void ExpectTheSameChecks() {
    const auto& a = host->play().step.OwnChecks;
    const auto& b = guest->play().step.OwnChecks;
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [frame, check] : a) {
      ASSERT_TRUE(b.count(frame)) << frame;
      EXPECT_EQ(b.at(frame).Hash, check.Hash) << "turn " << check.Turn;
    }
  }

  test::TempFolder folder;
  test::ScopedEnvironment state{"XDG_STATE_HOME", folder.path("state")};
  test::ScopedEnvironment config{"XDG_CONFIG_HOME", folder.path("config")};
  std::vector<MapFile> maps;
  online::test::MemoryRelay relay;
  std::unique_ptr<Player> host;
  std::unique_ptr<Player> guest;
};

TEST_F(Friends, MeetThroughTheStartScreenAndPlayOneBattleToItsVictory) {
  Meet();
  EXPECT_EQ(host->play().local_side, kBlue) << "the host's choice, one as Blue";
  EXPECT_EQ(guest->play().local_side, kRed);
  EXPECT_TRUE(host->Shows("Your turn (Blue)"));
  EXPECT_TRUE(guest->Shows("Blue's turn (you are Red)"));
  PlayToTheEnd();
  EXPECT_TRUE(host->Shows("You win! (Blue)"));
  EXPECT_TRUE(guest->Shows("Blue wins!"));
  EXPECT_TRUE(guest->Shows("Play again"));
  ExpectTheSameChecks();
  EXPECT_EQ(RulesHash(host->session.game, host->play().random) == 0, false);
}

TEST_F(Friends, PlayAgainNeedsBothAndMenuEndsItForBoth) {
  Meet();
  PlayToTheEnd();
  const std::uint64_t first_seed = host->play().opening.Seed;
  host->Key(platform::kKeyEnter);  // Play again has the focus
  Frames(5);
  EXPECT_EQ(host->play().stage, OnlineStage::Victory);
  EXPECT_TRUE(host->Shows("Waiting for Red to choose Play again\u2026"));
  guest->Key(platform::kKeyEnter);
  Frames(5);
  ASSERT_EQ(host->play().stage, OnlineStage::Battle);
  ASSERT_EQ(guest->play().stage, OnlineStage::Battle);
  EXPECT_NE(host->play().opening.Seed, first_seed) << "the armies placed afresh";
  EXPECT_EQ(host->play().opening.Seed, guest->play().opening.Seed);
  EXPECT_EQ(SideHealth(host->session.game, kRed), 5 * kFullHealth);
  PlayToTheEnd();
  ExpectTheSameChecks();

  guest->Key(platform::kKeyEscape);  // Menu
  Frames(5);
  EXPECT_EQ(guest->session.stage, Stage::Start);
  EXPECT_EQ(host->play().stage, OnlineStage::Over);
  EXPECT_TRUE(host->Shows("Red has left the battle."));
  host->Key(platform::kKeyEnter);
  Frames();
  EXPECT_EQ(host->session.stage, Stage::Start);
  EXPECT_EQ(relay.rooms(), 0u);
}

// By touch, with no Escape: a tap cancels the wait for the friend; and on the far side's turn a held finger
// fills no ring, since it could strike nothing.
TEST_F(Friends, ByTouchATapCancelsTheWaitAndTheFarTurnTakesNoHold) {
  HostFromTheStartScreen();
  host->input.finger_down(1, 5, 5);
  Frames();
  EXPECT_TRUE(host->Shows("Tap: cancel"));
  host->input.finger_up(1, 5, 5);
  Frames();
  EXPECT_EQ(host->session.stage, Stage::Start);

  host->session.stage = Stage::Start;
  guest.reset();
  guest = std::make_unique<Player>(maps, relay, "guest", 2);
  Meet();
  ASSERT_EQ(guest->session.game.Turn, kBlue) << "the host's turn";
  UnitRef red;
  for (const auto& column : guest->session.game.Units)
    for (const UnitRef& unit : column)
      if (unit && unit->Team == kRed) red = unit;
  ASSERT_TRUE(red);
  guest->input.finger_down(1, red->Pos->X * kTileSize + 16, red->Pos->Y * kTileSize + 16);
  for (int f = 0; f < 10; ++f) Frames();
  EXPECT_FALSE(guest->session.touch.frame.holding);
  EXPECT_TRUE(guest->Shows("End turn")) << "the touch controls show all the same";
}

TEST_F(Friends, EscapeAsksAndYesLeavesTheBattleForBoth) {
  Meet();
  for (int f = 0; f < 100; ++f) PlayFrame();
  guest->Key(platform::kKeyEscape);
  Frames();
  EXPECT_EQ(guest->play().stage, OnlineStage::Leaving);
  EXPECT_TRUE(guest->Shows("Leave this battle? Y/N"));
  guest->Key(platform::kKeyN);
  Frames();
  EXPECT_EQ(guest->play().stage, OnlineStage::Battle);
  guest->Key(platform::kKeyEscape);
  Frames();
  guest->Key(platform::kKeyY);
  Frames(5);
  EXPECT_EQ(guest->session.stage, Stage::Start);
  EXPECT_TRUE(host->Shows("Red has left the battle."));
}

TEST_F(Friends, AFriendAwayIsWaitedForAndTheBattleGoesOnWhenTheyAreBack) {
  Meet();
  for (int f = 0; f < 300; ++f) PlayFrame();
  relay.drop(1);  // the guest's link, as a laptop's that slept
  host->Frame();
  EXPECT_TRUE(host->Shows("Waiting for Red to come back\u2026"));
  Frames(100);
  EXPECT_FALSE(host->Shows("Waiting for Red to come back\u2026")) << "the guest's game came back by itself";

  relay.restart();
  relay.set_reachable(false);
  Frames(3);
  EXPECT_TRUE(host->Shows("Connecting to the relay again\u2026"));
  EXPECT_TRUE(guest->Shows("Connecting to the relay again\u2026"));
  relay.set_reachable(true);
  Frames(400);
  EXPECT_FALSE(host->Shows("Connecting to the relay again\u2026")) << "the room came back from a record";
  PlayToTheEnd();
  ExpectTheSameChecks();
}

TEST_F(Friends, AGuestWhoseProgramEndedComesBackWithTheSameCodeToTheSamePlace) {
  Meet();
  const std::string code = host->play().room->seat()->code;
  while (host->play().step.Turn < 6) PlayFrame();  // in the middle of the battle, on Blue's turn
  ASSERT_EQ(host->play().stage, OnlineStage::Battle);
  const std::int32_t frame = host->session.game.Frame;
  guest.reset();  // killed
  host->Frame();
  EXPECT_TRUE(host->Shows("Waiting for Red to come back\u2026"));
  guest = std::make_unique<Player>(maps, relay, "guest", 3);
  JoinOnline(guest->session, code);  // the same command again
  for (int f = 0; f < 200 && guest->session.game.Frame < frame; ++f) Frames();
  ASSERT_GE(guest->session.game.Frame, frame) << "the record played again";
  EXPECT_EQ(RulesHash(guest->session.game, guest->play().random), RulesHash(host->session.game, host->play().random));
  EXPECT_EQ(guest->play().local_side, kRed);
  PlayToTheEnd();
  ExpectTheSameChecks();
}

TEST_F(Friends, RefusalsReturnToTheStartScreenWithTheirSentence) {
  JoinFromTheStartScreen(*guest, "ZZZ999");
  EXPECT_EQ(guest->session.stage, Stage::Start);
  EXPECT_EQ(guest->session.start.message,
            "no game has the code ZZZ999: it is mistyped, or that game has ended or expired");
  EXPECT_FALSE(guest->session.fatal) << "from the start screen it only says so";

  // A code as no code can be is refused in its box, before any relay is asked.
  guest->session.start.focus = ItemIndex(guest->session.start, ItemKind::Join);
  guest->Key(platform::kKeyEnter);
  Frames();
  guest->input.text_typed("ABC10");
  guest->Key(platform::kKeyEnter);
  Frames();
  ASSERT_TRUE(guest->session.start.entry);
  EXPECT_EQ(guest->session.start.entry->problem, "a code is six letters and digits, without 0, O, 1, I or L");
  guest->Key(platform::kKeyEscape);
  Frames();
  EXPECT_FALSE(guest->session.start.entry);

  // Asked for on the command line, a game that cannot begin ends the program with its sentence.
  relay.set_reachable(false);
  guest->session.from_terminal = true;
  JoinOnline(guest->session, "ABC234");
  Frames(3);
  ASSERT_TRUE(guest->session.fatal);
  EXPECT_EQ(*guest->session.fatal, "cannot reach ws://127.0.0.1:8000/relay: Connection refused");
}

// Faults of the guest's machine, each made once after the battle's first strike.
struct Fault {
  const char* name;  // the test's own, for gtest
  void (*make)(Session& guest);
};
const Fault kFaults[] = {
    // A fault of its arithmetic, say: a point off every unit.
    {"Arithmetic",
     [](Session& guest) {
       for (const auto& column : guest.game.Units)
         for (const UnitRef& unit : column)
           if (unit && unit->Health > 1) --unit->Health;
     }},
    // Its random numbers one draw ahead of the host's, as a build that skipped a draw would be.
    {"RandomDraw", [](Session& guest) { (void)guest.online->random.integer(0, 1); }},
};

class Faults : public Friends, public ::testing::WithParamInterface<Fault> {};
INSTANTIATE_TEST_SUITE_P(OfTheGuest, Faults, ::testing::ValuesIn(kFaults),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(Faults, TwoGamesThatDisagreeSaySoAndWriteARecordThatPlaysAgain) {
  Meet();
  bool made = false;
  for (int f = 0; f < 60'000 && host->play().stage != OnlineStage::Over; ++f) {
    if (!made && guest->session.game.LastStrike.Striker >= 0) {
      GetParam().make(guest->session);
      made = true;
    }
    PlayFrame();
  }
  ASSERT_TRUE(made) << GetParam().name;
  Frames(5);
  ASSERT_EQ(host->play().stage, OnlineStage::Over);
  ASSERT_EQ(guest->play().stage, OnlineStage::Over);
  const std::string said = host->play().over.front();
  EXPECT_EQ(said.rfind("The two games disagree (turn ", 0), 0u) << said;
  EXPECT_EQ(guest->play().over.front(), said) << "both in the same turn";
  const std::string where = host->play().over.at(1);
  ASSERT_EQ(where.rfind("Its record is in ", 0), 0u) << where;
  const std::string path = where.substr(std::string("Its record is in ").size());
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  Replay replay;
  std::string why;
  ASSERT_TRUE(OpenReplay(replay, text.str(), host->session.game.Pictures, host->session.game.Look, &why)) << why;
  std::vector<std::string> lines;
  platform::ImageStore images;
  platform::DrawList list{images, kFieldWidth, kFieldHeight};
  while (!ReplayDone(replay)) {
    list.begin_frame();
    for (const std::string& line : ReplayFrame(replay, list)) lines.push_back(line);
  }
  const bool differs = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("Red's machine") != std::string::npos && l.find("(differs)") != std::string::npos;
  });
  EXPECT_TRUE(differs) << "the replay shows where the guest's machine went its own way";
}

}  // namespace
}  // namespace brindlemark
