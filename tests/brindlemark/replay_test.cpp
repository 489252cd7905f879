// Orders as data: a battle played by a person at the input and by the computer general, recorded as the orders
// each frame took, plays again the same, frame for frame, from that record alone through PlayFrame, with no
// input and no general: the one way a battle advances.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "brindlemark/game.h"
#include "brindlemark/terrain.h"
#include "support.h"

namespace brindlemark {
namespace {

// Everything the rules decide, as text: every unit where it stands and walks, its health and what it did this
// turn; the turn, the selection, the count the victory test reads, and the sparks.
std::string RulesState(const Game& game) {
  std::ostringstream out;
  for (const auto& column : game.Units)
    for (const UnitRef& unit : column)
      if (unit)
        out << unit->Team << unit->Char << " at " << unit->Pos->X << "," << unit->Pos->Y << " drawn " << unit->SPos->X
            << "," << unit->SPos->Y << " health " << unit->Health << " moved " << unit->Moved << unit->Attacked
            << (Walking(*unit) ? " walking" : "") << "\n";
  out << "turn " << game.Turn << " counted " << game.OpponentCount << "/" << game.CountedTurn << " selected "
      << (game.Selected ? std::to_string(game.Selected->Pos->X) + "," + std::to_string(game.Selected->Pos->Y) : "-")
      << "\n";
  for (const auto& spark : game.Particles) out << spark->Pos->X << "," << spark->Pos->Y << "/" << spark->Life << " ";
  return out.str();
}

// A fresh battle on `map` from `seed`: the armies placed and the first reach searched, as start-up leaves it.
void StartSeeded(Game& game, platform::SeededRandom& random, const std::string& map, std::uint64_t seed) {
  random.seed(seed);
  std::string why;
  ASSERT_TRUE(SetUpBattle(game, random, map, nullptr, &why)) << why;
}

TEST(Replay, ABattleRecordedAsOrdersPlaysAgainTheSameFromTheRecordAlone) {
  const std::string map = BRINDLEMARK_SOURCE_DIR "/brindlemark/maps/river.map";
  constexpr std::uint64_t kSeed = 77;
  constexpr int kFrames = 6000;

  // The battle as the program plays it: Blue a person clicking about and ending turns, Red the general.
  test::Table played;
  platform::SeededRandom random;
  StartSeeded(played.game, random, map, kSeed);
  EnableComputer(played.game, kRed);
  platform::SeededRandom person(kSeed + 1);
  std::vector<std::pair<int, TOrders>> record;
  std::vector<std::string> states;
  for (int frame = 0; frame < kFrames && played.game.Turn <= kRed; ++frame) {
    if (person.real(1) < 0.1) {
      played.PointAt(person.integer(0, kColumns - 1), person.integer(0, kRows - 1));
      played.Click(person.real(1) < 0.3 ? platform::kMouseRight : platform::kMouseLeft);
    }
    if (person.real(1) < 0.01) played.Space();
    played.list.begin_frame();
    const TOrders orders = TakeOrders(played.game, played.input);
    PlayFrame(played.game, orders, played.list, random);
    if (orders.Given()) record.emplace_back(frame, orders);
    states.push_back(RulesState(played.game));
  }
  ASSERT_GT(record.size(), 100u) << "a battle with orders from both sides";
  ASSERT_LT(SideHealth(played.game, kBlue) + SideHealth(played.game, kRed), 2 * kArmySize * 100) << "and strikes";

  // The same battle from its seed and its record: no input, no general.
  test::Table again;
  platform::SeededRandom replay_random;
  StartSeeded(again.game, replay_random, map, kSeed);
  StillView(again.game);
  auto next = record.begin();
  for (int frame = 0; frame < static_cast<int>(states.size()); ++frame) {
    const TOrders orders = next != record.end() && next->first == frame ? (next++)->second : TOrders{};
    again.list.begin_frame();
    PlayFrame(again.game, orders, again.list, replay_random);
    ASSERT_EQ(RulesState(again.game), states[static_cast<std::size_t>(frame)]) << "frame " << frame;
  }
  EXPECT_EQ(next, record.end());
}

}  // namespace
}  // namespace brindlemark
