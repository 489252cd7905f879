// An online battle played again from the record that a machine wrote when the two games disagreed (brindlemark
// --replay FILE): the host's opening and every order of both seats, obeyed in the frames they were given for, and at
// the end of each turn this replay's hash of the rules beside the hashes each machine sent, so that the first turn
// where a machine went its own way shows.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "brindlemark/battle_messages.h"
#include "brindlemark/game.h"
#include "platform/draw_list.h"
#include "platform/random.h"

namespace brindlemark {

// The most a record file may hold: a room's whole record, and room for its lines.
inline constexpr std::size_t kMostReplayBytes = std::size_t{3} << 20;

struct Replay {
  BattleOpening Opening;
  Game Battle;
  platform::SeededRandom Random;
  std::array<std::deque<FrameOrders>, 2> Orders;                        // each seat's, in the order sent
  std::map<std::int32_t, std::array<std::optional<std::uint64_t>, 2>> Sent;  // each seat's hashes, by frame
  std::int32_t LastFrame = 0;  // the last frame the record speaks of
  std::int32_t Turn = 1;
};

// The replay of the record `text` (docs/relay-protocol.md's record, with brindlemark's messages), its battle built
// with `pictures` and `look`. False, with `why`, when the text is no such record.
[[nodiscard]] bool OpenReplay(Replay& replay, const std::string& text, const TPictures& pictures, const BattleLook& look,
                              std::string* why);

// The seat whose orders frame `frame` obeys: the side on turn's.
int SeatOnTurn(const Replay& replay);

// Plays the next frame into `list`, while the record has frames; gives the lines the player is told of it (a turn's
// hashes, orders given on the other side's turn, the record's end).
std::vector<std::string> ReplayFrame(Replay& replay, platform::DrawList& list);
bool ReplayDone(const Replay& replay);

}  // namespace brindlemark
