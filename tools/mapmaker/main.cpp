// mapmaker: turns a text picture of a battlefield into the map file the tactics game reads, and a map file
// back into its picture. Run with --help for the usage.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "file_io.h"
#include "map_picture.h"
#include "platform/failure.h"

namespace {

using platform::shown;

const char* const kUsage =
    "usage: mapmaker build [--] PICTURE.txt MAP.map   text picture -> 640-byte map file\n"
    "       mapmaker show [--] MAP.map [PICTURE.txt]  map file -> text picture (standard output without a name)\n"
    "       mapmaker --help                           this text (also -h)\n"
    "-- ends the options, so that the files after it may have names starting with '-'.\n";

int fail(const std::string& why) { return platform::failed("mapmaker", why); }

// Wrong arguments: what is wrong, when there is more to say than the usage, then the usage.
int wrong_arguments(const std::string& why) {
  if (!why.empty()) std::cerr << "mapmaker: " << why << "\n";
  std::cerr << kUsage;
  return 2;
}

// A text picture is well under a kilobyte; anything this long is not one (or is an endless device).
constexpr std::size_t kMaxPictureBytes = 1 << 20;

int build(const std::string& picture_path, const std::string& map_path) {
  const std::string picture_name = shown(picture_path), map_name = shown(map_path);
  std::string why;
  const auto text = mapmaker::read_at_most(picture_path, kMaxPictureBytes + 1, nullptr, &why);
  if (!text) return fail(picture_name + ": cannot be read: " + why);
  if (text->size() > kMaxPictureBytes) return fail(picture_name + ": too long for a map picture (over 1 MiB)");
  const auto bytes = mapmaker::picture_to_map(*text, picture_name, &why);
  if (!bytes) return fail(why);
  // The game refuses a map on which an army cannot be placed; so does the tool, before anyone ships it, and
  // it names the half as the game does.
  if (const auto shortage = brindlemark::ArmyRoomShortage(mapmaker::land_per_half(*bytes)))
    return fail(picture_name + ": " + *shortage);
  const std::string_view map(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  if (!mapmaker::replace_file(map_path, map, &why)) return fail(map_name + ": cannot be written: " + why);
  return 0;
}

int show(const std::string& map_path, const std::string& picture_path) {
  const std::string map_name = shown(map_path);
  std::string why;
  std::size_t size = 0;
  // One byte past a map is enough to tell that a file is longer, and keeps an endless device from filling memory.
  const auto contents = mapmaker::read_at_most(map_path, mapmaker::kMapBytes + 1, &size, &why);
  if (!contents) return fail(map_name + ": cannot be read: " + why);
  if (size != mapmaker::kMapBytes) {
    const std::string map_bytes = std::to_string(mapmaker::kMapBytes);
    const bool longer = size > mapmaker::kMapBytes && size == contents->size();
    std::cerr << "mapmaker: note: " << map_name << " holds "
              << (longer ? "more than " + map_bytes : std::to_string(size)) << " bytes, not " << map_bytes
              << "; shown as the game reads it (missing tiles land, extra bytes ignored)\n";
  }
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(contents->data()), contents->size());
  const std::string picture = mapmaker::map_to_picture(bytes);
  if (picture_path.empty()) {
    if (!mapmaker::write_standard_output(picture, &why) || !mapmaker::close_standard_output(&why))
      return fail("standard output: " + why);
    return 0;
  }
  if (!mapmaker::replace_file(picture_path, picture, &why))
    return fail(shown(picture_path) + ": cannot be written: " + why);
  return 0;
}

int help() {
  std::string why;
  if (!mapmaker::write_standard_output(kUsage, &why) || !mapmaker::close_standard_output(&why))
    return fail("standard output: " + why);
  return 0;
}

// A command line as GNU programs read it: a word starting with '-' is an option until "--" ends the options;
// the other words, the command first, keep their order.
struct CommandLine {
  bool help = false;
  std::string unknown_option;  // the first word that looks like an option and is none
  std::vector<std::string> words;
};

CommandLine read_command_line(int argc, char** argv) {
  CommandLine line;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    // A lone "-" is a name, as it is to other programs.
    if (options_ended || word.size() < 2 || word[0] != '-') {
      line.words.emplace_back(word);
    } else if (word == "--") {
      options_ended = true;
    } else if (word == "-h" || word == "--help") {
      line.help = true;
    } else if (line.unknown_option.empty()) {
      line.unknown_option = word;
    }
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  // A write past a size limit then fails with a reason the tool can report and clean up after, instead of
  // killing it halfway.
  std::signal(SIGXFSZ, SIG_IGN);
  const CommandLine line = read_command_line(argc, argv);
  if (!line.unknown_option.empty())
    return wrong_arguments("unknown option '" + shown(line.unknown_option) +
                           "' (a file whose name starts with '-' goes after --)");
  if (line.help) return help();
  const std::vector<std::string>& words = line.words;
  const std::string command = words.empty() ? "" : words[0];
  if (command == "build" && words.size() == 3) return build(words[1], words[2]);
  if (command == "show" && (words.size() == 2 || words.size() == 3))
    return show(words[1], words.size() == 3 ? words[2] : "");
  if (!words.empty() && command != "build" && command != "show")
    return wrong_arguments("unknown command '" + shown(command) + "'");
  return wrong_arguments("");
}
