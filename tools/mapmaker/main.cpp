// mapmaker: turns a text picture of a battlefield into the map file the tactics game reads, and a map file
// back into its picture. Run without arguments for the usage.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "map_picture.h"

namespace {

constexpr int kArmySize = 5;

const char* const kUsage =
    "usage: mapmaker build PICTURE.txt MAP.map   text picture -> 640-byte map file\n"
    "       mapmaker show MAP.map [PICTURE.txt]  map file -> text picture (standard output without a name)\n";

int fail(const std::string& why) {
  std::cerr << "mapmaker: " << why << "\n";
  return 1;
}

bool read_whole(const std::string& path, std::string& contents) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  contents = buffer.str();
  return !in.bad();
}

bool write_whole(const std::string& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary);
  out << contents;
  return static_cast<bool>(out);
}

int build(const std::string& picture_path, const std::string& map_path) {
  std::string text;
  if (!read_whole(picture_path, text)) return fail(picture_path + ": cannot be read");
  std::string error;
  const auto bytes = mapmaker::picture_to_map(text, picture_path, &error);
  if (!bytes) return fail(error);
  // The game refuses a map on which an army cannot be placed; so does the tool, before anyone ships it.
  const auto land = mapmaker::land_per_half(*bytes);
  const char* const halves[] = {"left half (columns 1..16)", "right half (columns 17..32)"};
  for (int half = 0; half < 2; ++half)
    if (land[half] < kArmySize)
      return fail(picture_path + ": the " + halves[half] + " has only " + std::to_string(land[half]) +
                  " land tiles; each army needs 5");
  if (!write_whole(map_path, std::string(bytes->begin(), bytes->end()))) return fail(map_path + ": cannot be written");
  return 0;
}

int show(const std::string& map_path, const std::string& picture_path) {
  std::string contents;
  if (!read_whole(map_path, contents)) return fail(map_path + ": cannot be read");
  if (contents.size() != mapmaker::kMapBytes)
    std::cerr << "mapmaker: note: " << map_path << " holds " << contents.size()
              << " bytes, not 640; shown as the game reads it (missing tiles land, extra bytes ignored)\n";
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size());
  const std::string picture = mapmaker::map_to_picture(bytes);
  if (picture_path.empty()) {
    std::cout << picture;
    return std::cout ? 0 : 1;
  }
  if (!write_whole(picture_path, picture)) return fail(picture_path + ": cannot be written");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "build" && argc == 4) return build(argv[2], argv[3]);
  if (command == "show" && (argc == 3 || argc == 4)) return show(argv[2], argc == 4 ? argv[3] : "");
  std::cerr << kUsage;
  return 2;
}
