// Figures of online play, printed: how fast a machine that comes back to a battle plays its record again (the
// frames a second of catching up, and the time a ten-minute battle's record takes), the bytes one battle sends, how
// fast the relay's codec reads and writes messages, and, through the real relay on 127.0.0.1, the round trip of a kept
// message between two players' links and how many a second pass. Needs no display.
// Run: build/.../bench/online/online_bench [GAMEHOST_PROGRAM]
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "brindlemark/battle_messages.h"
#include "brindlemark/game.h"
#include "brindlemark/general.h"
#include "brindlemark/lockstep.h"
#include "brindlemark/terrain.h"
#include "online/relay_protocol.h"
#include "online/room_client.h"
#include "platform/clock.h"
#include "platform/relay_link.h"
#include "support/child_program.h"
#include "support/measure.h"

namespace {

namespace bm = brindlemark;
using Clock = std::chrono::steady_clock;

// A battle as one machine records it: both sides played by the computer general, every frame's orders kept.
// A battle set up from its opening, as both machines set it up, with what it draws to and draws from.
struct Table {
  explicit Table(const bm::BattleOpening& opening) : random(opening.Seed) {
    (void)bm::SetUpBattleOn(game, random, opening.Terrain, opening.MapName, nullptr);
    bm::StillView(game);
  }
  platform::ImageStore images;
  platform::DrawList list{images, bm::kFieldWidth, bm::kFieldHeight};
  bm::Game game;
  platform::SeededRandom random;
};

std::vector<bm::FrameOrders> RecordedBattle(const bm::BattleOpening& opening, std::int32_t* frames) {
  Table table(opening);
  bm::Game& game = table.game;
  bm::TGeneral blue, red;
  blue.Team = bm::kBlue;
  red.Team = bm::kRed;
  std::vector<bm::FrameOrders> orders;
  while (game.Turn <= bm::kRed && game.Frame < 200'000) {
    // The general that is on turn gives the orders, as each machine's does in a battle online.
    game.General = game.Turn == bm::kBlue ? blue : red;
    const bm::TOrders given = bm::DirectGeneral(game);
    (game.Turn == bm::kBlue ? blue : red) = game.General;
    table.list.begin_frame();
    bm::PlayFrame(game, given, table.list, table.random);
    if (given.Given()) orders.push_back({game.Frame, given});
  }
  *frames = game.Frame;
  return orders;
}

// The battle the figures play: the river map, a fixed seed.
bm::BattleOpening RiverOpening() {
  bm::BattleOpening opening;
  opening.Seed = 7;
  opening.MapName = "river";
  (void)bm::ReadMap(opening.Terrain, BRINDLEMARK_MAPS_DIR "/river.map");
  return opening;
}

void CatchingUp() {
  const bm::BattleOpening opening = RiverOpening();
  std::int32_t frames = 0;
  const std::vector<bm::FrameOrders> record = RecordedBattle(opening, &frames);
  std::vector<double> rates;
  for (int run = 0; run < 5; ++run) {
    Table table(opening);
    bm::Game& game = table.game;
    // The far machine has played the whole battle; this one plays it again from the orders.
    bm::Lockstep step;
    for (const bm::FrameOrders& orders : record) step.Far.push_back(orders);
    step.FarThrough = frames;
    std::vector<bm::BattleMessage> told;
    const auto start = Clock::now();
    int shown = 0;
    while (game.Frame < frames && shown < 100'000) {
      table.list.begin_frame();
      // Every frame's orders come as the far side's here: what is timed is the frames, whoever gave the orders.
      step.LocalSide = 1 - game.Turn % 2;
      bm::PlayDueFrames(
          game, step, true, [] { return bm::TOrders{}; }, table.list, table.random, told);
      ++shown;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    rates.push_back(frames / seconds);
  }
  const double rate = support::Median(rates);
  std::printf("catching up on a battle's record: %d frames, %zu orders\n", frames, record.size());
  std::printf("  %.0f frames a second (median of 5); a ten-minute battle (36,000 frames) in %.2f s,\n", rate,
              36'000 / rate);
  std::printf("  shown at %d frames a frame: %.1f s at 60 frames a second\n", bm::kMostFramesPerShow,
              36'000.0 / bm::kMostFramesPerShow / 60);
}

// The bytes one battle sends: two machines, each side played by the computer general, playing in lockstep and
// handing each other every message they would send, counted as the relay's `send` messages and their WebSocket
// frames (a client's frame header is 6 bytes under 126 bytes of payload, 8 above).
void BytesOfABattle(const bm::BattleOpening& opening) {
  struct Machine {
    explicit Machine(const bm::BattleOpening& o, int side) : table(o) { step.LocalSide = side; }
    Table table;
    bm::Lockstep step;
    bm::TGeneral general;
    std::size_t messages = 0, bytes = 0;
  };
  Machine machines[2] = {Machine(opening, bm::kBlue), Machine(opening, bm::kRed)};
  for (int side = 0; side < 2; ++side) machines[side].general.Team = side == 0 ? bm::kBlue : bm::kRed;
  const auto hand_over = [](Machine& from, Machine& to, const std::vector<bm::BattleMessage>& told) {
    for (const bm::BattleMessage& message : told) {
      const std::string sent =
          online::Encode(online::SendMessage(bm::IsKept(message), bm::EncodeBattleMessage(message), 1));
      ++from.messages;
      from.bytes += sent.size() + (sent.size() < 126 ? 6 : 8);
      (void)bm::TakeFarMessage(to.table.game, to.step, message, true);
    }
  };
  const std::size_t opening_bytes =
      online::Encode(online::HostMessage({"brindlemark", 1}, bm::EncodeOpening(opening))).size();
  int shown = 0;
  while (machines[0].table.game.Turn <= bm::kRed && shown < 400'000) {
    for (int side = 0; side < 2; ++side) {
      Machine& m = machines[side];
      bm::Game& game = m.table.game;
      std::vector<bm::BattleMessage> told;
      m.table.list.begin_frame();
      bm::PlayDueFrames(
          game, m.step, true,
          [&] {
            game.General = m.general;
            const bm::TOrders given = bm::DirectGeneral(game);
            m.general = game.General;
            return given;
          },
          m.table.list, m.table.random, told);
      hand_over(m, machines[1 - side], told);
    }
    ++shown;
  }
  const std::int32_t frames = machines[0].table.game.Frame;
  const std::size_t bytes = machines[0].bytes + machines[1].bytes;
  std::printf("the bytes one battle sends (%d frames, %.1f minutes at 60 frames a second, %d turns):\n", frames,
              frames / 3600.0, machines[0].step.Turn);
  std::printf("  the host's opening %zu; Blue %zu messages %zu bytes, Red %zu messages %zu bytes;\n", opening_bytes,
              machines[0].messages, machines[0].bytes, machines[1].messages, machines[1].bytes);
  std::printf("  in all %.1f KB, %.0f bytes a second of play\n", static_cast<double>(opening_bytes + bytes) / 1024.0,
              static_cast<double>(bytes) / (frames / 60.0));
}

void Codec() {
  const std::string text = online::Encode(online::ForwardedMessage(1234, "o 4567 L 12 13", 2));
  const std::string record_text = [] {
    online::Record record;
    record.opening = std::string(1300, 'x');
    for (int i = 0; i < 2000; ++i) record.seats[i % 2].push_back("o " + std::to_string(i) + " L 12 13");
    return online::EncodeRecord(record);
  }();
  constexpr int kMessages = 1'000'000;
  auto start = Clock::now();
  std::size_t sum = 0;
  for (int i = 0; i < kMessages; ++i) sum += online::Decode(text, nullptr)->body.size();
  const double decode = kMessages / std::chrono::duration<double>(Clock::now() - start).count();
  start = Clock::now();
  for (int i = 0; i < 100; ++i) sum += online::DecodeRecord(record_text, nullptr)->seats[0].size();
  const double record =
      100 * static_cast<double>(record_text.size()) / std::chrono::duration<double>(Clock::now() - start).count() / 1e6;
  std::printf("the relay's codec: %.2f million messages decoded a second; a record read at %.0f MB/s (%zu)\n",
              decode / 1e6, record, sum % 7);
}

void ThroughTheRelay(const std::string& program) {
  const support::LocalRelay relay(program);
  if (relay.url().empty()) {
    std::printf("through the relay: %s did not start\n", program.c_str());
    return;
  }
  const platform::RelayAddress address = *platform::parse_relay_address(relay.url(), nullptr);
  const online::GameId game{"bench", 1};
  platform::SteadyClock clock;
  online::RoomClient host(game, address, platform::connect_relay, {online::Entry::Kind::Host, "bench", "", {}});
  const auto settle = [&](online::RoomClient& a, online::RoomClient* b, auto done) {
    for (auto end = Clock::now() + std::chrono::seconds(10); Clock::now() < end && !done();) {
      a.poll(clock.millis());
      if (b) b->poll(clock.millis());
    }
  };
  settle(host, nullptr, [&] { return host.seat().has_value(); });
  online::RoomClient guest(game, address, platform::connect_relay,
                           {online::Entry::Kind::Join, "", host.seat()->code, {}});
  settle(host, &guest, [&] { return guest.state() == online::RoomState::Seated && host.peer_present(); });
  while (host.next_event() || guest.next_event()) {
  }
  // A kept message there and its answer back, one at a time: the round trip a player's orders take.
  std::vector<double> trips;
  for (int i = 0; i < 2000; ++i) {
    const auto sent = Clock::now();
    host.send("o " + std::to_string(i + 1) + " L 1 1", true);
    bool back = false;
    settle(host, &guest, [&] {
      while (const auto event = guest.next_event())
        if (event->kind == online::RoomEvent::Kind::Theirs) guest.send("p " + std::to_string(i + 1), false);
      while (const auto event = host.next_event()) back |= event->kind == online::RoomEvent::Kind::Theirs;
      return back;
    });
    trips.push_back(support::Micros(Clock::now() - sent));
  }
  // As many kept messages as pass in a second, one way.
  constexpr int kMany = 20'000;
  const auto start = Clock::now();
  int arrived = 0;
  for (int i = 0; i < kMany; ++i) host.send("p " + std::to_string(i), false);
  settle(host, &guest, [&] {
    while (const auto event = guest.next_event()) arrived += event->kind == online::RoomEvent::Kind::Theirs;
    return arrived == kMany;
  });
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("through the relay on 127.0.0.1 (two links, one process):\n");
  std::printf("  a kept message there and back: median %.0f us, 99th percentile %.0f us (2,000 trips)\n",
              support::Median(trips), support::Percentile(trips, 0.99));
  std::printf("  %d passing messages one way: %.0f a second\n", arrived, arrived / seconds);
}

}  // namespace

int main(int argc, char** argv) {
  CatchingUp();
  BytesOfABattle(RiverOpening());
  Codec();
  ThroughTheRelay(argc > 1 ? argv[1] : GAMEHOST_PROGRAM);
}
