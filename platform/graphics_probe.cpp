// See graphics_probe.h. The graphics do the work; the probe is the one way in for its callers.
#include "platform/graphics_probe.h"

namespace platform {

bool GraphicsProbe::render(const DrawList& list, const ImageStore& images, std::string* why) {
  return graphics_.render(list, images, why);
}

void GraphicsProbe::compose() { graphics_.compose(); }

void GraphicsProbe::swap() { graphics_.swap(); }

void GraphicsProbe::clear() { graphics_.clear(); }

void GraphicsProbe::make_current() { graphics_.make_current(); }

std::vector<std::uint8_t> GraphicsProbe::read_pixels() { return graphics_.read_pixels(); }

std::vector<std::uint8_t> GraphicsProbe::read_output_pixels() { return graphics_.read_output_pixels(); }

int GraphicsProbe::draw_calls() const { return graphics_.draw_calls(); }

int GraphicsProbe::presented_frames() const { return graphics_.presented_; }

int GraphicsProbe::skipped_frames() const { return graphics_.skipped_; }

std::int64_t GraphicsProbe::pace_target() const { return graphics_.pace_target(); }

}  // namespace platform
