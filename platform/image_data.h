// Decoded pictures: PNG decoding to RGBA, colour-key masking and cutting a picture into a strip of frames.
// Pixels are stored top row first, left to right, four bytes (R, G, B, A) each.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/colour.h"

namespace platform {

struct Pixels {
  int width = 0;
  int height = 0;
  bool has_alpha = false;  // the picture carried its own alpha (RGBA, grey + alpha, or a transparency chunk)
  std::vector<std::uint8_t> rgba;

  std::uint8_t* at(int x, int y) { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
  const std::uint8_t* at(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

// Decodes a PNG held in memory. Returns nothing for a wrong signature, a truncated or corrupt file, or a
// colour type that does not widen to RGBA; `why`, when given, receives a short reason.
std::optional<Pixels> decode_png(std::span<const std::uint8_t> bytes, std::string* why = nullptr);

// Decodes a PNG file as it reads it: a file is judged by its first bytes and its header, so that any file,
// however large, loads or fails in bounded memory and time. Nothing for a missing, unreadable or broken file.
std::optional<Pixels> load_png_file(const std::string& path, std::string* why = nullptr);

// In a picture without alpha, every pixel exactly equal to `mask` becomes transparent and takes the average
// colour of its non-mask 8-neighbours (so filtering never bleeds the key colour); every other pixel is opaque.
// A picture with its own alpha is left as it is.
void apply_mask(Pixels& picture, Rgb mask);

// Cuts `count` cells of cell_w × cell_h starting at cell `first`, cells numbered left to right then top to
// bottom. Returns an empty vector when the picture is too small for the strip or the sizes are not positive.
std::vector<Pixels> cut_strip(const Pixels& picture, int cell_w, int cell_h, int first, int count);

}  // namespace platform
