// Placeholder until the PNG decoder lands.
#include "platform/image_data.h"

namespace platform {
std::optional<Pixels> decode_png(std::span<const std::uint8_t>, std::string* why) {
  if (why) *why = "PNG decoding is not built yet";
  return std::nullopt;
}
std::optional<Pixels> load_png_file(const std::string&, std::string* why) { return decode_png({}, why); }
void apply_mask(Pixels&, Rgb) {}
std::vector<Pixels> cut_strip(const Pixels&, int, int, int, int) { return {}; }
}  // namespace platform
