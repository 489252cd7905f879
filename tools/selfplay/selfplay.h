// Whole games of the computer general against a baseline player, without a window: the game's own frames
// (PlayFrame), each side giving its orders as data, a click in a frame, the baseline waiting for every walk to
// end as a person does; what the frames draw is thrown away.
// Used by the selfplay tool, its test and the general's benchmark.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "brindlemark/game.h"

namespace selfplay {

// The baselines the general is measured against.
enum class Opponent {
  Random,   // walks each unit to a random tile of its reach, then strikes a random enemy beside it, if any
  Greedy,   // strikes where the expected damage is highest; with nothing to strike, walks toward the nearest enemy
  Passive,  // ends every turn at once: the general must come and win
};

// A game longer than this many turns (both sides' turns counted) is stopped and counts as not won.
inline constexpr int kTurnCap = 200;

struct MatchResult {
  bool Won = false;     // the general's side won
  bool Capped = false;  // stopped at kTurnCap with both sides still on the field
  int Turns = 0;        // turns begun, the last one included
  // Health the general's side lost while the general gave the orders: a strike of its own on its own side, which
  // the general must never make (the self-play test expects 0 in every game).
  int OwnHealthLost = 0;
};

// Games added up: how many, won, capped, and the turns of those that ended before the cap.
struct Tally {
  int Games = 0;
  int Won = 0;
  int Capped = 0;
  long Turns = 0;

  void Add(const MatchResult& result);
  void Add(const Tally& other);
  double WinRate() const { return Games ? 100.0 * Won / Games : 0; }
  double AverageTurns() const { return Games > Capped ? static_cast<double>(Turns) / (Games - Capped) : 0; }
};

struct Match {
  std::string Map;  // path of the map file
  int GeneralTeam = brindlemark::kBlue;
  Opponent Against = Opponent::Random;
  std::uint64_t Seed = 1;  // places the armies and draws the damage; the random baseline draws from it too
  brindlemark::TLevel Level = brindlemark::TLevel::Normal;  // how well the general plays
};

// Called after every turn of the general's with the microseconds its decisions took in that turn.
using TurnTimer = std::function<void(double micros)>;

// Plays one game to its end or to the cap. The map must have room for both armies.
MatchResult Play(const Match& match, const TurnTimer& timer = {});

// Every shipped map: the .map files of `folder`, sorted by name; none when the folder cannot be read.
std::vector<std::string> MapsIn(const std::string& folder);

const char* Name(Opponent opponent);

}  // namespace selfplay
