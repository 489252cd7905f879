// See viewport.h.
#include "platform/viewport.h"

#include <algorithm>
#include <charconv>

namespace platform {

Viewport centred_viewport(int picture_w, int picture_h, int output_w, int output_h, double scale) {
  Viewport v;
  v.picture_w = picture_w;
  v.picture_h = picture_h;
  v.output_w = output_w;
  v.output_h = output_h;
  v.scale = scale;
  // A fraction found by dividing the output's size may land a hair below it; whole pixels count.
  v.w = static_cast<int>(picture_w * scale + 1e-9);
  v.h = static_cast<int>(picture_h * scale + 1e-9);
  v.x = (output_w - v.w) / 2;
  v.y = (output_h - v.h) / 2;
  return v;
}

Viewport fitted_viewport(int picture_w, int picture_h, int output_w, int output_h) {
  const double fraction =
      std::min(static_cast<double>(output_w) / picture_w, static_cast<double>(output_h) / picture_h);
  const double scale = fraction >= 1 ? std::floor(fraction) : fraction;
  return centred_viewport(picture_w, picture_h, output_w, output_h, scale);
}

Viewport filled_viewport(int picture_w, int picture_h, int output_w, int output_h) {
  const double scale =
      std::min(static_cast<double>(output_w) / picture_w, static_cast<double>(output_h) / picture_h);
  return centred_viewport(picture_w, picture_h, output_w, output_h, scale);
}

int largest_fitting_factor(int picture_w, int picture_h, int area_w, int area_h) {
  const int factor = std::min(area_w / picture_w, area_h / picture_h);
  return std::clamp(factor, 1, kMaxScale);
}

std::optional<WindowScale> parse_window_scale(std::string_view text) {
  if (text == "auto") return WindowScale{true, 1};
  if (text == "fill") return WindowScale{true, 1, true};
  // from_chars alone would take a minus sign and leading zeros: the number must start with a digit from 1 to 9.
  if (text.empty() || text.front() < '1' || text.front() > '9') return std::nullopt;
  int factor = 0;
  const char* const last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, factor);
  // A number too large for an int fails as any other above kMaxScale does.
  if (error != std::errc() || end != last || factor > kMaxScale) return std::nullopt;
  return WindowScale{false, factor};
}

}  // namespace platform
