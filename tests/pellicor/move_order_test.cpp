// The one order two machines apply an online game's messages in, without any network: moves in their turn and
// number, deals by the player on turn, the next board once both players want it, hashes compared whenever both are
// at hand, and every message that does not fit taken for a disagreement in its turn. And the rules' hash, which
// every part of the rules' state changes.
#include "pellicor/move_order.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pellicor/board.h"
#include "pellicor/computer.h"
#include "pellicor/rules_hash.h"
#include "support.h"

namespace pellicor::test {
namespace {

constexpr std::uint64_t kSeed = 77;

using test::HomeColour;

// One machine's game, begun from the opening, as the local player `local`.
struct Machine {
  Game game;
  MoveOrder order;
  explicit Machine(int local = 1) { BeginOrder(game, order, Opening{kSeed}, local); }
  std::vector<OnlineMessage> Take(int player, const OnlineMessage& message) {
    Queue(order, player, message);
    return Advance(game, order);
  }
  // The move the player on turn would make: the greedy colour, with the number that comes next.
  MoveMessage NextMove() const { return {order.Board, order.Move + 1, GreedyMove(game, game.Player)}; }
};

TEST(RulesHash, EveryPartOfTheRulesStateChangesIt) {
  Machine m;
  const std::uint64_t base = RulesHash(m.game, 1, 3, m.order.Random);
  EXPECT_EQ(RulesHash(Game(m.game), 1, 3, platform::SeededRandom(m.order.Random)), base) << "a copy hashes alike";
  struct Case {
    const char* part;
    std::function<void(Game&, std::int32_t&, std::int32_t&, platform::SeededRandom&)> change;
  };
  const Case cases[] = {
      {"a cell's colour", [](Game& g, auto&, auto&, auto&) { g.CellColour[5][5] = g.CellColour[5][5] % 6 + 1; }},
      {"a cell's owner", [](Game& g, auto&, auto&, auto&) { g.CellOwner[5][5] = 2; }},
      {"the player", [](Game& g, auto&, auto&, auto&) { g.Player = 2; }},
      {"player 1's count", [](Game& g, auto&, auto&, auto&) { ++g.Cells1; }},
      {"player 2's count", [](Game& g, auto&, auto&, auto&) { ++g.Cells2; }},
      {"the board", [](Game&, std::int32_t& board, auto&, auto&) { ++board; }},
      {"the move", [](Game&, auto&, std::int32_t& move, auto&) { ++move; }},
      {"the deal's random numbers", [](Game&, auto&, auto&, platform::SeededRandom& r) { r.integer(1, 6); }},
  };
  for (const Case& c : cases) {
    Game game = m.game;
    std::int32_t board = 1, move = 3;
    platform::SeededRandom random = m.order.Random;
    c.change(game, board, move, random);
    EXPECT_NE(RulesHash(game, board, move, random), base) << c.part;
  }
}

TEST(MoveOrder, EveryBoardIsDealtFromTheSeedWithPlayerOneToMove) {
  Machine a, b(2);
  EXPECT_EQ(a.game.CellColour, b.game.CellColour);
  EXPECT_EQ(a.order.Random.state(), b.order.Random.state());
  EXPECT_EQ(a.game.Player, 1);
  EXPECT_EQ(a.game.Screen, kTwoPersonGame);
  EXPECT_EQ(a.game.Cells1, 1);
  EXPECT_EQ(a.game.Cells2, 1);
  EXPECT_EQ(a.order.Board, 1);

  // The same deal the two-person game makes from the same numbers, bar its random first player.
  Game plain;
  platform::SeededRandom random(kSeed);
  NewBoard(plain, random);
  EXPECT_EQ(plain.CellColour, a.game.CellColour);
}

TEST(MoveOrder, MovesApplyInTurnAndNumberWhateverOrderTheyCameIn) {
  Machine live, replayed(2);
  // The live machine plays four moves as they come.
  std::vector<MoveMessage> moves;
  for (int n = 0; n < 4; ++n) {
    moves.push_back(live.NextMove());
    const std::vector<OnlineMessage> sent = live.Take(live.game.Player, moves.back());
    ASSERT_EQ(sent.size(), 1u) << "the move's hash";
    EXPECT_EQ(std::get<HashMessage>(sent[0]).Move, n + 1);
  }
  EXPECT_EQ(live.order.Move, 4);
  EXPECT_EQ(live.game.Player, 1);

  // Another gets player 2's moves first, as a machine back afresh gets its own: they wait for player 1's.
  replayed.Take(2, moves[1]);
  replayed.Take(2, moves[3]);
  EXPECT_EQ(replayed.order.Move, 0) << "player 2's moves wait for their turn";
  replayed.Take(1, moves[0]);
  EXPECT_EQ(replayed.order.Move, 2);
  replayed.Take(1, moves[2]);
  EXPECT_EQ(replayed.order.Move, 4);
  EXPECT_FALSE(replayed.order.Disagreement);
  EXPECT_EQ(replayed.game.CellColour, live.game.CellColour);
  EXPECT_EQ(replayed.game.CellOwner, live.game.CellOwner);
  EXPECT_EQ(replayed.order.Hashes, live.order.Hashes);
}

TEST(MoveOrder, HashesAreComparedOnceBothAreAtHand) {
  Machine a, b(2);
  const MoveMessage first = a.NextMove();
  const std::vector<OnlineMessage> a_sent = a.Take(1, first);
  ASSERT_EQ(a_sent.size(), 1u);
  const std::vector<OnlineMessage> b_sent = b.Take(1, first);
  ASSERT_EQ(b_sent.size(), 1u);
  EXPECT_EQ(b_sent[0], a_sent[0]) << "both hash the same state";
  b.Take(1, a_sent[0]);
  EXPECT_TRUE(b.order.Queues[0].empty());
  EXPECT_FALSE(b.order.Disagreement);

  // A machine back afresh gets its own hash from the room before the far move it follows: the hash waits for the
  // move, is compared then, and is not sent again.
  Machine again(2);
  again.Take(2, b_sent[0]);
  EXPECT_EQ(again.order.Queues[1].size(), 1u) << "the hash waits for its move";
  EXPECT_TRUE(again.Take(1, first).empty()) << "sent already";
  EXPECT_TRUE(again.order.Queues[1].empty());
  EXPECT_FALSE(again.order.Disagreement);

  HashMessage wrong = std::get<HashMessage>(a_sent[0]);
  wrong.Hash ^= 1;
  Machine c(2);
  c.Take(1, first);
  c.Take(1, wrong);
  EXPECT_EQ(c.order.Disagreement, std::optional<std::int32_t>(1));
}

TEST(MoveOrder, AMessageThatDoesNotFitIsADisagreementInItsTurn) {
  struct Case {
    const char* name;
    int player;                                            // who sends it
    std::function<OnlineMessage(const Machine&)> message;  // made on the machine's position after two moves
  };
  const Case cases[] = {
      {"a colour player 1 holds", 1,
       [](const Machine& m) {
         return MoveMessage{1, 3, HomeColour(m.game, kHome1)};
       }},
      {"a colour player 2 holds", 1,
       [](const Machine& m) {
         return MoveMessage{1, 3, HomeColour(m.game, kHome2)};
       }},
      {"a move number skipped", 1,
       [](const Machine& m) {
         return MoveMessage{1, 4, m.NextMove().Colour};
       }},
      {"a move number again", 1,
       [](const Machine& m) {
         return MoveMessage{1, 2, m.NextMove().Colour};
       }},
      {"another board's move", 1,
       [](const Machine& m) {
         return MoveMessage{2, 3, m.NextMove().Colour};
       }},
      {"a deal of a board further on", 1, [](const Machine&) { return DealMessage{3}; }},
      {"a deal of this board", 1, [](const Machine&) { return DealMessage{1}; }},
      {"the next board's wish before a win", 1, [](const Machine&) { return NextMessage{1}; }},
      {"a hash of a move never made", 2,
       [](const Machine&) {
         return HashMessage{1, 1, 0};
       }},
  };
  for (const Case& c : cases) {
    Machine m;
    for (int n = 0; n < 2; ++n) m.Take(m.game.Player, m.NextMove());
    ASSERT_EQ(m.game.Player, 1);
    const Game before = m.game;
    const std::vector<OnlineMessage> sent = m.Take(c.player, c.message(m));
    const std::int32_t turn = std::holds_alternative<HashMessage>(c.message(m)) ? 1 : 3;
    EXPECT_EQ(m.order.Disagreement, std::optional<std::int32_t>(turn)) << c.name;
    EXPECT_EQ(m.game.CellColour, before.CellColour) << c.name << ": nothing was applied";
    EXPECT_EQ(m.order.Move, 2) << c.name;
    if (turn == 3) {
      // The far machine hears a hash under that turn that cannot be its own, and disagrees in the same turn.
      ASSERT_EQ(sent.size(), 1u) << c.name;
      EXPECT_EQ(std::get<HashMessage>(sent[0]).Move, 3) << c.name;
    }
    m.Take(2, m.NextMove());
    EXPECT_EQ(m.order.Move, 2) << c.name << ": play stops at a disagreement";
  }
}

TEST(MoveOrder, ThePlayerOnTurnDealsANewBoardAndPlayerOneMovesFirstThere) {
  Machine m(2);
  m.Take(1, m.NextMove());
  const Grid first = m.game.CellColour;
  EXPECT_EQ(LocalAction(m.game, m.order, 50, 470), OnlineMessage(DealMessage{2})) << "the bottom-left corner";
  EXPECT_EQ(LocalAction(m.game, m.order, 600, 470), std::nullopt) << "the bottom-right corner does nothing";
  m.Take(2, DealMessage{2});
  EXPECT_FALSE(m.order.Disagreement);
  EXPECT_EQ(m.order.Board, 2);
  EXPECT_EQ(m.order.Move, 0);
  EXPECT_EQ(m.game.Player, 1) << "player 1 moves first on every board";
  EXPECT_NE(m.game.CellColour, first);
  EXPECT_EQ(m.game.Cells1 + m.game.Cells2, 2) << "only the home cells are owned";
  EXPECT_FALSE(LocalMayAct(m.game, m.order)) << "player 1's turn";
  m.Take(1, m.NextMove());
  EXPECT_EQ(m.order.Move, 1);
  EXPECT_TRUE(LocalMayAct(m.game, m.order));
}

TEST(MoveOrder, AfterAWinTheNextBoardComesOnceBothPlayersWantIt) {
  const auto won = [](int local) {
    Machine m(local);
    PaintBoard(m.game, 3, 1, 2);  // one move of colour 3 takes the whole board
    m.Take(1, MoveMessage{1, 1, 3});
    return m;
  };
  Machine host = won(1), guest = won(2);
  ASSERT_EQ(host.game.Screen, kGameOver);
  EXPECT_TRUE(LocalMayAct(guest.game, guest.order)) << "the loser too may ask for the next board";
  EXPECT_EQ(LocalAction(host.game, host.order, 320, 240), OnlineMessage(NextMessage{1})) << "a click anywhere";

  // The host wants the next board, and on its own machine the guest's wish comes last.
  host.Take(1, NextMessage{1});
  EXPECT_FALSE(LocalMayAct(host.game, host.order)) << "asked already";
  EXPECT_EQ(host.order.Board, 1);
  host.Take(2, NextMessage{1});
  ASSERT_EQ(host.order.Board, 2);
  EXPECT_EQ(host.game.Screen, kTwoPersonGame);
  const MoveMessage opening_move = host.NextMove();
  host.Take(1, opening_move);

  // The guest hears the host's wish and its first move on the next board before it clicks: both wait.
  guest.Take(1, NextMessage{1});
  guest.Take(1, opening_move);
  EXPECT_EQ(guest.order.Board, 1);
  EXPECT_FALSE(guest.order.Disagreement);
  guest.Take(2, NextMessage{1});
  EXPECT_EQ(guest.order.Board, 2);
  EXPECT_EQ(guest.order.Move, 1);
  EXPECT_EQ(guest.game.CellOwner, host.game.CellOwner);
  EXPECT_EQ(guest.order.Hashes, host.order.Hashes);

  // After a win, anything but the wish for the next board does not fit.
  Machine dealer = won(2);
  dealer.Take(1, DealMessage{2});
  EXPECT_EQ(dealer.order.Disagreement, std::optional<std::int32_t>(2));
}

}  // namespace
}  // namespace pellicor::test
