// The colours of the game's art: the six cell colours, chosen to differ in lightness as well as hue so
// that colour-blind players can tell them apart, the two owners' hues, and the calm tones of the frame.
#pragma once

#include <array>

#include "canvas.h"

namespace pellicor_art {

// Cell colours 1..6 at index 0..5: poppy red, amber, lemon, sea green, sky blue, violet.
inline constexpr std::array<Colour, 6> kCellColours = {{
    {226, 60, 52},
    {242, 132, 26},
    {252, 234, 100},
    {20, 116, 96},
    {124, 200, 248},
    {104, 58, 164},
}};

// Owners: player 1 is pearl (a warm white), player 2 is jet (a blue-black). Neither is near any cell colour,
// and they are as far apart in lightness as colours can be.
inline constexpr Colour kPearl{246, 240, 226};
inline constexpr Colour kJet{24, 26, 36};
// The neutral pointer and the title's gilding.
inline constexpr Colour kGold{236, 190, 84};

// The frame around the board: a deep slate-teal, lighter at the top.
inline constexpr Colour kFrameTop{46, 66, 80};
inline constexpr Colour kFrameBottom{24, 36, 48};
// The recess the board and the palette sit in, and the seams between cells.
inline constexpr Colour kTray{12, 16, 24};
inline constexpr Colour kSeam{16, 20, 28};
// Quiet lettering on the frame.
inline constexpr Colour kInscription{176, 196, 204};

// The owner's hue: 1 pearl, 2 jet.
inline constexpr Colour owner_hue(int owner) { return owner == 1 ? kPearl : kJet; }
// The contrasting hue that outlines or letters on the owner's hue.
inline constexpr Colour owner_contrast(int owner) { return owner == 1 ? kJet : kPearl; }

}  // namespace pellicor_art
