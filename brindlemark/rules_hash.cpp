// The rules' hash; see rules_hash.h. FNV-1a over 64-bit words, in a fixed order, the same on every machine.
#include "brindlemark/rules_hash.h"

#include "brindlemark/game.h"

namespace brindlemark {

namespace {

class Hasher {
 public:
  void Add(std::uint64_t word) {
    for (int byte = 0; byte < 8; ++byte, word >>= 8) hash_ = (hash_ ^ (word & 0xFF)) * 1099511628211ULL;
  }
  void Add(std::int32_t value) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }
  // The flags are 0 or 1 by the rules, but are held as reals: any other value must hash differently too.
  void Add(float flag) { Add(static_cast<std::int32_t>(flag * 2)); }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ULL;
};

}  // namespace

std::uint64_t RulesHash(const Game& game, const platform::SeededRandom& random) {
  Hasher h;
  h.Add(game.Frame);
  h.Add(game.Turn);
  h.Add(game.OpponentCount);
  h.Add(game.CountedTurn);
  for (const auto& column : game.Terrain)
    for (const std::int32_t tile : column) h.Add(tile);
  for (const auto& column : game.Units)
    for (const UnitRef& unit : column) {
      h.Add(static_cast<std::int32_t>(unit != nullptr));
      if (!unit) continue;
      h.Add(unit->Team);
      h.Add(unit->Char);
      h.Add(unit->Health);
      h.Add(unit->Pos->X);
      h.Add(unit->Pos->Y);
      h.Add(unit->Moved);
      h.Add(unit->Attacked);
      h.Add(static_cast<std::int32_t>(unit == game.Selected));
    }
  h.Add(static_cast<std::int32_t>(game.Selected != nullptr));
  const TStrikeReport& strike = game.LastStrike;
  for (const std::int32_t field :
       {strike.Striker, strike.StrikerKind, strike.Target, strike.TargetKind, strike.Damage, strike.Frame})
    h.Add(field);
  h.Add(static_cast<std::int32_t>(strike.Fell));
  for (const std::uint64_t word : random.state()) h.Add(word);
  return h.Value();
}

}  // namespace brindlemark
