// Two pellicor machines playing one game through the relay's own rooms in memory, each frame as the program runs
// it and each player's clicks made by a script (the greedy computer's colours, a deal now and then, a click for the
// next board): whole games to their ends with equal hashes at every move, a machine started afresh that finds its
// place from the room's record, a tampered move that both see in its turn, the notices over the board, leaving, and
// a game that cannot begin.
#include "pellicor/online_play.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "online/online_setup.h"
#include "online/relay_protocol.h"
#include "pellicor/computer.h"
#include "pellicor/layout.h"
#include "platform/kept_text.h"
#include "support.h"
#include "tests/online/memory_relay.h"
#include "tests/support/scratch.h"

namespace pellicor::test {
namespace {

constexpr std::uint64_t kSeed = 2024;
constexpr std::int64_t kFrameMs = 16;

platform::RelayAddress Relay() { return *platform::parse_relay_address("ws://127.0.0.1:8000", nullptr); }

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One machine: its game, drawn into a list of its own, its input, and its player's own folders for what it keeps,
// which are this process's XDG folders while it runs.
struct Machine {
  std::string name;
  std::string state, config;
  platform::ImageStore images;
  Game game;
  platform::DrawList list{images, kScreenWidth, kScreenHeight};
  platform::Input input;
  std::optional<OnlinePlay> play;
  std::vector<std::string> told;  // what it said on standard output, line by line

  Machine(const test_support::TempFolder& folder, std::string who) : name(std::move(who)) {
    state = folder.path(name + "-state");
    config = folder.path(name + "-config");
    AddTestImages(images, game);
  }
  // Runs `work` with this machine's folders as the player's.
  template <class Work>
  auto Within(Work work) {
    test_support::ScopedEnvironment state_home("XDG_STATE_HOME", state);
    test_support::ScopedEnvironment config_home("XDG_CONFIG_HOME", config);
    return work();
  }
  bool Frame(std::int64_t now) {
    list.begin_frame();
    const bool escape = Within([&] { return RunOnlineFrame(game, *play, input, list, now); });
    for (std::size_t at = 0; at < play->announce.size();) {
      const std::size_t end = play->announce.find('\n', at);
      told.push_back(play->announce.substr(at, end - at));
      at = end + 1;
    }
    play->announce.clear();
    return escape;
  }
  void Click(int x, int y) {
    input.pointer_moved(x, y);
    input.button_down(platform::kMouseLeft);
    input.button_up(platform::kMouseLeft);
  }
  void ClickColour(int colour) { Click(ButtonX(colour) + kCellWidth / 2, kPaletteY + kCellHeight / 2); }
  MoveOrder& order() { return play->order; }
  std::optional<std::string> kept_seat() {
    return Within([] { return platform::kept_text(platform::KeptKind::State, kSeatKept); });
  }
  std::string texts() const { return std::string(list.texts()); }
  // The board's cells drawn (a position off the board draws the empty frame 0).
  int cells_drawn() const {
    int drawn = 0;
    for (const platform::DrawCommand& c : list.commands())
      drawn +=
          c.kind == platform::DrawKind::Image && c.image == game.CellImage.id && c.y > kPaletteBottom && c.frame != 0;
    return drawn;
  }
};

// How a scripted player plays: the greedy computer's colour for its side, a new board dealt at `deal_at` moves on
// the first board, and a click for the next board once one is won.
struct Script {
  int deal_at = 0;   // 0: never
  bool next = true;  // clicks for the next board; without, the test does
  void Act(Machine& m) const {
    const MoveOrder& order = m.order();
    if (!LocalMayAct(m.game, order)) return;
    if (m.game.Screen == kGameOver) {
      if (next) m.Click(320, 240);
      return;
    }
    if (order.Board == 1 && deal_at > 0 && order.Move == deal_at) return m.Click(40, 470);
    m.ClickColour(GreedyMove(m.game, order.LocalPlayer));
  }
};

// A link that hands each text it sends to `change` first: a tampered connection.
class TamperedLink final : public platform::RelayLink {
 public:
  TamperedLink(std::unique_ptr<platform::RelayLink> link, std::function<std::string(std::string)> change)
      : link_(std::move(link)), change_(std::move(change)) {}
  void poll() override { link_->poll(); }
  platform::LinkState state() const override { return link_->state(); }
  void send(std::string text) override { link_->send(change_(std::move(text))); }
  std::optional<std::string> receive() override { return link_->receive(); }
  const std::string& why_closed() const override { return link_->why_closed(); }
  void close() override { link_->close(); }

