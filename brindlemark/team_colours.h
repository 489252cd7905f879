// The two sides and their colours: the game writes each unit's health label and tints the reach markers in them, and
// the art tool paints the sides' shields of the application icon and the side marks in them, so both always
// agree.
#pragma once

#include "platform/colour.h"

namespace brindlemark {

// The two sides, as Team numbers them: Blue plays first and starts on the left.
inline constexpr int kBlue = 0;
inline constexpr int kRed = 1;

inline constexpr platform::Rgb kBlueColour{80, 100, 200};
inline constexpr platform::Rgb kRedColour{200, 100, 80};

// A battle begun from the start screen sets each unit's health on a tag of its side (pictures.h, sides.png):
// Blue's tag dark with light figures, Red's light with dark ones, so that both read on grass and on water and
// the sides differ in lightness too. Indexed by side.
inline constexpr platform::Rgb kSideTagFill[2] = {{34, 44, 104}, {248, 206, 186}};
inline constexpr platform::Rgb kSideTagText[2] = {{236, 240, 255}, {52, 22, 14}};

}  // namespace brindlemark
