// Decides whether a frame must really be drawn and shown, or whether the window already shows exactly it:
// a waiting game records the same draw list frame after frame, and replaying and swapping it again costs a
// core's worth of battery for nothing. Pure bookkeeping; the graphics module asks it at every present.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/image_store.h"

namespace platform {

class PresentGate {
 public:
  // On the desktop even a frame that changes nothing is shown this often, in case the window lost its content
  // unannounced. A page's canvas keeps its picture until it is drawn again: there kNever.
  static constexpr std::int64_t kSafetyMillis = 500;
  static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

  explicit PresentGate(std::int64_t refresh_ms = kSafetyMillis) : refresh_ms_(refresh_ms) {}

  // True when the frame must be drawn and shown: it differs from the last one shown, the window's content
  // was spoiled since, nothing was shown yet, or the last real present is refresh_ms old.
  bool must_present(const DrawList& list, const ImageStore& images, std::int64_t now_ms) const;
  // The frame was drawn and shown at `now_ms`.
  void presented(const DrawList& list, const ImageStore& images, std::int64_t now_ms);
  // The window's content can no longer be trusted (it was exposed, shown, restored, resized or moved to another
  // display; the graphics were opened again): the next frame is shown whatever it holds.
  void spoil() { valid_ = false; }

 private:
  std::int64_t refresh_ms_;
  bool valid_ = false;
  std::int64_t shown_at_ = 0;
  // The frame on the window. Comparing it whole costs a few microseconds a frame, less than hashing every
  // command as it is recorded; a changed frame usually differs within its first commands.
  std::vector<DrawCommand> commands_;
  std::string texts_;
  const ImageStore* images_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace platform