 private:
  std::unique_ptr<platform::RelayLink> link_;
  std::function<std::string(std::string)> change_;
};

struct TwoMachines : ::testing::Test {
  test_support::TempFolder folder;
  online::test::MemoryRelay relay;
  std::int64_t now = 0;
  std::unique_ptr<Machine> host = std::make_unique<Machine>(folder, "host");
  std::unique_ptr<Machine> guest = std::make_unique<Machine>(folder, "guest");
  int pairs = 0;

  // Two new machines, with folders of their own, for another game.
  void NewPair() {
    ++pairs;
    host = std::make_unique<Machine>(folder, "host" + std::to_string(pairs));
    guest = std::make_unique<Machine>(folder, "guest" + std::to_string(pairs));
  }

  OnlineSetup Net(platform::LinkMaker maker = {}) { return {Relay(), maker ? maker : relay.maker(), false}; }
  void Host(Machine& m, platform::LinkMaker maker = {}) {
    m.play.emplace(m.Within([&] { return HostOnline(Net(maker), kSeed); }));
  }
  void Join(Machine& m, const std::string& code) {
    m.play.emplace(m.Within([&] { return JoinOnline(Net(), code); }));
  }
  std::string Code() { return host->play->room->seat()->code; }
  // Host, then join with the host's code, and a few frames for both to be in.
  void Meet() {
    Host(*host);
    Frames(5);
    ASSERT_TRUE(host->play->room->seat());
    Join(*guest, Code());
    Frames(5);
    ASSERT_EQ(host->play->stage, OnlineStage::Playing);
    ASSERT_EQ(guest->play->stage, OnlineStage::Playing);
  }
  void Frames(int count, const Script* script = nullptr) {
    for (int f = 0; f < count; ++f, now += kFrameMs) {
      for (Machine* m : {host.get(), guest.get()}) {
        if (!m->play) continue;
        if (script) script->Act(*m);
        m->Frame(now);
      }
    }
  }
  // Frames until `done` holds, at most `most`; whether it came to hold.
  bool FramesUntil(const std::function<bool()>& done, int most, const Script* script = nullptr) {
    for (int f = 0; f < most && !done(); ++f) Frames(1, script);
    return done();
  }
  // Both machines are at the same place with the same position and the same hashes so far.
  void ExpectTheSameGame(const std::string& when) {
    const MoveOrder &a = host->order(), &b = guest->order();
    EXPECT_EQ(a.Board, b.Board) << when;
    EXPECT_EQ(a.Move, b.Move) << when;
    EXPECT_EQ(host->game.CellColour, guest->game.CellColour) << when;
    EXPECT_EQ(host->game.CellOwner, guest->game.CellOwner) << when;
    EXPECT_EQ(host->game.Player, guest->game.Player) << when;
    EXPECT_EQ(a.Hashes, b.Hashes) << when;
    EXPECT_FALSE(a.Disagreement) << when;
    EXPECT_FALSE(b.Disagreement) << when;
  }
  bool Won(int board) {
    return host->order().Board == board && host->game.Screen == kGameOver && guest->order().Board == board &&
           guest->game.Screen == kGameOver;
  }
};

TEST_F(TwoMachines, TheHostWaitsForAFriendThenBothShowTheBoardDealtFromTheSeed) {
  Host(*host);
  Frames(5);
  EXPECT_EQ(host->play->stage, OnlineStage::Waiting);
  EXPECT_EQ(host->texts(), "Waiting for a friend: code " + Code());
  EXPECT_EQ(host->cells_drawn(), 0) << "nothing of the board";
  EXPECT_EQ(host->told,
            (std::vector<std::string>{"code: " + Code(), "link: http://127.0.0.1:8000/pellicor.html?join=" + Code()}));
  const std::optional<std::string> seat = host->kept_seat();
  ASSERT_TRUE(seat);
  EXPECT_NE(seat->find("code " + Code()), std::string::npos) << *seat;
  EXPECT_EQ(host->Within([] { return platform::kept_text(platform::KeptKind::Setting, online::kRelayKept); }),
            std::optional<std::string>("ws://127.0.0.1:8000/relay"));

  Join(*guest, Code());
  Frames(5);
  for (Machine* m : {host.get(), guest.get()}) {
    EXPECT_EQ(m->play->stage, OnlineStage::Playing) << m->name;
    EXPECT_EQ(m->texts(), "") << m->name << ": no notice over the board";
    EXPECT_EQ(m->cells_drawn(), kBoardCells) << m->name;
    EXPECT_EQ(m->game.Player, 1) << m->name;
  }
  EXPECT_EQ(host->order().LocalPlayer, 1);
  EXPECT_EQ(guest->order().LocalPlayer, 2);
  EXPECT_TRUE(guest->told.empty()) << "only the host tells a code";
  Game dealt;
  platform::SeededRandom random(kSeed);
  NewBoard(dealt, random);
  EXPECT_EQ(guest->game.CellColour, dealt.CellColour) << "dealt from the host's seed";
  ExpectTheSameGame("at the first deal");
}

TEST_F(TwoMachines, OnlyThePlayerOnTurnMovesOrDealsAndTheTitleCornerDoesNothing) {
  Meet();
  const auto records = [&] { return std::make_pair(host->play->room->record(), guest->play->room->record()); };
  const auto before = records();
  const Game position = host->game;
  // Player 2 clicks every allowed colour and the new-board corner on player 1's turn; player 1 clicks the corner
  // that returns to the title in the game for two at one machine.
  for (int colour = 1; colour <= kColours; ++colour) {
    guest->ClickColour(colour);
    Frames(1);
  }
  guest->Click(40, 470);
  host->Click(600, 470);
  Frames(3);
  EXPECT_EQ(records(), before) << "nothing was sent";
  EXPECT_EQ(host->game.CellColour, position.CellColour);
  EXPECT_EQ(guest->game.CellOwner, position.CellOwner);
  EXPECT_EQ(host->game.Screen, kTwoPersonGame);

  const int colour = GreedyMove(host->game, 1);
  host->ClickColour(colour);
  Frames(3);
  EXPECT_EQ(host->order().Move, 1);
  EXPECT_EQ(guest->game.Player, 2);
  const std::vector<std::string>& sent = host->play->room->record().seats[0];
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], "m 1 1 " + std::to_string(colour));
  EXPECT_EQ(sent[1], "h 1 1 " + HashText(host->order().Hashes.at({1, 1}))) << "and the hash after it";
  ExpectTheSameGame("after player 1's move");
  host->Click(40, 470);  // no longer player 1's turn
  Frames(3);
  EXPECT_EQ(guest->order().Board, 1);
  guest->Click(40, 470);
  Frames(3);
  EXPECT_EQ(host->order().Board, 2);
  EXPECT_EQ(host->game.Player, 1);
  ExpectTheSameGame("after player 2 dealt a new board");
}

