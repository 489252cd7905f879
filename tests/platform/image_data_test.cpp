// PNG decoding of every colour type and bit depth to exact RGBA, refusal of broken files, colour-key masking
// with the neighbour colour, and strip cutting order.
#include "platform/image_data.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "png_writer.h"

namespace platform {
namespace {

using pngwrite::PngSpec;
using Bytes = std::vector<std::uint8_t>;

// Checks PNG decoding, file loading, colour-key masking and strip cutting against exact pixel
// values. The helpers at the top write or alter PNG bytes, chunk by chunk, for files the shared
// encoder does not produce; those bytes go through decode_png or load_png_file and come back as
// Pixels. The masking and cutting tests skip the PNG step and build Pixels directly from lists of
// colours. Results are widened from bytes to int, so that they compare with plain number lists and
// print as numbers when a check fails.
std::vector<int> rgba_of(const Pixels& picture) { return {picture.rgba.begin(), picture.rgba.end()}; }

// ---- crafting PNG files the encoder does not write ----

void put32(Bytes& out, std::uint32_t v) {
  // PNG stores its integers with the most significant byte first, so 0x01020304 is appended as 1,
  // 2, 3, 4 whatever the byte order of the machine.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Reads back what put32 writes. Nothing checks the range, so the caller must know that four bytes
// exist from `at` on. The bytes are widened to 32 unsigned bits before the shift, because a byte
// of 0x80 or more shifted by 24 as an int would reach the sign bit.
std::uint32_t get32(const Bytes& png, std::size_t at) {
  return std::uint32_t{png[at]} << 24 | std::uint32_t{png[at + 1]} << 16 | std::uint32_t{png[at + 2]} << 8 |
         png[at + 3];
}

// Appends one whole chunk: length, four-letter type, data, CRC. The length counts the data alone,
// while the CRC covers type and data, which is why `start` is taken after the length has been
// written. An empty `data`, as for IEND, still gives a full chunk of 12 bytes.
void put_chunk(Bytes& out, const char* type, const Bytes& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// Offset of the length field of the first chunk of `type`.
std::size_t find_chunk(const Bytes& png, const char* type) {
  // The walk starts behind the 8-byte signature and steps over length, type and CRC (12 bytes)
  // plus the data. IHDR has 13 data bytes, so the chunk after it is found at 8 + 12 + 13 = 33. The
  // bound keeps the length and type of each visited chunk inside the file.
  for (std::size_t at = 8; at + 8 <= png.size(); at += 12 + get32(png, at))
    if (std::memcmp(png.data() + at + 4, type, 4) == 0) return at;
  // ADD_FAILURE marks the test as failed but does not leave it, so a value must still be returned;
  // 0 is the start of the signature and can't be the offset of a real chunk.
  ADD_FAILURE() << "no " << type << " chunk";
  return 0;
}

// Recomputes the CRC of the chunk at `at`, so that a change inside it reaches the decoder as valid framing.
void fix_crc(Bytes& png, std::size_t at) {
  // The length is taken from the chunk itself, so it must still be correct when this is called.
  // The CRC is computed over length + 4 bytes, the type and the data, and stored straight behind
  // them at at + 8 + length.
  const std::uint32_t length = get32(png, at);
  const auto crc = static_cast<std::uint32_t>(crc32(0, png.data() + at + 4, length + 4));
  for (int i = 0; i < 4; ++i) png[at + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
}

void set_header_size(Bytes& png, std::uint32_t width, std::uint32_t height) {
  // Width and height are the first eight data bytes of IHDR, behind its length and type. The CRC
  // has to be renewed after the change, or the decoder could refuse the file for its checksum and
  // the size would never be put to the test.
  const std::size_t ihdr = find_chunk(png, "IHDR");
  Bytes size;
  put32(size, width);
  put32(size, height);
  std::copy(size.begin(), size.end(), png.begin() + static_cast<std::ptrdiff_t>(ihdr + 8));
  fix_crc(png, ihdr);
}

// An Adam7-interlaced 8-bit RGB file: each of the seven passes is its own sub-picture of filtered rows.
Bytes interlaced_rgb(int width, int height, const Bytes& rgb) {
  // A pass takes the pixels from (x0, y0) on in steps of dx and dy. In a 9 x 3 picture the second
  // pass, {4, 0, 8, 8}, holds only the pixel (4, 0), since the next column would be 12 and the
  // next row 8.
  struct Pass {
    int x0, y0, dx, dy;
  };
  // The order of the entries is the order of the passes in the compressed data, so it must not be
  // changed. Together the seven passes visit each pixel exactly once.
  constexpr Pass passes[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                             {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  Bytes raw;
  for (const Pass& p : passes) {
    // The width test is the one that matters: without it a pass starting right of the picture
    // would still add a filter byte for each of its rows, and everything behind them would be read
    // out of step. A y0 below the picture leaves the row loop empty anyway.
    if (p.x0 >= width || p.y0 >= height) continue;  // empty passes hold no rows at all
    for (int y = p.y0; y < height; y += p.dy) {
      // Each row begins with its filter type; 0 means unfiltered, so the colour bytes can follow
      // as they are.
      raw.push_back(0);
      for (int x = p.x0; x < width; x += p.dx)
        raw.insert(raw.end(), rgb.begin() + (y * width + x) * 3, rgb.begin() + (y * width + x) * 3 + 3);
    }
  }
  // compress needs room for the worst case, which compressBound gives. It then sets packed_size to
  // the length really used, and the buffer is cut to that, so that no unused bytes end up in IDAT.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  Bytes packed(packed_size);
  compress(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()));
  packed.resize(packed_size);

  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  put32(header, static_cast<std::uint32_t>(width));
  put32(header, static_cast<std::uint32_t>(height));
  // After the size, IHDR holds bit depth, colour type, compression method, filter method and
  // interlace method. The last 1 selects Adam7; with 0 the decoder would read the passes as
  // ordinary rows.
  header.insert(header.end(), {8, pngwrite::kRgb, 0, 0, 1});
  put_chunk(png, "IHDR", header);
  put_chunk(png, "IDAT", packed);
  put_chunk(png, "IEND", {});
  return png;
}

// A small RGB picture whose pixels all differ, used for the broken-file cases.
Bytes gradient_png(int width, int height) {
  Bytes rgb;
  // The bytes wrap at 256: pixel 40 has 280 and 520, stored as 24 and 8. Colours therefore start
  // to repeat after 256 pixels.
  for (int i = 0; i < width * height; ++i)
    rgb.insert(rgb.end(), {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i * 13), 200});
  return pngwrite::encode_rgb(width, height, rgb);
}

// ---- decoding ----

struct DecodeCase {
  const char* name;
  // The rows are packed samples without filter bytes, as the specs below show: three 8-bit palette
  // pixels are just three bytes.
  PngSpec spec;
  std::vector<int> rgba;
  // Expected to be true when the colour type has an alpha channel or the file has a tRNS chunk,
  // and false otherwise.
  bool has_alpha;
};

// Makes a picture of one row over a fixed palette of four colours, so the indices packed into
// `rows` must lie in 0 to 3. `trns` gives one alpha value per palette entry from entry 0 on.
PngSpec palette_spec(int bit_depth, int width, Bytes rows, Bytes trns = {}) {
  Bytes palette = {10, 20, 30, 40, 50, 60, 70, 80, 90, 1, 2, 3};
  return PngSpec{width, 1, pngwrite::kPalette, bit_depth, std::move(rows), std::move(palette), std::move(trns)};
}

// For grey, `trns` is a single sample value in two bytes, high byte first, on the scale of the
// file's bit depth. {0, 1} at 2 bits thus makes the samples of value 1 clear, which come out as
// grey 85.
PngSpec grey_spec(int bit_depth, int width, int height, Bytes rows, Bytes trns = {}) {
  return PngSpec{width, height, pngwrite::kGrey, bit_depth, std::move(rows), {}, std::move(trns)};
}

const std::vector<DecodeCase>& decode_cases() {
  using pngwrite::kGreyAlpha, pngwrite::kRgb, pngwrite::kRgba;
  // Samples are packed from the high bits down: 0xC6, 0xC0 is 11 00 01 10, 11, so the palette
  // indices are 3, 0, 1, 2, 3. Grey is stretched to the full range: 2-bit samples are multiplied
  // by 85, and 4-bit ones by 17, so 5 gives 85. Every row starts on a new byte, hence 0xA0 and
  // 0x40 for two rows of three 1-bit pixels. Palette entries beyond the end of tRNS stay opaque.
  static const std::vector<DecodeCase> cases = {
      {"palette 8-bit", palette_spec(8, 3, {2, 0, 1}),
       {70, 80, 90, 255, 10, 20, 30, 255, 40, 50, 60, 255}, false},
      {"palette 2-bit across a byte", palette_spec(2, 5, {0xC6, 0xC0}),
       {1, 2, 3, 255, 10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255, 1, 2, 3, 255}, false},
      {"palette 4-bit with tRNS shorter than the palette", palette_spec(4, 3, {0x20, 0x10}, {0, 128}),
       {70, 80, 90, 255, 10, 20, 30, 0, 40, 50, 60, 128}, true},
      {"grey 1-bit, two rows", grey_spec(1, 3, 2, {0xA0, 0x40}),
       {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255},
       false},
      {"grey 2-bit", grey_spec(2, 4, 1, {0x1B}),
       {0, 0, 0, 255, 85, 85, 85, 255, 170, 170, 170, 255, 255, 255, 255, 255}, false},
      {"grey 4-bit", grey_spec(4, 3, 1, {0x05, 0xF0}), {0, 0, 0, 255, 85, 85, 85, 255, 255, 255, 255, 255}, false},
      {"grey 8-bit", grey_spec(8, 3, 1, {0, 77, 255}), {0, 0, 0, 255, 77, 77, 77, 255, 255, 255, 255, 255}, false},
      {"grey 16-bit keeps the high byte", grey_spec(16, 2, 1, {0xAB, 0xFF, 0x01, 0x00}),
       {0xAB, 0xAB, 0xAB, 255, 1, 1, 1, 255}, false},
      {"grey 8-bit with tRNS", grey_spec(8, 3, 1, {0, 77, 255}, {0, 77}),
       {0, 0, 0, 255, 77, 77, 77, 0, 255, 255, 255, 255}, true},
      {"grey 2-bit with tRNS", grey_spec(2, 4, 1, {0x1B}, {0, 1}),
       {0, 0, 0, 255, 85, 85, 85, 0, 170, 170, 170, 255, 255, 255, 255, 255}, true},
      {"RGB 8-bit, two rows", PngSpec{2, 2, kRgb, 8, {1, 2, 3, 250, 251, 252, 4, 5, 6, 7, 8, 9}, {}, {}},
       {1, 2, 3, 255, 250, 251, 252, 255, 4, 5, 6, 255, 7, 8, 9, 255}, false},
      {"RGB 16-bit",
       PngSpec{2, 1, kRgb, 16, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0x00, 0x00, 0xFF, 0x80, 0x01}, {}, {}},
       {0x12, 0x56, 0x9A, 255, 0xFF, 0x00, 0x80, 255}, false},
      {"RGB 8-bit with tRNS", PngSpec{2, 1, kRgb, 8, {1, 2, 3, 1, 2, 4}, {}, {0, 1, 0, 2, 0, 3}},
       {1, 2, 3, 0, 1, 2, 4, 255}, true},
      {"RGBA 8-bit", PngSpec{2, 1, kRgba, 8, {1, 2, 3, 4, 5, 6, 7, 255}, {}, {}},
       {1, 2, 3, 4, 5, 6, 7, 255}, true},
      {"RGBA 16-bit", PngSpec{1, 1, kRgba, 16, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}, {}, {}},
       {0x11, 0x33, 0x55, 0x77}, true},
      {"grey+alpha 8-bit", PngSpec{2, 1, kGreyAlpha, 8, {9, 0, 200, 128}, {}, {}},
       {9, 9, 9, 0, 200, 200, 200, 128}, true},
      {"grey+alpha 16-bit", PngSpec{1, 1, kGreyAlpha, 16, {0xC0, 0x01, 0x40, 0x02}, {}, {}},
       {0xC0, 0xC0, 0xC0, 0x40}, true},
  };
  return cases;
}

TEST(DecodePng, EveryColourTypeAndDepthWidensToExactRgba) {
  for (const DecodeCase& c : decode_cases()) {
    SCOPED_TRACE(c.name);
    std::string why;
    const auto picture = decode_png(pngwrite::encode(c.spec), &why);
    // The result is dereferenced below, so an empty one must end the test here. That also skips
    // the cases after it.
    ASSERT_TRUE(picture) << why;
    EXPECT_EQ(picture->width, c.spec.width);
    EXPECT_EQ(picture->height, c.spec.height);
    EXPECT_EQ(picture->has_alpha, c.has_alpha);
    EXPECT_EQ(rgba_of(*picture), c.rgba);
  }
}

TEST(DecodePng, InterlacedPicturesComeOutInPlainRowOrder) {
  // 1 x 1 fills only the first pass; 5 x 5 and 9 x 3 leave some passes empty and others partial.
  for (auto [width, height] : {std::pair{1, 1}, std::pair{5, 5}, std::pair{9, 3}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    Bytes rgb;
    std::vector<int> expected;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Each channel tells where the pixel belongs: red the column, green the row, blue the
        // index in row order. For the sizes used nothing exceeds 160, so the values fit a byte and
        // the same numbers serve as input and as expectation.
        const int value[3] = {x * 20, y * 40, x + y * width};
        for (int v : value) rgb.push_back(static_cast<std::uint8_t>(v));
        expected.insert(expected.end(), {value[0], value[1], value[2], 255});
      }
    }
    std::string why;
    const auto picture = decode_png(interlaced_rgb(width, height, rgb), &why);
    ASSERT_TRUE(picture) << why;
    EXPECT_FALSE(picture->has_alpha);
    EXPECT_EQ(rgba_of(*picture), expected);
  }
}

TEST(DecodePng, RefusesDataThatIsNotPng) {
  const Bytes good = gradient_png(2, 2);
  Bytes wrong_first_byte = good;
  // One changed bit is enough, since the signature must match exactly.
  wrong_first_byte[0] = 0x88;
  Bytes text_line_ending = good;
  text_line_ending[4] = '\n';  // what a CR-LF to LF conversion does to the signature
  const std::pair<const char*, Bytes> cases[] = {
      {"empty", {}},
      {"half a signature", Bytes(good.begin(), good.begin() + 4)},
      {"a GIF header", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}},
      {"wrong first byte", wrong_first_byte},
      {"line endings converted", text_line_ending},
  };
  for (const auto& [name, bytes] : cases) {
    std::string why;
    EXPECT_FALSE(decode_png(bytes, &why)) << name;
    // The exact reason matters: a bad signature must be told apart from a real PNG file with
    // damaged contents, which is reported as truncated or corrupt.
    EXPECT_EQ(why, "not a PNG file") << name;
  }
}

TEST(DecodePng, RefusesAFileCutAtAnyPoint) {
  const Bytes good = gradient_png(4, 3);
  // Without this check a decoder that refused everything would pass the loop below.
  ASSERT_TRUE(decode_png(good));
  // Cutting starts at 8, where the signature is whole; anything shorter counts as not being a PNG
  // file. The last round leaves out a single byte, the end of IEND's CRC, and even that must be
  // refused.
  for (std::size_t cut = 8; cut < good.size(); ++cut) {
    std::string why;
    EXPECT_FALSE(decode_png(std::span(good).first(cut), &why)) << "cut at " << cut;
    // Only the start of the reason is compared, because a detail that depends on the damage may
    // follow it.
    EXPECT_TRUE(why.starts_with("truncated or corrupt PNG data")) << "cut at " << cut << ": " << why;
  }
}

TEST(DecodePng, RefusesCorruptData) {
  const Bytes good = gradient_png(6, 5);
  const std::size_t ihdr = find_chunk(good, "IHDR");
  const std::size_t idat = find_chunk(good, "IDAT");
  const std::size_t idat_length = get32(good, idat);
  struct Corruption {
    const char* name;
    // Offset in the whole file of the one byte to change. A chunk's data starts 8 bytes after its
    // offset, and its CRC follows the data.
    std::size_t at;
    // Must not be 0, or the file would stay good and the case would fail.
    std::uint8_t xor_with;
    std::size_t fix_crc_of;  // 0: leave the CRC wrong
  };
  // XOR turns the known header values into bad ones: colour type 2 ^ 0x05 = 7 and bit depth 8 ^
  // 0x0B = 3. The offsets idat + 8 and idat + 8 + idat_length - 1 are the first and last byte of
  // the zlib stream. The last case changes the highest byte of the length, which then promises
  // about 2 GB.
  const Corruption cases[] = {
      {"flipped byte in IDAT, CRC wrong", idat + 8 + idat_length / 2, 0x55, 0},
      {"bad IHDR CRC", ihdr + 8 + 13, 0x01, 0},
      {"bad IDAT CRC", idat + 8 + idat_length, 0x80, 0},
      {"bad zlib header, CRC right", idat + 8, 0xFF, idat},
      {"damaged zlib checksum, CRC right", idat + 8 + idat_length - 1, 0x01, idat},
      {"colour type 7, CRC right", ihdr + 8 + 9, 0x05, ihdr},
      {"bit depth 3, CRC right", ihdr + 8 + 8, 0x0B, ihdr},
      {"chunk length beyond the file", idat, 0x7F, 0},
  };
  for (const Corruption& c : cases) {
    // Every case starts from a fresh copy, so that exactly one thing is wrong with the file.
    Bytes bytes = good;
    bytes[c.at] ^= c.xor_with;
    // The CRC can only be renewed after the byte has been changed. With it right, the refusal has
    // to come from the contents and not from the checksum.
    if (c.fix_crc_of) fix_crc(bytes, c.fix_crc_of);
    std::string why;
    EXPECT_FALSE(decode_png(bytes, &why)) << c.name;
    EXPECT_TRUE(why.starts_with("truncated or corrupt PNG data")) << c.name << ": " << why;
  }
}

TEST(DecodePng, RefusesAHeaderPromisingMoreRowsThanTheDataHolds) {
  Bytes bytes = gradient_png(4, 3);
  // 4 x 9 is an acceptable size and the header's CRC is right, so only the missing six rows can
  // give the file away.
  set_header_size(bytes, 4, 9);
  std::string why;
  EXPECT_FALSE(decode_png(bytes, &why));
  EXPECT_TRUE(why.starts_with("truncated or corrupt PNG data")) << why;
}

TEST(DecodePng, RefusesAbsurdSizesBeforeDecoding) {
  // The first two sizes break the limit on a side, 16385 by just one. 10000 x 10000 keeps both
  // sides within it but makes 100 million pixels, so the area is limited too. The files hold data
  // for 2 x 2 pixels only; getting this reason and not the one for truncated data shows that the
  // size is judged first.
  for (auto [width, height] : {std::pair{20000u, 1u}, std::pair{1u, 16385u}, std::pair{10000u, 10000u}}) {
    Bytes bytes = gradient_png(2, 2);
    set_header_size(bytes, width, height);
    std::string why;
    EXPECT_FALSE(decode_png(bytes, &why)) << width << " x " << height;
    EXPECT_EQ(why, "the picture is too large") << width << " x " << height;
  }
  Bytes zero_width = gradient_png(2, 2);
  set_header_size(zero_width, 0, 2);
  EXPECT_FALSE(decode_png(zero_width));
  // The largest side the decoder takes: whether the graphics card can hold it is the image store's question.
  for (auto [width, height] : {std::pair{16384, 1}, std::pair{1, 16384}}) {
    std::string why;
    const auto picture = decode_png(gradient_png(width, height), &why);
    ASSERT_TRUE(picture) << width << " x " << height << ": " << why;
    EXPECT_EQ(picture->width, width);
    EXPECT_EQ(picture->height, height);
  }
}

// A picture file is read as it is decoded: huge, endless or unreadable files end at once with one reason, and
// a good file loads the same as from memory.
TEST(LoadPngFile, AnyFileLoadsOrFailsAtOnceWithItsReason) {
  namespace fs = std::filesystem;
  // The process number keeps test runs at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("load_png_file-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // Writes `bytes` and then stretches the file with zeros up to `size`; a `size` of 0 leaves it as
  // written. The stream is a temporary, closed at the end of its statement, so all bytes are in
  // the file before it is resized.
  auto write = [&](const char* name, const Bytes& bytes, std::uintmax_t size) {
    const std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    if (size > bytes.size()) fs::resize_file(path, size);  // sparse: no disk is used for the rest
    return path;
  };
  const Bytes good = gradient_png(5, 3);
  // A good header followed by an unknown ancillary chunk that claims 2 GB, and 10 GB of nothing.
  Bytes huge_chunk(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(find_chunk(good, "IDAT")));
  // This is the greatest length PNG permits, so the number alone is no reason to refuse the chunk;
  // the loader has to notice how much data it is being led through.
  put32(huge_chunk, 0x7fffffff);
  huge_chunk.insert(huge_chunk.end(), {'h', 'u', 'g', 'e'});
  // Opening a pipe for reading normally waits until someone writes to it. Nobody does here, so a
  // loader that simply opened it would hang the test.
  ASSERT_EQ(::mkfifo((folder / "pipe.png").c_str(), 0600), 0);

  struct Case {
    std::string path;
    bool loads;
    std::string why;
  };
  // Widened before the shift, as 10 << 30 does not fit an int.
  const std::uintmax_t ten_gb = std::uintmax_t{10} << 30;
  // The write calls run while the table is built, so the files exist before the first load. The
  // second case shows that reading ends with the picture, whatever follows it. /proc/self/mem
  // passes for a regular file, but nothing is mapped at address 0, so opening succeeds and the
  // first read fails.
  const Case cases[] = {
      {write("good.png", good, 0), true, ""},
      {write("good-then-nothing.png", good, ten_gb), true, ""},
      {write("sparse.png", {}, ten_gb), false, "not a PNG file"},
      {write("huge-chunk.png", huge_chunk, ten_gb), false,
       "truncated or corrupt PNG data (far more data than the picture needs)"},
      {write("empty.png", {}, 0), false, "not a PNG file"},
      {(folder / "absent.png").string(), false, "cannot open the file: No such file or directory"},
      {(folder / "pipe.png").string(), false, "cannot open the file: not a regular file"},
      {"/dev/zero", false, "cannot open the file: not a regular file"},
      {"/proc/self/mem", false, "cannot read the file: Input/output error"},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto picture = load_png_file(c.path, &why);
    EXPECT_EQ(picture.has_value(), c.loads) << c.path << ": " << why;
    EXPECT_EQ(why, c.why) << c.path;
    if (picture) {
      EXPECT_EQ(rgba_of(*picture), rgba_of(*decode_png(good))) << c.path;
    }
  }
  fs::remove_all(folder);
}

// ---- masking ----

// An opaque RGB picture from rows of (r, g, b) triples, as decoding leaves it.
Pixels rgb_picture(int width, int height, const std::vector<int>& rgb) {
  // `rgb` must hold width * height triples with values from 0 to 255. has_alpha keeps its default,
  // on which the masking tests depend, because apply_mask leaves a picture with its own alpha
  // alone.
  Pixels picture;
  picture.width = width;
  picture.height = height;
  for (std::size_t i = 0; i < rgb.size(); i += 3)
    picture.rgba.insert(picture.rgba.end(), {static_cast<std::uint8_t>(rgb[i]), static_cast<std::uint8_t>(rgb[i + 1]),
                                             static_cast<std::uint8_t>(rgb[i + 2]), 255});
  return picture;
}

std::vector<int> pixel(const Pixels& picture, int x, int y) {
  const std::uint8_t* p = picture.at(x, y);
  return {p[0], p[1], p[2], p[3]};
}

TEST(ApplyMask, KeyPixelsTakeTheRoundedAverageOfTheirNonKeyNeighbours) {
  // 4 x 3, key black (K):
  //   A  K  B  K
  //   K  K  C  D
  //   E  K  K  K
  const int A[] = {10, 0, 90}, B[] = {20, 60, 0}, C[] = {30, 1, 255}, D[] = {0, 0, 1}, E[] = {200, 100, 50};
  const int K[] = {0, 0, 0};
  std::vector<int> rgb;
  // The pointers are listed row by row, as in the drawing above, and each one stands for the three
  // values of a pixel.
  for (const int* p : {A, K, B, K, K, K, C, D, E, K, K, K}) rgb.insert(rgb.end(), p, p + 3);
  Pixels picture = rgb_picture(4, 3, rgb);
  apply_mask(picture, Rgb{0, 0, 0});

  // Opaque pixels keep their colour; (0, 0, 1) is not exactly the key.
  EXPECT_EQ(pixel(picture, 0, 0), (std::vector<int>{10, 0, 90, 255}));
  EXPECT_EQ(pixel(picture, 3, 1), (std::vector<int>{0, 0, 1, 255}));
  EXPECT_EQ(pixel(picture, 0, 2), (std::vector<int>{200, 100, 50, 255}));
  // (1, 0): A, B, C -> (60, 61, 345) / 3, rounded.
  EXPECT_EQ(pixel(picture, 1, 0), (std::vector<int>{20, 20, 115, 0}));
  // (3, 0), a corner: B, C, D -> (50, 61, 256) / 3 -> (17, 20, 85).
  EXPECT_EQ(pixel(picture, 3, 0), (std::vector<int>{17, 20, 85, 0}));
  // (0, 1): A and E only; its key neighbours count for nothing, even after they were given a colour.
  EXPECT_EQ(pixel(picture, 0, 1), (std::vector<int>{105, 50, 70, 0}));
  // (1, 1): A, B, C, E -> (260, 161, 395) / 4 -> (65, 40, 99) with 40.25 and 98.75 rounded.
  EXPECT_EQ(pixel(picture, 1, 1), (std::vector<int>{65, 40, 99, 0}));
  // (3, 2): C and D -> (30, 1, 256) / 2 -> (15, 1, 128) with halves rounded up.
  EXPECT_EQ(pixel(picture, 3, 2), (std::vector<int>{15, 1, 128, 0}));
  // (1, 2): C and E -> (230, 101, 305) / 2.
  EXPECT_EQ(pixel(picture, 1, 2), (std::vector<int>{115, 51, 153, 0}));
}

TEST(ApplyMask, NeighboursAreJudgedOnTheOriginalPicture) {
  // A K K B: done in place, the second K would see the first one's new colour and average it in.
  Pixels picture = rgb_picture(4, 1, {100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200, 0});
  // The first K has only A as a neighbour that counts and becomes (100, 0, 0), the second only B.
  // Working in place, the second would average (100, 0, 0) with (0, 200, 0) and get (50, 100, 0).
  apply_mask(picture, Rgb{0, 0, 0});
  EXPECT_EQ(rgba_of(picture), (std::vector<int>{100, 0, 0, 255, 100, 0, 0, 0, 0, 200, 0, 0, 0, 200, 0, 255}));
}

TEST(ApplyMask, AKeyPixelWithOnlyKeyNeighboursKeepsItsColour) {
  // Twelve sevens are four pixels of three channels. With no neighbour to average there is nothing
  // to divide by, so the colour must stay while the alpha still goes to 0.
  Pixels all_key = rgb_picture(2, 2, std::vector<int>(12, 7));
  apply_mask(all_key, Rgb{7, 7, 7});
  EXPECT_EQ(rgba_of(all_key), (std::vector<int>{7, 7, 7, 0, 7, 7, 7, 0, 7, 7, 7, 0, 7, 7, 7, 0}));

  Pixels single = rgb_picture(1, 1, {0, 0, 0});
  apply_mask(single, Rgb{0, 0, 0});
  EXPECT_EQ(rgba_of(single), (std::vector<int>{0, 0, 0, 0}));
}

TEST(ApplyMask, UsesTheGivenKeyAndNotBlack) {
  // The middle pixel is the key. Its neighbours average to (127.5, 0, 127), which rounds to (128,
  // 0, 127). The right one differs from the key by 1 in blue and must stay opaque, as must the
  // black one.
  Pixels picture = rgb_picture(3, 1, {0, 0, 0, 255, 0, 255, 255, 0, 254});
  apply_mask(picture, Rgb{255, 0, 255});
  EXPECT_EQ(rgba_of(picture), (std::vector<int>{0, 0, 0, 255, 128, 0, 127, 0, 255, 0, 254, 255}));
}

TEST(ApplyMask, LeavesAPictureWithItsOwnAlphaAlone) {
  Pixels picture;
  picture.width = 3;
  picture.height = 1;
  picture.has_alpha = true;
  // The second pixel is opaque and has exactly the key colour, so it would turn clear if masking
  // ran at all.
  picture.rgba = {0, 0, 0, 0, 0, 0, 0, 255, 9, 9, 9, 100};
  const Pixels before = picture;
  apply_mask(picture, Rgb{0, 0, 0});
  EXPECT_EQ(picture.rgba, before.rgba);
  EXPECT_TRUE(picture.has_alpha);
}

// ---- strip cutting ----

// A picture of 3 x 2 cells of 3 x 2 pixels plus a spare column and row; each pixel says
// (cell number × 10, x inside the cell, y inside the cell), the spare ones (250, 250, 250).
Pixels numbered_cells(bool has_alpha) {
  constexpr int kCellW = 3, kCellH = 2, kWidth = 3 * kCellW + 1, kHeight = 2 * kCellH + 1;
  std::vector<int> rgb;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool spare = x == kWidth - 1 || y == kHeight - 1;
      // Rows of cells count three each: the pixel (4, 2) is in cell 1 * 3 + 1 = 4 and becomes (40,
      // 1, 0). For spare pixels the number may name no real cell, but then it is not used.
      const int cell = (y / kCellH) * 3 + x / kCellW;
      rgb.insert(rgb.end(), {spare ? 250 : cell * 10, spare ? 250 : x % kCellW, spare ? 250 : y % kCellH});
    }
  }
  Pixels picture = rgb_picture(kWidth, kHeight, rgb);
  picture.has_alpha = has_alpha;
  return picture;
}

