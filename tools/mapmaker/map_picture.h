// Battlefield maps as readable text pictures: 20 lines of 32 characters, '.' for land and '~' for water,
// with comment lines starting with '#'; and the 640-byte map file the game reads, column by column.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "brindlemark/map_format.h"

namespace mapmaker {

using brindlemark::kColumns;
using brindlemark::kMapBytes;
using brindlemark::kRows;

// The characters of a picture.
inline constexpr char kLand = '.';
inline constexpr char kWater = '~';

// The map file of a picture, as brindlemark/map_format.h lays it out: column by column, 0 land and 1 water.
// On malformed text returns nothing and sets `why` to one line naming `source`, the line and the fault.
std::optional<std::vector<std::uint8_t>> picture_to_map(std::string_view text, const std::string& source,
                                                        std::string* why);

// The picture of a map file, 20 lines of 32 characters, each ending in a newline. As in the game, missing
// bytes are land, bytes after the 640th are ignored, and every byte above 0 is water.
std::string map_to_picture(std::span<const std::uint8_t> bytes);

// Whether a file's contents look like a map file as this tool writes one: exactly kMapBytes bytes, each 0 or 1.
// No text picture does.
bool looks_like_map(std::string_view contents);

// Land tiles in the left half and the right half of a map file, read as the game reads it.
std::array<int, 2> land_per_half(std::span<const std::uint8_t> bytes);

}  // namespace mapmaker
