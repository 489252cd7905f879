// PNG decoding through libpng into 8-bit RGBA, colour-key masking and strip cutting; see image_data.h.
// libpng reports errors by longjmp, so nothing with a destructor lives in the frames such a jump skips.
#include "platform/image_data.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/failure.h"
#include "platform/files.h"

namespace platform {

namespace {

// The games' largest pictures are a few hundred pixels across; anything far beyond is a broken or hostile
// header, refused before a buffer is allocated for it.
constexpr png_uint_32 kMaxSide = 16384;
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 26;  // 256 MiB of RGBA

// Everything besides the pixel data that a picture file may carry (its header, colour tables, text, unknown
// chunks) must fit in this many bytes; the pixel data may take twice what its widest form needs. Past that
// budget a file is refused, so that any file, however large, is judged in bounded time.
constexpr std::uint64_t kChunkAllowance = std::uint64_t{64} << 20;
constexpr std::uint64_t kBytesPerFilePixel = 8;  // 16-bit RGBA, the widest a PNG holds

// The decoder's state. It lives in decode_png's frame, which libpng's longjmp never skips; the frames it does
// skip (libpng's own and the callbacks below) hold nothing with a destructor.
struct DecodeJob {
  std::span<const std::uint8_t> bytes;  // the data, when it is held in memory
  std::size_t pos = 0;
  ByteStream* file = nullptr;  // or the file it is read from, as the decoder asks for it
  std::uint64_t budget = kChunkAllowance;
  png_structp png = nullptr;
  png_infop info = nullptr;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  bool has_alpha = false;
  const char* why = nullptr;  // static text
  char libpng_message[128] = {};