TEST(CutStrip, FramesFollowCellsLeftToRightThenTopToBottom) {
  for (bool has_alpha : {false, true}) {
    const Pixels picture = numbered_cells(has_alpha);
    // The pairs take all six cells, a run over the row break, the last cell alone, and cells 2 and
    // 3, which are the end of the upper row and the start of the lower one.
    for (auto [first, count] : {std::pair{0, 6}, std::pair{1, 4}, std::pair{5, 1}, std::pair{2, 2}}) {
      SCOPED_TRACE("first " + std::to_string(first) + ", count " + std::to_string(count));
      const std::vector<Pixels> frames = cut_strip(picture, 3, 2, first, count);
      ASSERT_EQ(static_cast<int>(frames.size()), count);
      for (int n = 0; n < count; ++n) {
        const Pixels& frame = frames[n];
        ASSERT_EQ(frame.width, 3);
        ASSERT_EQ(frame.height, 2);
        ASSERT_EQ(frame.rgba.size(), 3u * 2u * 4u);
        EXPECT_EQ(frame.has_alpha, has_alpha);
        for (int y = 0; y < 2; ++y)
          for (int x = 0; x < 3; ++x)
            EXPECT_EQ(pixel(frame, x, y), (std::vector<int>{(first + n) * 10, x, y, 255})) << "frame " << n;
      }
    }
  }
}

