// See png_writer.h. Chunks are written by hand; zlib compresses the filtered rows (filter type 0 throughout).
#include "png_writer.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/failure.h"

namespace pngwrite {

namespace {

// Builds a PNG file in memory and writes it to disk as a separate step. encode checks the rows
// against the size from row_bytes, puts a filter byte before each row, compresses the result and
// wraps it in chunks; encode_rgba and encode_rgb only fill in a PngSpec for it. Failure travels as
// an empty vector, which save refuses, so the two calls can be nested.
int channels(ColourType type) {
  switch (type) {
    case kGrey: return 1;
    case kRgb: return 3;
    case kPalette: return 1;
    case kGreyAlpha: return 2;
    case kRgba: return 4;
  }
  // Reached only by a value outside the enum; the stride is then 0, so encode rejects any
  // non-empty rows.
  return 0;
}

// PNG stores its integers most significant byte first: 258 becomes 0, 0, 1, 2.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so the start is taken after the
  // length is written.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  put32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

// Adding 7 rounds a partly filled last byte up: 10 pixels of 1-bit grey need (10 + 7) / 8 = 2
// bytes.
int row_bytes(const PngSpec& spec) { return (spec.width * channels(spec.colour_type) * spec.bit_depth + 7) / 8; }

std::vector<std::uint8_t> encode(const PngSpec& spec, std::string* why) {
  const int stride = row_bytes(spec);
  if (spec.width <= 0 || spec.height <= 0 || static_cast<std::size_t>(stride) * spec.height != spec.rows.size()) {
    platform::fail(why, std::to_string(spec.rows.size()) + " bytes of rows do not make a " +
                            std::to_string(spec.width) + " x " + std::to_string(spec.height) + " picture");
    return {};
  }

  std::vector<std::uint8_t> raw;
  // One extra byte per row holds the filter type: 2 x 3 RGB pixels grow from 18 to 21 bytes.
  raw.reserve(spec.rows.size() + spec.height);
  for (int y = 0; y < spec.height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), spec.rows.begin() + y * stride, spec.rows.begin() + (y + 1) * stride);
  }
  // packed_size goes in as the buffer's capacity, the worst case for this input, and comes back as
  // the length really used, hence the resize below.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) {
    platform::fail(why, "the picture's rows cannot be compressed");
    return {};
  }
  packed.resize(packed_size);

  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  put32(header, static_cast<std::uint32_t>(spec.width));
  put32(header, static_cast<std::uint32_t>(spec.height));
  header.push_back(static_cast<std::uint8_t>(spec.bit_depth));
  header.push_back(spec.colour_type);
  header.push_back(0);  // deflate
  header.push_back(0);  // adaptive filtering
  header.push_back(0);  // no interlace
  chunk(out, "IHDR", header);
  // The PNG standard wants PLTE before tRNS, and both before IDAT.
  if (!spec.palette.empty()) chunk(out, "PLTE", spec.palette);
  if (!spec.trns.empty()) chunk(out, "tRNS", spec.trns);
  chunk(out, "IDAT", packed);
  chunk(out, "IEND", {});
  return out;
}

std::vector<std::uint8_t> encode_rgba(int width, int height, const std::vector<std::uint8_t>& rgba, std::string* why) {
  return encode(PngSpec{width, height, kRgba, 8, rgba, {}, {}}, why);
}

std::vector<std::uint8_t> encode_rgb(int width, int height, const std::vector<std::uint8_t>& rgb, std::string* why) {
  return encode(PngSpec{width, height, kRgb, 8, rgb, {}, {}}, why);
}

bool save(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* why) {
  if (bytes.empty()) return platform::fail(why, path + ": no picture to write (it could not be encoded)");
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return platform::fail(why, path + ": cannot be written: " + std::strerror(errno));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose may change errno, so the reason for a short write is kept first.
  const int error = errno;
  // fclose stands first in the condition so that the file is closed even after a short write; its
  // own failure counts too, since buffered bytes may only reach the disk here.
  if (std::fclose(f) != 0 || !written)
    return platform::fail(why, path + ": cannot be written: " + std::strerror(written ? errno : error));
  return true;
}

}  // namespace pngwrite
