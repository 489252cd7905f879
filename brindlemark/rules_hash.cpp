// The rules' hash; see rules_hash.h. The games' state hash (FNV-1a over 64-bit words) in a fixed order.
#include "brindlemark/rules_hash.h"

#include "brindlemark/game.h"
#include "online/message_words.h"

namespace brindlemark {

namespace {

// The state hash of both games, with the flags a unit holds as reals: 0 or 1 by the rules, but any other value must
// hash differently too.
class Hasher : public online::StateHash {
 public:
  using StateHash::Add;
  void Add(float flag) { Add(static_cast<std::int32_t>(flag * 2)); }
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
