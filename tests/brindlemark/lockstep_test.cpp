// Two machines playing one battle frame for frame, connected by a wire that delays every message and loses some of
// those that pass without being kept, as the relay may: each machine's side played by the computer general, both
// machines end the same battle with the same hash at every turn; a machine started afresh from the room's record
// finds its place again; a battle that differs shows it in the turn it differs.
#include "brindlemark/lockstep.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "brindlemark/game.h"
#include "brindlemark/general.h"
#include "brindlemark/map_files.h"
#include "brindlemark/terrain.h"
#include "support.h"

namespace brindlemark {
namespace {

// One machine: its battle, the battle's random numbers, its side's lockstep and the kept messages it has sent
// (its stream of the room's record).
struct Machine {
  platform::ImageStore images;
  Game game;
  platform::DrawList list{images, kWindowWidth, kWindowHeight};
  platform::SeededRandom random;
  Lockstep step;
  std::vector<std::string> stream;
};

// A message on its way, due at a tick.
struct Flight {
  int due;
  std::string text;
};

BattleOpening RiverOpening(std::uint64_t seed) {
  BattleOpening opening;
  opening.Seed = seed;
  opening.MapName = "river.map";
  (void)ReadMap(opening.Terrain, BRINDLEMARK_SOURCE_DIR "/brindlemark/maps/river.map");
  return opening;
}

std::unique_ptr<Machine> Build(const BattleOpening& opening, int side, int pace) {
  auto machine = std::make_unique<Machine>();
  test::AddTestImages(machine->images, machine->game);
  machine->random.seed(opening.Seed);
  std::string why;
  EXPECT_TRUE(SetUpBattleOn(machine->game, machine->random, opening.Terrain, opening.MapName, &why)) << why;
  StillView(machine->game);
  // The general gives this side's orders, quicker than a person, through the same seam as a person's.
  EnableComputer(machine->game, side);
  machine->game.General.Pace = pace;
  machine->game.General.Wait = pace;
  machine->step.LocalSide = side;
  return machine;
}

struct Duel {
  BattleOpening opening;
  std::array<std::unique_ptr<Machine>, 2> machines;  // Blue's, then Red's
  std::array<std::deque<Flight>, 2> toward;          // messages on their way to each machine
  int pace;
  int delay = 0;
  int lose_every = 0;  // every n-th message that is not kept is lost; 0 loses none
  int sent = 0;
  int tick = 0;

  // Both machines come to the battle and say so, as each does once the relay has seated it.
  explicit Duel(std::uint64_t seed, int general_pace = 3) : opening(RiverOpening(seed)), pace(general_pace) {
    machines = {Build(opening, kBlue, pace), Build(opening, kRed, pace)};
    for (const int i : {0, 1}) Send(i, Arrival(machines[i]->game, machines[i]->step), false);
  }

  // A message from machine `from` on its way; one that is not kept may be lost, unless it answers an arrival (the
  // relay loses such messages only while the far seat is away, and its coming back makes the machines talk again).
  void Send(int from, const BattleMessage& message, bool may_lose = true) {
    const std::string text = EncodeBattleMessage(message);
    if (IsKept(message)) machines[from]->stream.push_back(text);
    else if (may_lose && lose_every > 0 && ++sent % lose_every == 0) return;
    toward[1 - from].push_back({tick + delay, text});
  }

  // One shown frame of each machine.
  void Tick() {
    for (int i = 0; i < 2; ++i) {
      Machine& m = *machines[i];
      while (!toward[i].empty() && toward[i].front().due <= tick) {
        const auto message = DecodeBattleMessage(toward[i].front().text, nullptr);
        toward[i].pop_front();
        ASSERT_TRUE(message);
        if (const auto answer = TakeFarMessage(m.game, m.step, *message, true)) Send(i, *answer, false);
      }
      std::vector<BattleMessage> told;
      m.list.begin_frame();
      PlayDueFrames(m.game, m.step, true, [&m] { return DirectGeneral(m.game); }, m.list, m.random, told);
      for (const BattleMessage& message : told) Send(i, message);
    }
    ++tick;
  }

