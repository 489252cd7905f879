// The rules' hash; see rules_hash.h. FNV-1a over 32- and 64-bit words in a fixed order, the same on every machine.
#include "pellicor/rules_hash.h"

namespace pellicor {

namespace {

class Hasher {
 public:
  void Add(std::uint64_t word) {
    for (int byte = 0; byte < 8; ++byte, word >>= 8) hash_ = (hash_ ^ (word & 0xFF)) * 1099511628211ULL;
  }
  void Add(std::int32_t value) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }
  void Add(const Grid& grid) {
    for (const auto& column : grid)
      for (const std::int32_t value : column) Add(value);
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ULL;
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
