// Pictures of one colour throughout, for images whose look does not matter: stand-ins for art a benchmark
// cannot read, and fixtures in the tests.
#pragma once

#include <vector>

#include "platform/colour.h"
#include "platform/image_data.h"

namespace support {

// An opaque width × height picture of `colour`, without an alpha channel of its own.
platform::Pixels PlainPicture(int width, int height, platform::Rgb colour);

// `count` such frames (white unless told), as a strip of frames is loaded.
std::vector<platform::Pixels> PlainFrames(int count, int width, int height,
                                          platform::Rgb colour = platform::Rgb{255, 255, 255});

}  // namespace support
