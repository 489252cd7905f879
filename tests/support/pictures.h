// Pictures made in code for tests and benchmarks: one whose every pixel a function gives, and plain frames.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/image_data.h"

namespace test_support {

using Rgba = std::array<int, 4>;

// A w × h picture with an alpha channel; pixel (x, y) is colour_at(x, y).
platform::Pixels PictureOf(int w, int h, const std::function<Rgba(int x, int y)>& colour_at);

// `count` opaque frames of one colour, for images whose look does not matter (white unless told).
std::vector<platform::Pixels> PlainFrames(int count, int width, int height,
                                          platform::Rgb colour = platform::Rgb{255, 255, 255});

}  // namespace test_support
