// Text pictures and map files; see map_picture.h.
#include "map_picture.h"

#include "platform/failure.h"

namespace mapmaker {

namespace {

// Trailing blanks don't count as tiles, and a line of nothing but blanks becomes empty, which the
// caller then skips.
std::string_view trim_right(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  return line;
}

// Cuts the first line off `text`. A line ends at "\n", "\r\n" or a lone "\r", so pictures saved on any
// system read alike.
std::string_view next_line(std::string_view& text) {
  const std::size_t end = text.find_first_of("\r\n");
  // With no line end left, `end` is npos and substr takes the whole rest, so a last line without a
  // newline is still read.
  const std::string_view line = text.substr(0, end);
  std::size_t skip = end == std::string_view::npos ? text.size() : end + 1;
  // "\r\n" must go as one end: for "..\r\n~~", `end` is 2 and `skip` grows from 3 to 4. Left
  // behind, the '\n' would count as an extra empty line and put the line numbers in messages out.
  if (end != std::string_view::npos && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++skip;
  text.remove_prefix(skip);
  return line;
}

// Expects a line already trimmed on the right; a '#' after leading blanks doesn't make a comment.
bool is_ignored(std::string_view line) { return line.empty() || line.front() == '#'; }

std::string printable(char c) {
  if (c >= 32 && c < 127) return std::string("'") + c + "'";
  // The cast keeps bytes above 127 positive where char is signed: 0xC3 reads "byte 195", not "byte
  // -61".
  return "byte " + std::to_string(static_cast<unsigned char>(c));
}

// Byte of the tile at (column, row), or land past the end of a short file.
std::uint8_t tile_at(std::span<const std::uint8_t> bytes, int column, int row) {
  const auto k = static_cast<std::size_t>(brindlemark::MapByteIndex(column, row));
  return k < bytes.size() ? bytes[k] : brindlemark::kLandByte;
}

// "20 rows of 32 tiles"
std::string map_size() { return std::to_string(kRows) + " rows of " + std::to_string(kColumns) + " tiles"; }

}  // namespace

std::optional<std::vector<std::uint8_t>> picture_to_map(std::string_view text, const std::string& source,
                                                        std::string* why) {
  // Line number 0 stands for a fault of the whole picture and is left out of the message.
  const auto fail = [&](int line_number, const std::string& fault) {
    platform::fail(why, source + (line_number > 0 ? ":" + std::to_string(line_number) : "") + ": " + fault);
    return std::nullopt;
  };
  std::vector<std::uint8_t> bytes(kMapBytes, brindlemark::kLandByte);
  // Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of the first row.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  int row = 0;
  int line_number = 0;
  while (!text.empty()) {
    const std::string_view line = trim_right(next_line(text));
    // Counted before comments and empty lines are skipped, so messages give the line an editor
    // shows, while `row` counts map rows only.
    ++line_number;
    if (is_ignored(line)) continue;
    // Checked only once a further tile row turns up, so comments and empty lines may follow the
    // last row; it also keeps `row` below kRows for the index below.
    if (row == kRows) return fail(line_number, "more than " + std::to_string(kRows) + " rows; a map is " + map_size());
    if (line.size() != kColumns)
      return fail(line_number, "row " + std::to_string(row + 1) + " has " + std::to_string(line.size()) +
                                   " tiles; every row needs " + std::to_string(kColumns));
    for (int column = 0; column < kColumns; ++column) {
      const char c = line[static_cast<std::size_t>(column)];
      if (c != kLand && c != kWater)
        return fail(line_number, "column " + std::to_string(column + 1) + ": " + printable(c) +
                                     " is neither '.' (land) nor '~' (water)");
      bytes[static_cast<std::size_t>(brindlemark::MapByteIndex(column, row))] =
          c == kWater ? brindlemark::kWaterByte : brindlemark::kLandByte;
    }
    ++row;
  }
  if (row < kRows) return fail(0, "only " + std::to_string(row) + " rows; a map is " + map_size());
  return bytes;
}

std::string map_to_picture(std::span<const std::uint8_t> bytes) {
  std::string picture;
  // One more character per row for its newline: 33 * 20 = 660.
  picture.reserve((kColumns + 1) * kRows);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column)
      picture += brindlemark::IsLand(tile_at(bytes, column, row)) ? kLand : kWater;
    picture += '\n';
  }
  return picture;
}

// The set's length of 2 is given because its first character is NUL, which would otherwise end the
// literal at once and leave the set empty.
bool looks_like_map(std::string_view contents) {
  return contents.size() == static_cast<std::size_t>(kMapBytes) &&
         contents.find_first_not_of(std::string_view("\0\1", 2)) == std::string_view::npos;
}

// Goes through tile_at, so tiles missing from a short map count as land here just as
// map_to_picture draws them.
std::array<int, 2> land_per_half(std::span<const std::uint8_t> bytes) {
  return brindlemark::LandPerHalf(
      [&](int column, int row) { return brindlemark::IsLand(tile_at(bytes, column, row)); });
}

}  // namespace mapmaker