TEST_F(TwoMachines, PlayWholeGamesWithNewBoardsToTheirEndsWithEqualHashesAtEveryMove) {
  Meet();
  const Script script{.deal_at = 5, .next = false};
  // The first board is left for another after five moves; boards 2 and 3 are played to their ends.
  ASSERT_TRUE(FramesUntil([&] { return Won(2); }, 4000, &script));
  ExpectTheSameGame("board 2 won");
  EXPECT_GT(host->order().Move, 10);

  // One player's click for the next board: the other machine waits for its own.
  host->Click(320, 240);
  Frames(3);
  EXPECT_EQ(host->texts(), "Waiting for player 2 to click\u2026");
  EXPECT_EQ(guest->texts(), "");
  EXPECT_TRUE(Won(2)) << "no board is dealt yet";
  guest->Click(320, 240);
  Frames(3);
  EXPECT_EQ(host->order().Board, 3);
  EXPECT_EQ(guest->order().Board, 3);
  ASSERT_TRUE(FramesUntil([&] { return Won(3); }, 4000, &script));
  ExpectTheSameGame("board 3 won");

  // Every move of every board has the same hash on both machines, and each machine told each board's end.
  for (const auto& [key, hash] : host->order().Hashes) EXPECT_EQ(guest->order().Hashes.at(key), hash);
  EXPECT_EQ(host->order().Hashes.count({1, 5}), 1u);
  EXPECT_EQ(host->order().Hashes.count({1, 6}), 0u) << "board 1 was left after five moves";
  const std::string end3 = "game over: board 3, hash " + HashText(host->order().Hashes.at({3, host->order().Move}));
  EXPECT_EQ(host->told.back(), end3);
  EXPECT_EQ(guest->told.back(), end3);
  EXPECT_EQ(guest->told.size(), 2u) << "boards 2 and 3";
  Frames(3);  // the last hash on its way
  EXPECT_EQ(online::EncodeRecord(host->play->room->record()), online::EncodeRecord(guest->play->room->record()));
}

