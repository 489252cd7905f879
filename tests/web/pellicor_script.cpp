// pellicor_script SEED: prints, as one JSON object, the first board a pellicor host deals with --seed SEED played to
// its end, each player picking the colour the greedy computer names, for the browser test that drives two pages
// through the relay: every move's player and the middle of its palette button, and the line both games must print
// at the board's end, with the hash of the rules' state the game's own code makes.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pellicor/board.h"
#include "pellicor/computer.h"
#include "pellicor/layout.h"
#include "pellicor/move_order.h"
#include "pellicor/online_messages.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: pellicor_script SEED\n", stderr);
    return 2;
  }
  pellicor::Game game;
  pellicor::MoveOrder order;
  pellicor::BeginOrder(game, order, pellicor::Opening{std::strtoull(argv[1], nullptr, 10)}, 1);
  std::string moves;
  for (int move = 0; game.Screen != pellicor::kGameOver; ++move) {
    if (move == 500) return 1;  // a board always ends long before
    const int player = game.Player;
    const int colour = pellicor::GreedyMove(game, player);
    moves += std::string(move ? "," : "") + "{\"player\":" + std::to_string(player) +
             ",\"x\":" + std::to_string(pellicor::ButtonX(colour) + pellicor::kCellWidth / 2) +
             ",\"y\":" + std::to_string(pellicor::kPaletteY + pellicor::kCellHeight / 2) + "}";
    pellicor::Queue(order, player, pellicor::MoveMessage{order.Board, order.Move + 1, colour});
    pellicor::Advance(game, order);
  }
  const std::string end = "game over: board 1, hash " + pellicor::HashText(order.Hashes.at({order.Board, order.Move}));
  std::printf("{\"moves\":[%s],\"end\":\"%s\"}\n", moves.c_str(), end.c_str());
  return 0;
}
