// Two machines, one battle, frame for frame; see lockstep.h.
#include "brindlemark/lockstep.h"

#include <algorithm>

#include "brindlemark/game.h"
#include "brindlemark/rules_hash.h"

namespace brindlemark {

namespace {

// The two battles differ from `turn` on; the first such turn is the one told.
void Disagree(Lockstep& step, std::int32_t turn) {
  if (!step.Disagreement || turn < *step.Disagreement) step.Disagreement = turn;
}

void Compare(Lockstep& step, std::int32_t frame) {
  const auto own = step.OwnChecks.find(frame);
  const auto far = step.FarChecks.find(frame);
  if (own == step.OwnChecks.end() || far == step.FarChecks.end()) return;
  if (own->second.Hash != far->second.Hash || own->second.Turn != far->second.Turn)
    Disagree(step, std::min(own->second.Turn, far->second.Turn));
}

// The orders a queue holds for `frame`, taken off it; none when its next orders are for a later frame. Orders for
// a frame already played without them mean the two machines played that frame differently.
TOrders TakeOrdersFor(std::deque<FrameOrders>& queue, std::int32_t frame, Lockstep& step) {
  if (queue.empty() || queue.front().Frame > frame) return {};
  if (queue.front().Frame < frame) {
    Disagree(step, step.Turn);
    queue.pop_front();
    return {};
  }
  const TOrders orders = queue.front().Orders;
  queue.pop_front();
  return orders;
}

void TakeCheck(std::map<std::int32_t, TurnCheck>& checks, const TurnHash& hash) {
  checks[hash.Frame] = TurnCheck{hash.Turn, hash.Hash};
}

}  // namespace

FrameSource NextFrameSource(const Game& game, const Lockstep& step, bool far_present) {
  const std::int32_t frame = game.Frame + 1;
  if (game.Turn > kRed) return FrameSource::Free;
  if (game.Turn != step.LocalSide) return frame <= step.FarThrough ? FrameSource::Far : FrameSource::Wait;
  if (!step.Recorded.empty() || frame <= step.FarThrough) return FrameSource::Recorded;
  // A new order waits until the far machine has said how far it got, or the far machine may have played this very
  // frame without it; and it waits for the far player, who would not see it.
  if (!step.FarHeard || !far_present) return FrameSource::Wait;
  return FrameSource::Live;
}

std::optional<BattleMessage> TakeFarMessage(const Game& game, Lockstep& step, const BattleMessage& message,
                                            bool news) {
  if (const auto* orders = std::get_if<FrameOrders>(&message)) {
    step.Far.push_back(*orders);
    step.FarThrough = std::max(step.FarThrough, orders->Frame);
    step.FarHeard |= news;
  } else if (const auto* progress = std::get_if<Progress>(&message)) {
    step.FarThrough = std::max(step.FarThrough, progress->Frame);
    step.FarHeard |= news;
    // Only a machine that is behind asks, so two answers never chase each other.
    if (news && progress->Frame < Arrival(game, step).Frame) return Arrival(game, step);
  } else if (const auto* hash = std::get_if<TurnHash>(&message)) {
    TakeCheck(step.FarChecks, *hash);
    Compare(step, hash->Frame);
  }
  return std::nullopt;
}

Progress Arrival(const Game& game, const Lockstep& step) { return Progress{std::max(game.Frame, step.FarThrough)}; }

void TakeRecordedMessage(Lockstep& step, const BattleMessage& message) {
  if (const auto* orders = std::get_if<FrameOrders>(&message)) {
    step.Recorded.push_back(*orders);
    step.ToldThrough = std::max(step.ToldThrough, orders->Frame);
  } else if (const auto* hash = std::get_if<TurnHash>(&message)) {
    TakeCheck(step.OwnChecks, *hash);
  }
}

std::vector<BattleMessage> PlayNextFrame(Game& game, Lockstep& step, FrameSource source, const TOrders& live,
                                         platform::DrawList& list, platform::SeededRandom& random) {
  std::vector<BattleMessage> told;
  const std::int32_t frame = game.Frame + 1;
  TOrders orders;
  if (source == FrameSource::Far) orders = TakeOrdersFor(step.Far, frame, step);
  if (source == FrameSource::Recorded) orders = TakeOrdersFor(step.Recorded, frame, step);
  if (source == FrameSource::Live) orders = live;
  // The far machine gives no orders in a frame this side is on turn.
  if ((source == FrameSource::Recorded || source == FrameSource::Live) && !step.Far.empty() &&
      step.Far.front().Frame <= frame)
    Disagree(step, step.Turn);
  const std::int32_t turn_before = game.Turn;
  PlayFrame(game, orders, list, random);
  const bool turn_ended = game.Turn != turn_before;
  if (source == FrameSource::Live) {
    if (orders.Given()) {
      told.emplace_back(FrameOrders{frame, orders});
      step.ToldThrough = frame;
    } else if (frame - step.ToldThrough >= kProgressFrames || turn_ended) {
      // A victory in a frame without orders is told at once: no frame after it would tell it.
      told.emplace_back(Progress{frame});
      step.ToldThrough = frame;
    }
  }
  if (turn_ended) {
    const TurnHash check{frame, step.Turn, RulesHash(game, random)};
    const auto recorded = step.OwnChecks.find(frame);
    if (recorded == step.OwnChecks.end()) {
      TakeCheck(step.OwnChecks, check);
      told.emplace_back(check);
    } else if (recorded->second.Hash != check.Hash || recorded->second.Turn != check.Turn) {
      Disagree(step, check.Turn);  // this machine played the frame differently the first time
    }
    Compare(step, frame);
    if (game.Turn <= kRed) ++step.Turn;
  }
  return told;
}

std::int32_t FramesBehind(const Game& game, const Lockstep& step) {
  std::int32_t known = step.FarThrough;
  if (!step.Recorded.empty()) known = std::max(known, step.Recorded.back().Frame);
  return std::max(0, known - game.Frame);
}

int PlayDueFrames(Game& game, Lockstep& step, bool far_present, const std::function<TOrders()>& live,
                  platform::DrawList& list, platform::SeededRandom& random, std::vector<BattleMessage>& told) {
  int played = 0;
  while (played < kMostFramesPerShow) {
    const FrameSource source = NextFrameSource(game, step, far_present);
    if (source == FrameSource::Wait) break;
    const bool alone = source == FrameSource::Live || source == FrameSource::Free;
    if (alone && played > 0) break;
    if (played > 0) list.begin_frame();
    const TOrders orders = source == FrameSource::Live ? live() : TOrders{};
    for (BattleMessage& message : PlayNextFrame(game, step, source, orders, list, random))
      told.push_back(std::move(message));
    ++played;
    if (alone || FramesBehind(game, step) <= kSteadyLag) break;
  }
  step.Waited = played > 0 ? 0 : step.Waited + 1;
  if (step.Waited > 0 && step.Waited % kAskAfterFrames == 0) told.emplace_back(Arrival(game, step));
  return played;
}

}  // namespace brindlemark