// The program is killed mid-game and started again: a new game and a new seat of its own in the room, from the kept
// seat, which finds its place from the room's record and plays the game out.
TEST_F(TwoMachines, AMachineStartedAfreshFindsItsPlaceAndFinishesTheGame) {
  for (const bool host_dies : {false, true}) {
    SCOPED_TRACE(host_dies ? "the host's program" : "the guest's program");
    NewPair();
    Meet();
    const Script script{.deal_at = 3};
    ASSERT_TRUE(FramesUntil([&] { return host->order().Board == 2 && host->order().Move == 6; }, 2000, &script));
    Frames(3);
    std::unique_ptr<Machine>& dying = host_dies ? host : guest;
    const std::size_t kept = host->play->room->record().seats[host_dies ? 0 : 1].size();
    const std::string code = Code();
    const std::string name = dying->name;
    dying = std::make_unique<Machine>(folder, name);
    Frames(3);
    EXPECT_EQ((host_dies ? guest : host)->texts(),
              "Waiting for player " + std::string(host_dies ? "1" : "2") + " to come back\u2026");
    if (host_dies) {
      Host(*host);
    } else {
      Join(*guest, code);
    }
    EXPECT_TRUE(dying->play->came_back);
    Frames(5);
    ExpectTheSameGame("back");
    EXPECT_EQ(host->order().Board, 2);
    EXPECT_EQ(host->order().Move, 6);
    EXPECT_EQ(guest->play->room->record().seats[host_dies ? 0 : 1].size(), kept)
        << "the machine back sends nothing again that the room holds";
    ASSERT_TRUE(FramesUntil([&] { return Won(2); }, 4000, &script));
    ExpectTheSameGame("board 2 won");
    Frames(3);  // the last hash on its way
    EXPECT_EQ(online::EncodeRecord(host->play->room->record()), online::EncodeRecord(guest->play->room->record()));
  }
}

// The host's moves reach the guest changed on the way: both games see the disagreement in that turn, stop, and write
// the room's record.
TEST_F(TwoMachines, ATamperedMoveShowsTheDisagreementOnBothInItsTurn) {
  struct Case {
    const char* name;
    std::function<MoveMessage(const MoveMessage& sent, const Game& before)> tamper;
  };
  const Case cases[] = {
      {"another colour the guest may play",
       [](const MoveMessage& m, const Game& g) {
         int other = 1;
         while (other == m.Colour || !IsAllowed(g, other)) ++other;
         return MoveMessage{m.Board, m.Move, other};
       }},
      {"a colour the guest holds",
       [](const MoveMessage& m, const Game& g) {
         return MoveMessage{m.Board, m.Move, g.CellColour[kHome2.column][kHome2.row]};
       }},
      {"another move number",
       [](const MoveMessage& m, const Game&) {
         return MoveMessage{m.Board, m.Move + 2, m.Colour};
       }},
  };
  constexpr std::int32_t kTampered = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewPair();
    // The guest's position before the host's move is the host's too.
    const auto change = [&](std::string text) {
      auto message = online::Decode(text, nullptr);
      if (!message || message->verb != online::Verb::Send) return text;
      const auto game = DecodeMessage(message->body, nullptr);
      const auto* move = game ? std::get_if<MoveMessage>(&*game) : nullptr;
      if (!move || move->Move != kTampered) return text;
      message->body = EncodeMessage(c.tamper(*move, guest->game));
      return online::Encode(*message);
    };
    platform::LinkMaker inner = relay.maker();
    Host(*host, [inner, change](const platform::RelayAddress& address) {
      return std::make_unique<TamperedLink>(inner(address), change);
    });
    Frames(5);
    Join(*guest, Code());
    Frames(5);
    const Script script;
    ASSERT_TRUE(FramesUntil([&] { return host->play->stage == OnlineStage::Over; }, 200, &script));
    Frames(5, &script);
    const std::string heading = "The two games disagree (turn " + std::to_string(kTampered) + ")";
    for (Machine* m : {host.get(), guest.get()}) {
      ASSERT_EQ(m->play->stage, OnlineStage::Over) << m->name;
      ASSERT_GE(m->play->over.size(), 3u) << m->name;
      EXPECT_EQ(m->play->over[0], heading) << m->name;
      const std::string file = m->state + "/brindlemark-pellicor/pellicor-" + Code() + "-turn5.record";
      EXPECT_EQ(m->play->over[2], file) << m->name;
      EXPECT_EQ(FileText(file), online::EncodeRecord(m->play->room->record())) << m->name;
      EXPECT_NE(m->texts().find(heading), std::string::npos) << m->name << ": " << m->texts();
      EXPECT_LE(m->order().Move, kTampered) << m->name << ": play stopped there";
    }
    // Escape still quits, and leaves the room.
    host->input.key_down(platform::kKeyEscape, false);
    EXPECT_TRUE(host->Frame(now));
  }
}

