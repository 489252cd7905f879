// The order of an online game's messages; see move_order.h.
#include "pellicor/move_order.h"

#include <algorithm>

#include "pellicor/board.h"
#include "pellicor/layout.h"
#include "pellicor/rules_hash.h"

namespace pellicor {

namespace {

std::size_t Seat(int player) { return static_cast<std::size_t>(player - 1); }

std::deque<OnlineMessage>& LocalQueue(MoveOrder& order) { return order.Queues[Seat(order.LocalPlayer)]; }

bool IsHash(const OnlineMessage& message) { return std::holds_alternative<HashMessage>(message); }

// Whether an earlier run of this machine already sent its hash after move `move` of board `board`: the room gave
// it back, and it waits among this machine's own messages.
bool HashSent(MoveOrder& order, std::int32_t board, std::int32_t move) {
  const std::deque<OnlineMessage>& own = LocalQueue(order);
  return std::any_of(own.begin(), own.end(), [&](const OnlineMessage& message) {
    const auto* hash = std::get_if<HashMessage>(&message);
    return hash && hash->Board == board && hash->Move == move;
  });
}

void Deal(Game& game, MoveOrder& order, std::int32_t board) {
  NewBoard(game, order.Random);
  game.Player = 1;  // player 1 moves first on every board, whatever the deal drew
  game.Screen = kTwoPersonGame;
  CountCells(game);
  order.Board = board;
  order.Move = 0;
  order.Next = {};
}

// A message that does not fit the game: the two games disagree in the turn it claims. The far machine is sent this
// machine's hash under that turn's number, taken of the state before it (so never the far one's), and sees the
// disagreement in the same turn.
void Misfit(const Game& game, MoveOrder& order, std::vector<OnlineMessage>& out) {
  const std::int32_t turn = order.Move + 1;
  order.Disagreement = turn;
  if (!HashSent(order, order.Board, turn))
    out.push_back(HashMessage{order.Board, turn, RulesHash(game, order.Board, order.Move, order.Random)});
}

void ApplyMove(Game& game, MoveOrder& order, int player, int colour, std::vector<OnlineMessage>& out) {
  Capture(game, player, colour);
  game.Player = player == 1 ? 2 : 1;
  ++order.Move;
  CountCells(game);  // settles the counts, and a win, before the hash takes them in
  const std::uint64_t hash = RulesHash(game, order.Board, order.Move, order.Random);
  order.Hashes[{order.Board, order.Move}] = hash;
  if (!HashSent(order, order.Board, order.Move)) out.push_back(HashMessage{order.Board, order.Move, hash});
}

// The hashes at the front of `player`'s queue, compared with this machine's as soon as it has played that far.
bool TakeHashes(MoveOrder& order, int player) {
  std::deque<OnlineMessage>& queue = order.Queues[Seat(player)];
  bool took = false;
  while (!order.Disagreement && !queue.empty() && IsHash(queue.front())) {
    const HashMessage hash = std::get<HashMessage>(queue.front());
    if (hash.Board > order.Board || (hash.Board == order.Board && hash.Move > order.Move)) break;
    const auto own = order.Hashes.find({hash.Board, hash.Move});
    if (own == order.Hashes.end() || own->second != hash.Hash) order.Disagreement = hash.Move;
    queue.pop_front();
    took = true;
  }
  return took;
}

// On a board in play: the next move of the player on turn, or the new board that player deals.
bool TakeTurn(Game& game, MoveOrder& order, std::vector<OnlineMessage>& out) {
  const int player = game.Player;
  std::deque<OnlineMessage>& queue = order.Queues[Seat(player)];
  if (queue.empty() || IsHash(queue.front())) return false;
  const OnlineMessage message = queue.front();
  queue.pop_front();
  if (const auto* move = std::get_if<MoveMessage>(&message)) {
    if (move->Board != order.Board || move->Move != order.Move + 1 || !IsAllowed(game, move->Colour)) {
      Misfit(game, order, out);
    } else {
      ApplyMove(game, order, player, move->Colour, out);
    }
    return true;
  }
  const auto* deal = std::get_if<DealMessage>(&message);
  if (deal && deal->Board == order.Board + 1) {
    Deal(game, order, deal->Board);
  } else {
    Misfit(game, order, out);
  }
  return true;
}

// After a win: each player's wish for the next board, which is dealt once both have it. What a player sends after
// its wish waits for that deal.
bool TakeWishes(Game& game, MoveOrder& order, std::vector<OnlineMessage>& out) {
  bool took = false;
  for (const int player : {1, 2}) {
    std::deque<OnlineMessage>& queue = order.Queues[Seat(player)];
    if (order.Next[Seat(player)] || queue.empty() || IsHash(queue.front())) continue;
    const auto* next = std::get_if<NextMessage>(&queue.front());
    if (!next || next->Board != order.Board) {
      Misfit(game, order, out);
      return true;
    }
    queue.pop_front();
    order.Next[Seat(player)] = true;
    took = true;
  }
  if (order.Next[0] && order.Next[1]) {
    Deal(game, order, order.Board + 1);
    return true;
  }
  return took;
}

}  // namespace

void BeginOrder(Game& game, MoveOrder& order, const Opening& opening, int local_player) {
  order = MoveOrder{};
  order.LocalPlayer = local_player;
  order.Random.seed(opening.Seed);
  Deal(game, order, 1);
}

void Queue(MoveOrder& order, int player, OnlineMessage message) {
  order.Queues[Seat(player)].push_back(std::move(message));
}

std::vector<OnlineMessage> Advance(Game& game, MoveOrder& order) {
  std::vector<OnlineMessage> out;
  if (order.Board == 0) return out;  // no game has begun
  for (bool took = true; took && !order.Disagreement;) {
    took = TakeHashes(order, 1);
    took = TakeHashes(order, 2) || took;
    if (order.Disagreement) break;
    took = (game.Screen == kGameOver ? TakeWishes(game, order, out) : TakeTurn(game, order, out)) || took;
  }
  return out;
}

bool LocalMayAct(const Game& game, const MoveOrder& order) {
  const std::deque<OnlineMessage>& own = order.Queues[Seat(order.LocalPlayer)];
  if (order.Disagreement || order.Board == 0 || !std::all_of(own.begin(), own.end(), IsHash)) return false;
  if (game.Screen == kGameOver) return !order.Next[Seat(order.LocalPlayer)];
  return game.Screen == kTwoPersonGame && game.Player == order.LocalPlayer;
}

std::optional<OnlineMessage> LocalAction(const Game& game, const MoveOrder& order, int x, int y) {
  if (!LocalMayAct(game, order)) return std::nullopt;
  if (game.Screen == kGameOver) return NextMessage{order.Board};
  if (InPalette(x, y) && IsAllowed(game, PaletteColour(x)))
    return MoveMessage{order.Board, order.Move + 1, PaletteColour(x)};
  if (InNewBoardZone(x, y)) return DealMessage{order.Board + 1};
  return std::nullopt;
}

}  // namespace pellicor
