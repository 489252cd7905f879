// The desktop's frame loop: the program loops over its frames, and Graphics::present paces them; see
// frame_loop.h.
#include "platform/frame_loop.h"

namespace platform {

int run_frames(const Graphics&, std::function<FrameEnd()> frame) {
  for (;;)
    if (const FrameEnd end = frame()) return *end;
}

}  // namespace platform