TEST_F(TwoMachines, TheNoticesOfAFarPlayerAwayAndOfALostRelayShowOverTheBoard) {
  Meet();
  relay.set_reachable(false);
  relay.drop(1);  // the guest's link, as a laptop's that slept
  Frames(3);
  EXPECT_EQ(host->texts(), "Waiting for player 2 to come back\u2026");
  EXPECT_EQ(guest->texts(), "Connecting to the relay again\u2026");
  EXPECT_EQ(host->cells_drawn(), kBoardCells) << "the board shows under the notice";
  host->ClickColour(GreedyMove(host->game, 1));
  Frames(3);
  EXPECT_EQ(host->order().Move, 0) << "no move while the friend is away";
  relay.set_reachable(true);
  Frames(60);
  EXPECT_EQ(host->texts(), "");
  EXPECT_EQ(guest->texts(), "");
}

TEST_F(TwoMachines, EscapeLeavesTheRoomAndTheFarPlayerIsTold) {
  Meet();
  host->input.key_down(platform::kKeyEscape, false);
  ASSERT_TRUE(host->Frame(now));
  const std::int64_t escaped = now;
  host->Within([&] { LeaveOnline(*host->play, now); });
  EXPECT_FALSE(host->kept_seat()) << "a game left is not come back to";
  EXPECT_TRUE(FramesUntil([&] { return LeftOnline(*host->play, now); }, 100));
  EXPECT_LE(now - escaped, online::kLeaveWaitMs + 250) << "within about a second of the game's clock";
  Frames(3);
  EXPECT_EQ(guest->play->stage, OnlineStage::Over);
  EXPECT_EQ(guest->texts(), "Player 1 has left the game.Escape quits");
  EXPECT_FALSE(guest->kept_seat());
  guest->input.key_down(platform::kKeyEscape, false);
  EXPECT_TRUE(guest->Frame(now));
  guest->Within([&] { LeaveOnline(*guest->play, now); });
  EXPECT_TRUE(LeftOnline(*guest->play, now)) << "the room is gone: nothing to wait for";
}

TEST_F(TwoMachines, AHostWhoseKeptRoomIsGoneOpensANewOne) {
  Host(*host);
  Frames(5);
  const std::string first = Code();
  host = std::make_unique<Machine>(folder, "host");
  relay.restart();  // the rooms are lost
  Host(*host);
  EXPECT_TRUE(host->play->came_back);
  Frames(10);
  ASSERT_TRUE(host->play->room->seat());
  EXPECT_NE(Code(), first);
  EXPECT_EQ(host->play->stage, OnlineStage::Waiting);
  EXPECT_FALSE(host->play->fatal);
  EXPECT_EQ(host->told.front(), "code: " + Code());
  EXPECT_NE(host->kept_seat()->find("code " + Code()), std::string::npos) << "the new room's seat is kept";
}

TEST_F(TwoMachines, AGameThatCannotBeginEndsWithTheRoomsSentence) {
  Meet();
  struct Case {
    const char* name;
    std::function<void(Machine&)> enter;
    std::string why;
  };
  const Case cases[] = {
      {"an unknown code", [&](Machine& m) { Join(m, "ZZZ999"); },
       "no game has the code ZZZ999: it is mistyped, or that game has ended or expired"},
      {"a full room", [&](Machine& m) { Join(m, Code()); }, "the game " + Code() + " already has its two players"},
      {"no relay",
       [&](Machine& m) {
         relay.set_reachable(false);
         Join(m, Code());
       },
       "cannot reach ws://127.0.0.1:8000/relay: Connection refused"},
  };
  for (const Case& c : cases) {
    Machine third(folder, "third");
    c.enter(third);
    for (int f = 0; f < 5 && !third.play->fatal; ++f, now += kFrameMs)
      third.Within([&] { PollOnline(third.game, *third.play, now); });
    EXPECT_EQ(third.play->fatal, std::optional<std::string>(c.why)) << c.name;
    relay.set_reachable(true);
  }
}

}  // namespace
}  // namespace pellicor::test