  bool Over() const { return machines[0]->game.Turn > kRed && machines[1]->game.Turn > kRed; }

  void PlayToTheEnd(int most_ticks) {
    for (int t = 0; t < most_ticks && !Over() && !machines[0]->step.Disagreement; ++t) Tick();
  }

  // Machine `i` started afresh, as a program that was killed and run again: the battle built from the opening,
  // then the room's record (its own stream and the far one's) played again, and each side telling the other
  // how far it has got.
  void Restart(int i) {
    Machine& far = *machines[1 - i];
    std::vector<std::string> own = machines[i]->stream;
    machines[i] = Build(opening, i == 0 ? kBlue : kRed, pace);
    Machine& fresh = *machines[i];
    fresh.game.General.Wait = 1;  // its player clicks at once
    fresh.stream = own;
    toward[i].clear();  // what was on its way to the dead program is in the record, or was never kept
    for (const std::string& text : own) TakeRecordedMessage(fresh.step, *DecodeBattleMessage(text, nullptr));
    for (const std::string& text : far.stream)
      (void)TakeFarMessage(fresh.game, fresh.step, *DecodeBattleMessage(text, nullptr), false);
    Send(i, Arrival(fresh.game, fresh.step), false);
  }
};

std::string Where(const Duel& duel) {
  std::string text;
  for (const auto& m : duel.machines)
    text += "frame " + std::to_string(m->game.Frame) + " turn " + std::to_string(m->game.Turn) + " far through " +
            std::to_string(m->step.FarThrough) + " heard " + std::to_string(m->step.FarHeard) + " told " +
            std::to_string(m->step.ToldThrough) + " far queue " + std::to_string(m->step.Far.size()) + "; ";
  return text;
}

void ExpectSameBattle(const Duel& duel) {
  const Lockstep& blue = duel.machines[0]->step;
  const Lockstep& red = duel.machines[1]->step;
  EXPECT_FALSE(blue.Disagreement);
  EXPECT_FALSE(red.Disagreement);
  ASSERT_EQ(blue.OwnChecks.size(), red.OwnChecks.size());
  for (const auto& [frame, check] : blue.OwnChecks) {
    ASSERT_TRUE(red.OwnChecks.count(frame)) << "frame " << frame;
    EXPECT_EQ(red.OwnChecks.at(frame).Hash, check.Hash) << "turn " << check.Turn;
    EXPECT_EQ(red.OwnChecks.at(frame).Turn, check.Turn);
  }
}

TEST(Lockstep, TwoMachinesPlayOneBattleToItsEndWhateverTheWireDelaysOrLoses) {
  struct Case {
    std::uint64_t seed;
    int delay;
    int lose_every;
  };
  for (const Case c : {Case{1, 0, 0}, Case{2, 1, 0}, Case{3, 17, 0}, Case{4, 5, 2}, Case{5, 60, 3}}) {
    SCOPED_TRACE("seed " + std::to_string(c.seed) + ", delay " + std::to_string(c.delay));
    Duel duel(c.seed);
    duel.delay = c.delay;
    duel.lose_every = c.lose_every;
    duel.PlayToTheEnd(200'000);
    ASSERT_TRUE(duel.Over()) << "both machines see the battle won; " << Where(duel);
    EXPECT_EQ(duel.machines[0]->game.Turn, duel.machines[1]->game.Turn) << "by the same side";
    EXPECT_GT(duel.machines[0]->step.OwnChecks.size(), 4u) << "over several turns";
    ExpectSameBattle(duel);
  }
}

// The last frame a machine gave orders in.
std::int32_t LastOrderFrame(const Machine& m) {
  std::int32_t frame = 0;
  for (const std::string& text : m.stream)
    if (const auto message = DecodeBattleMessage(text, nullptr))
      if (const auto* orders = std::get_if<FrameOrders>(&*message)) frame = orders->Frame;
  return frame;
}

TEST(Lockstep, AMachineStartedAfreshFromTheRecordFindsItsPlaceAndTheBattleGoesOn) {
  // The hardest moments to come back at: on its own turn, after the far machine has played frames beyond its last
  // orders (which the record does not hold, so the fresh machine must learn them before it gives an order); and on
  // the far side's turn, with the far side's orders on their way.
  struct Moment {
    const char* name;
    bool own_turn;
  };
  for (const int killed : {0, 1}) {
    for (const Moment moment : {Moment{"on its own turn", true}, Moment{"on the far side's turn", false}}) {
      for (const int nth : {1, 3}) {
        SCOPED_TRACE("machine " + std::to_string(killed) + " " + moment.name + ", time " + std::to_string(nth));
        Duel duel(11, kGeneralPace);
        duel.delay = 10;  // the far answer takes longer than playing the record again
        int seen = 0;
        for (int t = 0; t < 100'000 && !duel.Over(); ++t) {
          duel.Tick();
          const Machine& m = *duel.machines[killed];
          const Machine& far = *duel.machines[1 - killed];
          const bool on_turn = m.game.Turn == m.step.LocalSide;
          const bool moment_now = moment.own_turn ? on_turn && far.step.FarThrough >= LastOrderFrame(m) + 4
                                                  : !on_turn && m.game.Turn <= kRed && LastOrderFrame(far) > m.game.Frame;
          if (moment_now && ++seen == nth * 2) break;
        }
        ASSERT_FALSE(duel.Over()) << "the moment comes before the battle's end";
        duel.Restart(killed);
        duel.PlayToTheEnd(200'000);
        ASSERT_TRUE(duel.Over()) << Where(duel);
        ExpectSameBattle(duel);
      }
    }
  }
}

TEST(Lockstep, ABattleThatDiffersSaysSoInTheTurnItDiffers) {
  Duel duel(21);
  duel.delay = 2;
  Machine& blue = *duel.machines[0];
  Machine& red = *duel.machines[1];
  // Red's machine takes a point off every unit after the first strike it sees: a fault of its arithmetic, say.
  std::optional<std::int32_t> tampered;
  for (int t = 0; t < 100'000 && !(blue.step.Disagreement && red.step.Disagreement); ++t) {
    if (!tampered && red.game.LastStrike.Striker >= 0) {
      for (const auto& column : red.game.Units)
        for (const UnitRef& unit : column)
          if (unit && unit->Health > 1) --unit->Health;
      tampered = red.step.Turn;
    }
    duel.Tick();
  }
  ASSERT_TRUE(tampered);
  ASSERT_TRUE(blue.step.Disagreement && red.step.Disagreement) << "both machines say so";
  EXPECT_EQ(*blue.step.Disagreement, *tampered) << "in the turn it began";
  EXPECT_EQ(*red.step.Disagreement, *tampered);
}

TEST(Lockstep, WhereEachFrameSOrdersComeFrom) {
  Duel duel(31);
  Machine& blue = *duel.machines[0];
  // Blue's turn, in a new frame: Blue's orders are the player's only once Red's machine has sent news, and the
  // far player is there.
  EXPECT_EQ(NextFrameSource(blue.game, blue.step, true), FrameSource::Wait);
  blue.step.FarHeard = true;
  EXPECT_EQ(NextFrameSource(blue.game, blue.step, false), FrameSource::Wait);
  EXPECT_EQ(NextFrameSource(blue.game, blue.step, true), FrameSource::Live);
  // Frames the far machine says it played are played from the record, orders or none.
  blue.step.FarThrough = 5;
  EXPECT_EQ(NextFrameSource(blue.game, blue.step, true), FrameSource::Recorded);
  // Red's machine waits for Blue's news of every frame on Blue's turn.
  Machine& red = *duel.machines[1];
  EXPECT_EQ(NextFrameSource(red.game, red.step, true), FrameSource::Wait);
  red.step.FarThrough = 1;
  EXPECT_EQ(NextFrameSource(red.game, red.step, true), FrameSource::Far);
  // Once a side has won, frames need nothing.
  red.game.Turn = kRedWins;
  EXPECT_EQ(NextFrameSource(red.game, red.step, true), FrameSource::Free);
}

}  // namespace
}  // namespace brindlemark
