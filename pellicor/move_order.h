// The one order in which both machines of an online game apply its messages. Each player's kept messages wait in
// a queue of their own (this machine's moves too, and those an earlier run of it sent, which the room gives back),
// and the game takes from them only what its settled state calls for next: the move of the player on turn with the
// next number, or a new board that player deals; after a win, the next board once both players want it. Hashes are
// compared whenever both machines' are at hand. So a machine that replays the room's record and one that plays live
// do exactly the same thing, and a message that does not fit is a disagreement, never a guess.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "pellicor/online_messages.h"
#include "pellicor/state.h"
#include "platform/random.h"

namespace pellicor {

struct MoveOrder {
  int LocalPlayer = 1;                              // this machine's: 1 hosts, 2 joins
  std::array<std::deque<OnlineMessage>, 2> Queues;  // player 1's and player 2's messages, not yet applied
  platform::SeededRandom Random{1};                 // the game's deals, seeded from the host's opening
  std::int32_t Board = 0;                           // the board on the table, from 1
  std::int32_t Move = 0;                            // the moves made on it
  std::array<bool, 2> Next{};                       // after a win: player 1, player 2 wants the next board
  std::map<std::pair<std::int32_t, std::int32_t>, std::uint64_t> Hashes;  // this machine's, by board and move
  std::optional<std::int32_t> Disagreement;  // the turn in which the two games first differ
};

// The game of `opening` begins: the first board dealt, player 1 to move, nothing waiting.
void BeginOrder(Game& game, MoveOrder& order, const Opening& opening, int local_player);

// A message of `player` (1 or 2) waits for its turn.
void Queue(MoveOrder& order, int player, OnlineMessage message);

// Applies every waiting message the game calls for, in the game's order, until none fits or the two games
// disagree. Returns what this machine must send the far one: the hash after each move it applied, unless an
// earlier run of it sent that hash already.
std::vector<OnlineMessage> Advance(Game& game, MoveOrder& order);

// Whether the local player may act now: no disagreement, nothing of its own waiting, and its turn on the board or a
// won board it has not yet asked past.
bool LocalMayAct(const Game& game, const MoveOrder& order);

// What the local player's click makes, when it may act (LocalMayAct): a move of an allowed colour on the palette,
// a new board from the bottom-left corner, or after a win the wish for the next board; nothing otherwise.
std::optional<OnlineMessage> LocalAction(const Game& game, const MoveOrder& order, int x, int y);

}  // namespace pellicor