TEST(CutStrip, AWholePictureIsOneCell) {
  const Pixels picture = numbered_cells(false);
  // The cell is as large as the picture, so the spare column and row belong to it and the frame
  // must equal the picture byte for byte.
  const std::vector<Pixels> frames = cut_strip(picture, picture.width, picture.height, 0, 1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].rgba, picture.rgba);
}

TEST(CutStrip, RefusesStripsThePictureCannotHold) {
  const Pixels picture = numbered_cells(false);  // 10 x 5: six cells of 3 x 2
  struct Case {
    int cell_w, cell_h, first, count;
  };
  // The picture has six cells, so 5 + 2 and 6 + 1 run past the end, and cells 11 wide or 6 high do
  // not fit once. Zero or negative sizes and counts and a negative start are refused too. With
  // INT_MAX, first + count or a product of sizes would overflow an int, so these cases fail if the
  // bounds are checked by plain int arithmetic.
  const Case cases[] = {
      {3, 2, 0, 7},         {3, 2, 5, 2},       {3, 2, 6, 1},  {11, 1, 0, 1},      {1, 6, 0, 1},
      {0, 2, 0, 1},         {3, 0, 0, 1},       {-3, 2, 0, 1}, {3, -2, 0, 1},      {3, 2, -1, 2},
      {3, 2, 0, 0},         {3, 2, 1, -1},      {3, 2, 1, INT_MAX}, {3, 2, INT_MAX, 1}, {INT_MAX, 2, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(cut_strip(picture, c.cell_w, c.cell_h, c.first, c.count).empty())
        << c.cell_w << " x " << c.cell_h << ", first " << c.first << ", count " << c.count;
}

}  // namespace
}  // namespace platform
