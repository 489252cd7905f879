// TPoint construction; see point.h.
#include "brindlemark/point.h"

namespace brindlemark {

std::shared_ptr<TPoint> TPoint::Create(std::int32_t x, std::int32_t y) {
  auto point = std::make_shared<TPoint>();
  point->X = x;
  point->Y = y;
  return point;
}

}  // namespace brindlemark
