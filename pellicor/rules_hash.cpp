// The rules' hash; see rules_hash.h. The games' state hash (FNV-1a over 64-bit words) in a fixed order.
#include "pellicor/rules_hash.h"

#include "online/message_words.h"

namespace pellicor {

namespace {

// The games' state hash, taking a board's grid a cell at a time.
class Hasher : public online::StateHash {
 public:
  using StateHash::Add;
  void Add(const Grid& grid) {
    for (const auto& column : grid)
      for (const std::int32_t value : column) Add(value);
  }
};

}  // namespace

std::uint64_t RulesHash(const Game& game, std::int32_t board, std::int32_t move, const platform::SeededRandom& random) {
  Hasher h;
  h.Add(game.CellColour);
  h.Add(game.CellOwner);
  h.Add(game.Player);
  h.Add(game.Cells1);
  h.Add(game.Cells2);
  h.Add(board);
  h.Add(move);
  for (const std::uint64_t word : random.state()) h.Add(word);
  return h.Value();
}

}  // namespace pellicor