  explicit DecodeJob(std::span<const std::uint8_t> data) : bytes(data) {}
  explicit DecodeJob(ByteStream& stream) : file(&stream) {}
  DecodeJob(const DecodeJob&) = delete;
  DecodeJob& operator=(const DecodeJob&) = delete;
  ~DecodeJob() { png_destroy_read_struct(&png, &info, nullptr); }
};

// Up to `count` bytes from the job's memory or file; fewer only where the data ends or the file fails.
std::size_t take(DecodeJob& job, std::uint8_t* out, std::size_t count) {
  if (job.file) return job.file->read(out, count);
  count = std::min(count, job.bytes.size() - job.pos);
  if (count == 0) return 0;  // empty data may have no address at all, which memcpy must not be given
  std::memcpy(out, job.bytes.data() + job.pos, count);
  job.pos += count;
  return count;
}

void read_data(png_structp png, png_bytep out, png_size_t count) {
  auto* job = static_cast<DecodeJob*>(png_get_io_ptr(png));
  if (count > job->budget) png_error(png, "far more data than the picture needs");
  job->budget -= count;
  if (take(*job, out, count) != count) png_error(png, "the data ends early");
}

void on_libpng_error(png_structp png, png_const_charp message) {
  auto* job = static_cast<DecodeJob*>(png_get_error_ptr(png));
  std::snprintf(job->libpng_message, sizeof job->libpng_message, "%s", message ? message : "");
  png_longjmp(png, 1);
}

// Warnings (odd colour profiles, damaged ancillary chunks) do not stop a picture from showing.
void on_libpng_warning(png_structp, png_const_charp) {}

bool create_reader(DecodeJob& job) {
  job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, on_libpng_error, on_libpng_warning);
  if (job.png) job.info = png_create_info_struct(job.png);
  if (!job.info) {
    job.why = "out of memory";
    return false;
  }
  png_set_read_fn(job.png, &job, read_data);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  // Mutated inputs almost never carry valid checksums; ignoring them lets the fuzzer reach the decoding.
  png_set_crc_action(job.png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
  png_set_option(job.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
#endif
  return true;
}

bool size_is_sane(png_uint_32 width, png_uint_32 height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         std::uint64_t{width} * height <= kMaxPixels;
}

// Asks libpng for 8-bit RGBA rows whatever the file holds.
void request_rgba(DecodeJob& job, int colour_type, int bit_depth) {
  png_structp png = job.png;
  if (bit_depth == 16) png_set_strip_16(png);
  if (colour_type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour_type == PNG_COLOR_TYPE_GRAY && bit_depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, job.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (!(colour_type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, job.info);
}

// Reads the chunks up to the image data and sets up the transforms. The size is checked before anything
// is allocated for the picture.
bool read_header(DecodeJob& job) {
  job.why = "truncated or corrupt PNG data";
  if (setjmp(png_jmpbuf(job.png))) return false;
  png_read_info(job.png, job.info);
  job.width = png_get_image_width(job.png, job.info);
  job.height = png_get_image_height(job.png, job.info);
  if (!size_is_sane(job.width, job.height)) {
    job.why = "the picture is too large";
    return false;
  }
  job.budget += 2 * std::uint64_t{job.height} * (1 + kBytesPerFilePixel * job.width);
  const int colour_type = png_get_color_type(job.png, job.info);
  job.has_alpha = (colour_type & PNG_COLOR_MASK_ALPHA) || png_get_valid(job.png, job.info, PNG_INFO_tRNS);
  request_rgba(job, colour_type, png_get_bit_depth(job.png, job.info));
  if (png_get_channels(job.png, job.info) != 4 || png_get_bit_depth(job.png, job.info) != 8 ||
      png_get_rowbytes(job.png, job.info) != std::size_t{job.width} * 4) {
    job.why = "unsupported PNG colour type";
    return false;
  }
  return true;
}

// Decodes every row into the rows given, then reads to the end so that a file cut anywhere is refused.
bool read_rows(DecodeJob& job, png_bytep* rows) {
  job.why = "truncated or corrupt PNG data";
  if (setjmp(png_jmpbuf(job.png))) return false;
  png_read_image(job.png, rows);
  png_read_end(job.png, nullptr);
  return true;
}

std::string reason_for(const DecodeJob& job) {
  if (job.file && !job.file->error().empty()) return "cannot read the file: " + job.file->error();
  std::string reason = job.why ? job.why : "cannot decode the PNG data";
  if (job.libpng_message[0]) reason += std::string(" (") + job.libpng_message + ")";
  return reason;
}

// Checks the signature, then decodes the rest as libpng asks for it.
std::optional<Pixels> decode(DecodeJob& job, std::string* why) {
  png_byte signature[8];
  if (take(job, signature, sizeof signature) != sizeof signature || png_sig_cmp(signature, 0, 8) != 0)
    return nothing(why, job.file && !job.file->error().empty() ? reason_for(job) : "not a PNG file");
  if (!create_reader(job)) return nothing(why, reason_for(job));
  png_set_sig_bytes(job.png, sizeof signature);
  if (!read_header(job)) return nothing(why, reason_for(job));

  Pixels picture;
  picture.width = static_cast<int>(job.width);
  picture.height = static_cast<int>(job.height);
  picture.has_alpha = job.has_alpha;
  picture.rgba.resize(std::size_t{job.width} * job.height * 4);
  std::vector<png_bytep> rows(job.height);
  for (int y = 0; y < picture.height; ++y) rows[y] = picture.at(0, y);
  if (!read_rows(job, rows.data())) return nothing(why, reason_for(job));
  return picture;
}

}  // namespace

std::optional<Pixels> decode_png(std::span<const std::uint8_t> bytes, std::string* why) {
  DecodeJob job(bytes);
  return decode(job, why);
}

std::optional<Pixels> load_png_file(const std::string& path, std::string* why) {
  FileProblem problem;
  auto stream = ByteStream::open(path, &problem);
  if (!stream) return nothing(why, "cannot open the file: " + problem.reason);
  DecodeJob job(*stream);
  return decode(job, why);
}

namespace {

std::size_t index_of(const Pixels& picture, int x, int y) { return static_cast<std::size_t>(y) * picture.width + x; }

bool is_mask(const std::uint8_t* pixel, Rgb mask) {
  return pixel[0] == mask.r && pixel[1] == mask.g && pixel[2] == mask.b;
}

// Which pixels match the key, taken before any pixel is changed.
std::vector<bool> mask_map(const Pixels& picture, Rgb mask) {
  std::vector<bool> map(static_cast<std::size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) map[index_of(picture, x, y)] = is_mask(picture.at(x, y), mask);
  return map;
}

// Gives a keyed pixel the rounded average colour of its non-key 8-neighbours. Those neighbours never change
// colour (masking only sets their alpha), so reading them from the picture reads the original colours.
void fill_from_neighbours(Pixels& picture, const std::vector<bool>& keyed, int x, int y) {
  int sum[3] = {0, 0, 0};
  int count = 0;
  for (int ny = y - 1; ny <= y + 1; ++ny) {
    for (int nx = x - 1; nx <= x + 1; ++nx) {
      if (nx < 0 || ny < 0 || nx >= picture.width || ny >= picture.height) continue;
      if (keyed[index_of(picture, nx, ny)]) continue;  // includes the pixel itself
      const std::uint8_t* n = picture.at(nx, ny);
      for (int c = 0; c < 3; ++c) sum[c] += n[c];
      ++count;
    }
  }
  if (count == 0) return;
  std::uint8_t* pixel = picture.at(x, y);
  for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
}

}  // namespace

void apply_mask(Pixels& picture, Rgb mask) {
  if (picture.has_alpha) return;
  const std::vector<bool> keyed = mask_map(picture, mask);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const bool key = keyed[index_of(picture, x, y)];
      if (key) fill_from_neighbours(picture, keyed, x, y);
      picture.at(x, y)[3] = key ? 0 : 255;
    }
  }
}

namespace {

Pixels copy_area(const Pixels& picture, int left, int top, int width, int height) {
  Pixels area;
  area.width = width;
  area.height = height;
  area.has_alpha = picture.has_alpha;
  area.rgba.resize(std::size_t{4} * width * height);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* source = picture.at(left, top + y);
    std::copy(source, source + std::size_t{4} * width, area.at(0, y));
  }
  return area;
}

}  // namespace

std::vector<Pixels> cut_strip(const Pixels& picture, int cell_w, int cell_h, int first, int count) {
  if (cell_w <= 0 || cell_h <= 0 || first < 0 || count < 1) return {};
  const int per_row = picture.width / cell_w;
  const std::int64_t cells = std::int64_t{per_row} * (picture.height / cell_h);
  if (std::int64_t{first} + count > cells) return {};

  std::vector<Pixels> frames;
  frames.reserve(static_cast<std::size_t>(count));
  for (int cell = first; cell < first + count; ++cell)
    frames.push_back(copy_area(picture, cell % per_row * cell_w, cell / per_row * cell_h, cell_w, cell_h));
  return frames;
}

}  // namespace platform
