// The five pictures of the game as the bytes that go into their PNG files, in the order of their names
// "0000.png" to "0004.png".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pellicor/layout.h"

namespace pellicor_art {

struct Picture {
  std::string name;  // file name inside the gfx folder
  int width = 0;
  int height = 0;
  bool has_alpha = false;           // RGBA (alpha 0 or 255 in the game's pictures); otherwise opaque RGB
  std::vector<std::uint8_t> pixels;  // rows top first, 3 or 4 bytes a pixel

  int channels() const { return has_alpha ? 4 : 3; }
  // True where the game's mask mode draws the pixel.
  bool drawn(int x, int y) const;
};

inline constexpr int kPictureCount = static_cast<int>(pellicor::kPictures.size());

// Picture n (0..4) of the game's picture table, painted on demand: painting the full-screen pictures takes a
// moment.
Picture make_picture(int n);
std::vector<Picture> all_pictures();

// The PNG file of a picture.
std::vector<std::uint8_t> png_bytes(const Picture& picture);

}  // namespace pellicor_art
