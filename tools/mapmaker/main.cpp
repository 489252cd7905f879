// mapmaker: turns a text picture of a battlefield into the map file the tactics game reads, and a map file
// back into its picture. Run without arguments for the usage.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include "file_io.h"
#include "map_picture.h"

namespace {

const char* const kUsage =
    "usage: mapmaker build PICTURE.txt MAP.map   text picture -> 640-byte map file\n"
    "       mapmaker show MAP.map [PICTURE.txt]  map file -> text picture (standard output without a name)\n";

int fail(const std::string& why) {
  std::cerr << "mapmaker: " << why << "\n";
  return 1;
}

// A text picture is well under a kilobyte; anything this long is not one (or is an endless device).
constexpr std::size_t kMaxPictureBytes = 1 << 20;

int build(const std::string& picture_path, const std::string& map_path) {
  std::string why;
  const auto text = mapmaker::read_at_most(picture_path, kMaxPictureBytes + 1, nullptr, &why);
  if (!text) return fail(picture_path + ": cannot be read: " + why);
  if (text->size() > kMaxPictureBytes) return fail(picture_path + ": too long for a map picture (over 1 MiB)");
  std::string error;
  const auto bytes = mapmaker::picture_to_map(*text, picture_path, &error);
  if (!bytes) return fail(error);
  // The game refuses a map on which an army cannot be placed; so does the tool, before anyone ships it, and
  // it names the half as the game does.
  if (const auto shortage = brindlemark::ArmyRoomShortage(mapmaker::land_per_half(*bytes)))
    return fail(picture_path + ": " + *shortage);
  const std::string_view map(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  if (!mapmaker::replace_file(map_path, map, &why)) return fail(map_path + ": cannot be written: " + why);
  return 0;
}

int show(const std::string& map_path, const std::string& picture_path) {
  std::string why;
  std::size_t size = 0;
  // One byte past a map is enough to tell that a file is longer, and keeps an endless device from filling memory.
  const auto contents = mapmaker::read_at_most(map_path, mapmaker::kMapBytes + 1, &size, &why);
  if (!contents) return fail(map_path + ": cannot be read: " + why);
  if (size != mapmaker::kMapBytes) {
    const std::string map_bytes = std::to_string(mapmaker::kMapBytes);
    const bool longer = size > mapmaker::kMapBytes && size == contents->size();
    std::cerr << "mapmaker: note: " << map_path << " holds "
              << (longer ? "more than " + map_bytes : std::to_string(size)) << " bytes, not " << map_bytes
              << "; shown as the game reads it (missing tiles land, extra bytes ignored)\n";
  }
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(contents->data()),
                                            contents->size());
  const std::string picture = mapmaker::map_to_picture(bytes);
  if (picture_path.empty()) {
    if (!mapmaker::write_standard_output(picture, &why) || !mapmaker::close_standard_output(&why))
      return fail("standard output: " + why);
    return 0;
  }
  if (!mapmaker::replace_file(picture_path, picture, &why)) return fail(picture_path + ": cannot be written: " + why);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A write past a size limit then fails with a reason the tool can report and clean up after, instead of
  // killing it halfway.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "build" && argc == 4) return build(argv[2], argv[3]);
  if (command == "show" && (argc == 3 || argc == 4)) return show(argv[2], argc == 4 ? argv[3] : "");
  std::cerr << kUsage;
  return 2;
}
