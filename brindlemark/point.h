// TPoint, the shared integer point of the tactics game: tiles, battlefield pixels, the scroll offset and
// spark velocities. Points are shared by reference; code replaces a point or changes it in place.
#pragma once

#include <cstdint>
#include <memory>

namespace brindlemark {

struct TPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;

  static std::shared_ptr<TPoint> Create(std::int32_t x, std::int32_t y);
};

using PointRef = std::shared_ptr<TPoint>;

}  // namespace brindlemark
