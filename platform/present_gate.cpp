// See present_gate.h.
#include "platform/present_gate.h"

namespace platform {

bool PresentGate::must_present(const DrawList& list, const ImageStore& images, std::int64_t now_ms) const {
  if (!valid_ || now_ms - shown_at_ >= refresh_ms_) return true;
  if (&images != images_ || list.screen_width() != width_ || list.screen_height() != height_) return true;
  return list.commands() != commands_ || list.texts() != texts_;
}

void PresentGate::presented(const DrawList& list, const ImageStore& images, std::int64_t now_ms) {
  valid_ = true;
  shown_at_ = now_ms;
  // assign() reuses the storage of earlier frames, so a running game does not allocate here.
  commands_.assign(list.commands().begin(), list.commands().end());
  texts_.assign(list.texts());
  images_ = &images;
  width_ = list.screen_width();
  height_ = list.screen_height();
}

}  // namespace platform
