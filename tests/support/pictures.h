// Pictures made in code for the tests: one whose every pixel a function gives.
#pragma once

#include <array>
#include <functional>

#include "platform/image_data.h"

namespace test_support {

using Rgba = std::array<int, 4>;

// A w × h picture with an alpha channel; pixel (x, y) is colour_at(x, y).
platform::Pixels PictureOf(int w, int h, const std::function<Rgba(int x, int y)>& colour_at);

}  // namespace test_support
