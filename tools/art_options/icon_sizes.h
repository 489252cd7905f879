// The sizes, in pixels, at which both art tools draw their game's application icon: those the desktop's icon
// themes ask for. The package installs whatever the games' icons/ folders hold, so this is the one list.
#pragma once

#include <array>

namespace art_options {

inline constexpr std::array<int, 6> kIconSizes = {16, 32, 48, 64, 128, 256};

}  // namespace art_options
