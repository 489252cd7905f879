// A player's seat in a room, through the relay's own rooms in memory: hosting and joining, messages kept and passing
// both ways in order, a link that breaks and comes back, a relay restarted that gets the room back from a player's
// record, a player who comes back afresh, leaving, and every refusal told in one sentence.
#include "online/room_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_relay.h"

namespace online {
namespace {

using Kind = RoomEvent::Kind;

const GameId kGame{"brindlemark", 1};

platform::RelayAddress Relay() { return *platform::parse_relay_address("ws://127.0.0.1:8000", nullptr); }

struct Clients : ::testing::Test {
  test::MemoryRelay relay;
  std::int64_t now = 0;

  std::unique_ptr<RoomClient> Make(Entry entry, const GameId& game = kGame) {
    return std::make_unique<RoomClient>(game, Relay(), relay.maker(), std::move(entry));
  }
  std::unique_ptr<RoomClient> Host(std::string opening = "seed 1") {
    return Make(Entry{Entry::Kind::Host, std::move(opening), "", {}});
  }
  std::unique_ptr<RoomClient> Join(const std::string& code) { return Make(Entry{Entry::Kind::Join, "", code, {}}); }

  // A few frames of both clients, 50 ms each: enough for any answer of the relay, and for a broken link's first
  // retry.
  void Run(std::initializer_list<RoomClient*> clients, int frames = 20) {
    for (int f = 0; f < frames; ++f, now += 50)
      for (RoomClient* client : clients) client->poll(now);
  }

