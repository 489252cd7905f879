// An online battle played again from its record; see replay.h.
#include "brindlemark/replay.h"

#include <algorithm>
#include <cstdio>

#include "brindlemark/rules_hash.h"
#include "online/relay_protocol.h"
#include "platform/failure.h"

namespace brindlemark {

namespace {

// Rebuilds a battle from its record and plays it frame by frame, reporting where the machines'
// hashes differ from its own. OpenReplay must succeed first: it sorts the messages into a queue of
// orders per seat and a table of hashes by frame, then sets up the battle from the opening's seed.
// Each ReplayFrame feeds the due orders to PlayFrame and, when the turn changes, compares hashes.
// The caller goes on until ReplayDone.
std::string SideName(int team) { return team == kBlue ? "Blue" : "Red"; }

std::string Hex(std::uint64_t value) {
  // Sixteen digits and the closing zero; the padding keeps every hash the same length.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// The sides are 0 and 1, so 1 - HostSide is the guest's: with HostSide 1, seat 0 plays 1 and seat
// 1 plays 0.
int SideOfSeat(const Replay& replay, int seat) { return seat == 0 ? replay.Opening.HostSide : 1 - replay.Opening.HostSide; }

// A turn's line: this replay's hash, then each machine's, with the ones that differ from this replay's marked.
std::string TurnLine(const Replay& replay, std::int32_t frame, std::int32_t turn, std::uint64_t hash) {
  std::string line = "turn " + std::to_string(turn) + " (frame " + std::to_string(frame) + "): this replay " + Hex(hash);
  const auto sent = replay.Sent.find(frame);
  for (int seat = 0; seat < 2; ++seat) {
    line += ", " + SideName(SideOfSeat(replay, seat)) + "'s machine ";
    const std::optional<std::uint64_t> theirs = sent == replay.Sent.end() ? std::nullopt : sent->second[seat];
    line += theirs ? Hex(*theirs) + (*theirs == hash ? "" : " (differs)") : "none";
  }
  return line;
}

}  // namespace

// Expects a fresh Replay, since Orders and Sent are added to and Turn is not reset. After a
// failure it may be partly filled.
bool OpenReplay(Replay& replay, const std::string& text, const TPictures& pictures, const BattleLook& look,
                std::string* why) {
  const std::optional<online::Record> record = online::DecodeRecord(text, why);
  if (!record) return false;
  if (!record->opening) return platform::fail(why, "the record holds no opening");
  std::string reason;
  const std::optional<BattleOpening> opening = DecodeOpening(*record->opening, &reason);
  if (!opening) return platform::fail(why, "the record's opening: " + reason);
  replay.Opening = *opening;
  for (int seat = 0; seat < 2; ++seat) {
    // Orders missing from the start would make the replay drift from the battle that was played,
    // so such a record is refused.
    if (record->first[seat] != 0) return platform::fail(why, "the record lacks the beginning of a seat's messages");
    for (const std::string& entry : record->seats[seat]) {
      const std::optional<BattleMessage> message = DecodeBattleMessage(entry, &reason);
      if (!message) return platform::fail(why, "the record's messages: " + reason);
      if (const auto* orders = std::get_if<FrameOrders>(&*message)) {
        replay.Orders[seat].push_back(*orders);
        replay.LastFrame = std::max(replay.LastFrame, orders->Frame);
      } else if (const auto* hash = std::get_if<TurnHash>(&*message)) {
        replay.Sent[hash->Frame][seat] = hash->Hash;
        replay.LastFrame = std::max(replay.LastFrame, hash->Frame);
      }
    }
  }
  replay.Battle = Game{};
  replay.Battle.Pictures = pictures;
  replay.Battle.Look = look;
  // Seeding comes before the set-up and MatchKinds, which both take this generator; another order
  // could give another battle.
  replay.Random.seed(opening->Seed);
  if (!SetUpBattleOn(replay.Battle, replay.Random, opening->Terrain, opening->MapName, why)) return false;
  if (opening->Matched) MatchKinds(replay.Battle, replay.Random);
  StillView(replay.Battle);
  return true;
}

int SeatOnTurn(const Replay& replay) {
  return replay.Battle.Turn == replay.Opening.HostSide ? 0 : 1;
}

std::vector<std::string> ReplayFrame(Replay& replay, platform::DrawList& list) {
  std::vector<std::string> lines;
  Game& game = replay.Battle;
  const std::int32_t frame = game.Frame + 1;
  TOrders orders;
  for (int seat = 0; seat < 2; ++seat) {
    std::deque<FrameOrders>& queue = replay.Orders[seat];
    // Orders for later frames wait in the queue.
    while (!queue.empty() && queue.front().Frame <= frame) {
      const FrameOrders given = queue.front();
      queue.pop_front();
      // SeatOnTurn names a seat even once the battle is won, so Turn is checked first.
      const bool on_turn = game.Turn <= kRed && seat == SeatOnTurn(replay);
      if (given.Frame == frame && on_turn) {
        // If a seat gave orders twice for this frame, the later ones win.
        orders = given.Orders;
      } else {
        lines.push_back("frame " + std::to_string(given.Frame) + ": " + SideName(SideOfSeat(replay, seat)) +
                        "'s machine gave orders " + (on_turn ? "for a frame already played" : "off its turn"));
      }
    }
  }
  const std::int32_t turn_before = game.Turn;
  PlayFrame(game, orders, list, replay.Random);
  if (game.Turn != turn_before) {
    lines.push_back(TurnLine(replay, frame, replay.Turn, RulesHash(game, replay.Random)));
    // A turn that ends in victory leaves the count as it is, since no new turn begins.
    if (game.Turn <= kRed) ++replay.Turn;
  }
  if (ReplayDone(replay)) lines.push_back("the record ends at frame " + std::to_string(replay.LastFrame));
  return lines;
}

// LastFrame stays 0 when the record holds no orders or hashes, so such a replay is done from frame
// 0.
bool ReplayDone(const Replay& replay) { return replay.Battle.Frame >= replay.LastFrame; }

}  // namespace brindlemark
