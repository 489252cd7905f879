// A small PNG encoder for our tools and tests: writes any colour type and bit depth from raw packed rows,
// so the art tools can save pictures and the tests can craft every kind of PNG the games may meet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pngwrite {

enum ColourType : std::uint8_t { kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6 };

struct PngSpec {
  int width = 0;
  int height = 0;
  ColourType colour_type = kRgba;
  int bit_depth = 8;
  // Rows as stored in the file, packed and big-endian for 16-bit, without filter bytes.
  std::vector<std::uint8_t> rows;
  std::vector<std::uint8_t> palette;  // PLTE: r, g, b triples (palette pictures)
  std::vector<std::uint8_t> trns;     // tRNS chunk data, when not empty
};

// Bytes per stored row for the picture's width, colour type and bit depth.
int row_bytes(const PngSpec& spec);

// The whole PNG file; empty, with `why`, when the rows do not fit the picture's size or cannot be compressed.
std::vector<std::uint8_t> encode(const PngSpec& spec, std::string* why = nullptr);

// An 8-bit RGBA picture, the common case of the art tools.
std::vector<std::uint8_t> encode_rgba(int width, int height, const std::vector<std::uint8_t>& rgba,
                                      std::string* why = nullptr);
// An 8-bit RGB picture (no alpha channel), for pictures that rely on colour-key masking.
std::vector<std::uint8_t> encode_rgb(int width, int height, const std::vector<std::uint8_t>& rgb,
                                     std::string* why = nullptr);

// Writes an encoded file. False, with `why` naming the path and the system's reason, when it cannot be written;
// empty bytes (a picture that could not be encoded) are refused without touching the file.
bool save(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* why = nullptr);

}  // namespace pngwrite
