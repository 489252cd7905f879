// Two machines playing one battle, frame for frame. The rules move on one step a frame (PlayFrame), so the two
// stay one battle when every frame gets the same orders on both: the side on turn's machine gives each frame's
// orders and tells the other, with the frame they belong to, and how far it has played; the other machine plays a
// frame only once it knows that frame's orders. No frame is guessed, so none is ever taken back. At the end of each
// turn both hash the rules' state and compare (rules_hash.h): a fault shows at once, never hidden.
//
// A machine that comes back to a battle (the same link again, or the program started afresh) plays its own orders
// from the room's record first, and every frame the far machine says it has played, before it gives a new order.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "brindlemark/battle_messages.h"
#include "platform/draw_list.h"
#include "platform/random.h"

namespace brindlemark {

struct Game;

// How often the side on turn's machine tells the other how far it has played when it gives no orders: every few
// frames, so that the far view lags a little and steadily.
inline constexpr std::int32_t kProgressFrames = 3;
// The far machine may lag this many frames before this one plays more than a frame a frame to catch up; and at most
// this many frames are played for one shown.
inline constexpr std::int32_t kSteadyLag = 8;
inline constexpr int kMostFramesPerShow = 600;
// A machine that has waited this many shown frames in a row says again how far it has got, which the far machine
// answers if it is ahead: news that went missing is asked for, never waited on for ever.
inline constexpr int kAskAfterFrames = 60;

struct TurnCheck {
  std::int32_t Turn = 0;
  std::uint64_t Hash = 0;
};

struct Lockstep {
  int LocalSide = 0;                // the side this machine commands
  std::deque<FrameOrders> Recorded;  // this machine's orders from the room's record, not yet played again
  std::deque<FrameOrders> Far;       // the far machine's orders, not yet played
  std::int32_t FarThrough = 0;       // the far machine has played every frame up to this one
  bool FarHeard = false;             // the far machine has sent news since this battle was built here
  std::int32_t Turn = 1;             // the turn under way: 1 is Blue's first, 2 Red's first, ...
  std::int32_t ToldThrough = 0;      // the last frame this machine told the far one it has played
  std::map<std::int32_t, TurnCheck> OwnChecks;  // by the frame that ended the turn
  std::map<std::int32_t, TurnCheck> FarChecks;
  std::optional<std::int32_t> Disagreement;  // the first turn in which the two battles differ
  int Waited = 0;                             // shown frames in a row that played no frame
};

// Where the next frame's orders come from.
enum class FrameSource {
  Wait,      // not known yet: the far machine has not said, or the far player is away
  Far,       // the far side is on turn: its orders (or none) for that frame
  Recorded,  // this side is on turn in a frame it has played before: its orders from the record (or none)
  Live,      // this side is on turn in a new frame: the player's orders now
  Free,      // a side has won: no orders, nothing to wait for
};
FrameSource NextFrameSource(const Game& game, const Lockstep& step, bool far_present);

// The far machine's message (the wish to play again aside, which the session handles). `news`: sent now, not
// replayed from the room's record. Gives the answer the far machine must have: how far this one has played, when
// the far machine says it is behind (it came back to the battle and asks).
std::optional<BattleMessage> TakeFarMessage(const Game& game, Lockstep& step, const BattleMessage& message, bool news);
// What a machine says when it comes to a battle, new or again, and what the far machine answers if it is ahead:
// the last frame it has played, or has been told it may play with the orders it holds. A machine that comes back
// afresh must not give an order for a frame the far machine was told had none: the far machine heard everything
// the lost run told it (the relay forwards in order, and drops what a replaced connection sends) before it hears
// the fresh run arrive, so its answer covers every such frame.
Progress Arrival(const Game& game, const Lockstep& step);
// This machine's own message from the room's record: played again as it was, not sent again.
void TakeRecordedMessage(Lockstep& step, const BattleMessage& message);

// Plays the next frame from `source` (not Wait) into `list`, with `live` as the orders of a Live frame, and
// gives what the far machine must be told of it.
std::vector<BattleMessage> PlayNextFrame(Game& game, Lockstep& step, FrameSource source, const TOrders& live,
                                         platform::DrawList& list, platform::SeededRandom& random);

// The frames known to be due beyond the one being shown: how far this machine lags the far one.
std::int32_t FramesBehind(const Game& game, const Lockstep& step);

// One shown frame's worth of play: a Live or a Free frame alone, or Far and Recorded frames, one, or more while this
// machine lags (up to kMostFramesPerShow), each drawn into `list` after the one before is cleared. `live` gives a
// Live frame's orders (the player's, read with the view's camera). Appends what the far machine must be told to
// `told`; returns the frames played: 0 while it waits, and the picture in `list` is then still the last one.
int PlayDueFrames(Game& game, Lockstep& step, bool far_present, const std::function<TOrders()>& live,
                  platform::DrawList& list, platform::SeededRandom& random, std::vector<BattleMessage>& told);

}  // namespace brindlemark