  static std::vector<RoomEvent> Events(RoomClient& client) {
    std::vector<RoomEvent> events;
    while (auto event = client.next_event()) events.push_back(*event);
    return events;
  }
  // The game's messages among `events`: each as its kind's letter and its text ("t:o 1", "o:h 2").
  static std::vector<std::string> Messages(const std::vector<RoomEvent>& events) {
    std::vector<std::string> texts;
    for (const RoomEvent& e : events)
      if (e.kind == Kind::Own || e.kind == Kind::Theirs)
        texts.push_back(std::string(e.kind == Kind::Own ? "o:" : "t:") + e.text);
    return texts;
  }
  static bool Has(const std::vector<RoomEvent>& events, Kind kind) {
    return std::any_of(events.begin(), events.end(), [&](const RoomEvent& e) { return e.kind == kind; });
  }
};

TEST_F(Clients, TwoPlayersMeetAndTheirMessagesCrossInOrder) {
  auto host = Host("seed 42");
  Run({host.get()});
  ASSERT_EQ(host->state(), RoomState::Seated);
  ASSERT_TRUE(host->seat());
  const std::vector<RoomEvent> opened = Events(*host);
  ASSERT_GE(opened.size(), 2u);
  EXPECT_EQ(opened[0].kind, Kind::Seated);
  EXPECT_EQ(opened[1].kind, Kind::Round) << "the host's game begins too";
  EXPECT_EQ(opened[1].text, "seed 42");

  auto guest = Join(host->seat()->code);
  Run({host.get(), guest.get()});
  const std::vector<RoomEvent> joined = Events(*guest);
  EXPECT_TRUE(Has(joined, Kind::Round));
  EXPECT_TRUE(guest->peer_present());
  EXPECT_TRUE(Has(Events(*host), Kind::PeerCame));
  EXPECT_EQ(guest->own_seat(), 1u);
  EXPECT_EQ(*guest->record().opening, "seed 42");

  host->send("o 1", true);
  host->send("p 2", false);
  host->send("o 3", true);
  guest->send("h 3", true);
  Run({host.get(), guest.get()});
  EXPECT_EQ(Messages(Events(*guest)), (std::vector<std::string>{"t:o 1", "t:p 2", "t:o 3"}));
  EXPECT_EQ(Messages(Events(*host)), (std::vector<std::string>{"t:h 3"}));
  EXPECT_EQ(host->record().seats[0], (std::vector<std::string>{"o 1", "o 3"})) << "only kept messages are kept";
  EXPECT_EQ(host->record(), guest->record()) << "both hold the same record";
}

TEST_F(Clients, ABrokenLinkComesBackAndKeptMessagesSentMeanwhileArriveOnce) {
  auto host = Host();
  Run({host.get()});
  auto guest = Join(host->seat()->code);
  Run({host.get(), guest.get()});
  Events(*host), Events(*guest);

  relay.drop(1);  // the guest's link, as a laptop's that slept
  host->send("o 1", true);
  guest->poll(now);
  EXPECT_EQ(guest->state(), RoomState::Reconnecting);
  guest->send("h 1", true);  // kept while away: it goes once the guest is back
  guest->send("p 9", false);  // passing while away: lost, as the protocol says
  Run({host.get(), guest.get()});
  EXPECT_EQ(guest->state(), RoomState::Seated);
  EXPECT_EQ(Messages(Events(*guest)), (std::vector<std::string>{"t:o 1"}));
  const std::vector<RoomEvent> host_saw = Events(*host);
  EXPECT_EQ(Messages(host_saw), (std::vector<std::string>{"t:h 1"}));
  EXPECT_TRUE(Has(host_saw, Kind::PeerWent));
  EXPECT_TRUE(Has(host_saw, Kind::PeerCame));
  EXPECT_EQ(host->record(), guest->record());
}

TEST_F(Clients, ARestartedRelayGetsTheRoomBackFromTheFirstPlayerBack) {
  auto host = Host("seed 5");
  Run({host.get()});
  auto guest = Join(host->seat()->code);
  Run({host.get(), guest.get()});
  host->send("o 1", true);
  guest->send("h 1", true);
  Run({host.get(), guest.get()});
  Events(*host), Events(*guest);

  relay.restart();
  relay.set_reachable(false);
  guest->send("o 2", true);  // while the relay is down
  Run({host.get(), guest.get()}, 10);
  EXPECT_EQ(host->state(), RoomState::Reconnecting);
  EXPECT_EQ(relay.rooms(), 0u);
  relay.set_reachable(true);
  Run({host.get(), guest.get()}, 200);  // the retries back off to a few seconds
  ASSERT_EQ(host->state(), RoomState::Seated);
  ASSERT_EQ(guest->state(), RoomState::Seated);
  EXPECT_EQ(relay.rooms(), 1u) << "the room came back";
  EXPECT_EQ(Messages(Events(*host)), (std::vector<std::string>{"t:o 2"}));
  EXPECT_EQ(Messages(Events(*guest)), (std::vector<std::string>{}));
  EXPECT_EQ(host->record(), guest->record());
  EXPECT_EQ(host->record().seats[1], (std::vector<std::string>{"h 1", "o 2"}));
  host->send("o 3", true);
  Run({host.get(), guest.get()});
  EXPECT_EQ(Messages(Events(*guest)), (std::vector<std::string>{"t:o 3"}));
}

TEST_F(Clients, APlayerComingBackAfreshGetsTheWholeGame) {
  auto host = Host("seed 8");
  Run({host.get()});
  auto guest = Join(host->seat()->code);
  Run({host.get(), guest.get()});
  host->send("o 1", true);
  guest->send("h 1", true);
  host->send("o 2", true);
  Run({host.get(), guest.get()});
  const SeatKey seat = *guest->seat();
  guest.reset();  // the program was killed
  Run({host.get()});

  auto again = Make(Entry{Entry::Kind::Rejoin, "", "", seat});
  Run({host.get(), again.get()});
  ASSERT_EQ(again->state(), RoomState::Seated);
  const std::vector<RoomEvent> events = Events(*again);
  ASSERT_TRUE(Has(events, Kind::Round));
  EXPECT_EQ(Messages(events), (std::vector<std::string>{"o:h 1", "t:o 1", "t:o 2"}));
  for (const RoomEvent& e : events) {
    if (e.kind == Kind::Own || e.kind == Kind::Theirs) {
      EXPECT_TRUE(e.replayed) << e.text;
    }
  }
  EXPECT_EQ(again->record(), host->record());
}

TEST_F(Clients, ANewGameInTheRoomStartsBothRecordsAfresh) {
  auto host = Host("seed 1");
  Run({host.get()});
  auto guest = Join(host->seat()->code);
  Run({host.get(), guest.get()});
  host->send("o 1", true);
  Run({host.get(), guest.get()});
  Events(*host), Events(*guest);
  ASSERT_TRUE(host->restart("seed 2"));
  Run({host.get(), guest.get()});
  const std::vector<RoomEvent> guest_saw = Events(*guest);
  EXPECT_TRUE(std::any_of(guest_saw.begin(), guest_saw.end(),
                          [](const RoomEvent& e) { return e.kind == Kind::Round && e.text == "seed 2"; }));
  EXPECT_EQ(host->record().round, 1u);
  EXPECT_EQ(host->record(), guest->record());
  EXPECT_TRUE(host->record().seats[0].empty());
}

// What a game sends while it still plays the game that is over (it has not taken the new one's Round yet) goes
// nowhere: no answer of the old game's reaches the new one, kept or passing.
TEST_F(Clients, WhatTheOldGameSaysAfterANewOneBeganGoesNowhere) {
  auto host = Host("seed 1");
  Run({host.get()});
  auto guest = Join(host->seat()->code);
  Run({host.get(), guest.get()});
  Events(*host), Events(*guest);
  ASSERT_TRUE(host->restart("seed 2"));
  Run({host.get(), guest.get()}, 1);  // the guest has the news, its game not yet
  guest->send("p 1900", false);
  guest->send("h 1900", true);
  const std::vector<RoomEvent> guest_saw = Events(*guest);  // now the game takes the new one
  ASSERT_TRUE(Has(guest_saw, Kind::Round));
  guest->send("p 0", false);
  Run({host.get(), guest.get()});
  EXPECT_EQ(Messages(Events(*host)), (std::vector<std::string>{"t:p 0"}));
  EXPECT_TRUE(guest->record().seats[1].empty());
  EXPECT_EQ(host->record(), guest->record());
}

TEST_F(Clients, LeavingEndsTheRoomForBoth) {
  auto host = Host();
  Run({host.get()});
  auto guest = Join(host->seat()->code);
  Run({host.get(), guest.get()});
  guest->leave(now);
  Run({host.get(), guest.get()});
  EXPECT_TRUE(guest->done());
  EXPECT_EQ(host->state(), RoomState::Ended);
  EXPECT_TRUE(Has(Events(*host), Kind::PeerLeft));
  EXPECT_EQ(relay.rooms(), 0u);
}

TEST_F(Clients, EachRefusalIsOneSentenceForThePlayer) {
  auto host = Host();
  Run({host.get()});
  const std::string code = host->seat()->code;
  auto guest = Join(code);
  Run({host.get(), guest.get()});
  SeatKey forged = *guest->seat();
  forged.secret = std::string(32, 'f');

  struct Case {
    const char* name;
    std::function<std::unique_ptr<RoomClient>()> client;
    std::string why;
  };
  const Case cases[] = {
      {"an unknown code", [&] { return Join("ZZZ999"); },
       "no game has the code ZZZ999: it is mistyped, or that game has ended or expired"},
      {"a full room", [&] { return Join(code); }, "the game " + code + " already has its two players"},
      {"another game", [&] { return Make(Entry{Entry::Kind::Join, "", code, {}}, GameId{"pellicor", 1}); },
       code + " is the code of another game, or of another version of pellicor"},
      {"another edition", [&] { return Make(Entry{Entry::Kind::Join, "", code, {}}, GameId{"brindlemark", 2}); },
       code + " is the code of another game, or of another version of brindlemark"},
      {"a forged seat", [&] { return Make(Entry{Entry::Kind::Rejoin, "", "", forged}); },
       "the relay did not know this player's seat in the game " + code},
  };
  for (const Case& c : cases) {
    auto client = c.client();
    Run({host.get(), guest.get(), client.get()});
    EXPECT_EQ(client->state(), RoomState::Failed) << c.name;
    EXPECT_EQ(client->why_failed(), c.why) << c.name;
  }
  EXPECT_EQ(guest->state(), RoomState::Seated) << "the forged seat took nothing from the guest";

  // A relay of another protocol version says so, whatever it makes of the rest.
  struct OtherVersion final : platform::RelayLink {
    bool answered = false;
    std::string why = "the relay closed the connection";
    void poll() override {}
    platform::LinkState state() const override {
      return answered ? platform::LinkState::Closed : platform::LinkState::Open;
    }
    void send(std::string) override {}
    std::optional<std::string> receive() override {
      if (answered) return std::nullopt;
      answered = true;
      return "error reason=version relay=2";
    }
    const std::string& why_closed() const override { return why; }
    void close() override { answered = true; }
  };
  RoomClient versioned(kGame, Relay(), [](const platform::RelayAddress&) { return std::make_unique<OtherVersion>(); },
                       Entry{Entry::Kind::Join, "", code, {}});
  versioned.poll(0);
  EXPECT_EQ(versioned.why_failed(),
            "the relay at ws://127.0.0.1:8000/relay speaks protocol version 2 and this brindlemark version 1: one of "
            "the two needs updating");

  relay.set_reachable(false);
  auto unreached = Join(code);
  Run({unreached.get()});
  EXPECT_EQ(unreached->state(), RoomState::Failed);
  EXPECT_EQ(unreached->why_failed(), "cannot reach ws://127.0.0.1:8000/relay: Connection refused");
}

}  // namespace
}  // namespace online
