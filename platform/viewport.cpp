// See viewport.h.
#include "platform/viewport.h"

#include <algorithm>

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

int largest_fitting_factor(int picture_w, int picture_h, int area_w, int area_h) {
  const int factor = std::min(area_w / picture_w, area_h / picture_h);
  return std::clamp(factor, 1, kMaxScale);
}

}  // namespace platform
