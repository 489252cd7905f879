// mapmaker: turns a text picture of a battlefield into the map file the tactics game reads, and a map file
// back into its picture; installs a player's own maps where the game finds them and lists the maps it finds.
// Run with --help for the usage.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_io.h"
#include "game_maps.h"
#include "map_picture.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "shell_word.h"

namespace {

using platform::nothing;
using platform::shown;

const char* const kUsage =
    "usage: mapmaker build [--] PICTURE.txt MAP.map       text picture -> 640-byte map file\n"
    "       mapmaker install [--] PICTURE.txt [NAME.map]  text picture -> a map of yours that the game finds\n"
    "       mapmaker list                                 the maps the game finds: its own, then yours\n"
    "       mapmaker show [--] MAP.map [PICTURE.txt]      map file -> text picture (standard output without a name)\n"
    "       mapmaker --help                               this text (also -h)\n"
    "-- ends the options, so that the files after it may have names starting with '-'.\n"
    "Your maps are in ${XDG_DATA_HOME:-~/.local/share}/brindlemark/maps/; install names the map after the\n"
    "picture (river.txt: river.map) unless NAME.map is given. show takes a name without '/' that is no file here\n"
    "as the game does: from the game's maps, else from yours.\n";

int fail(const std::string& why) { return platform::failed("mapmaker", why); }

// Wrong arguments: what is wrong, when there is more to say than the usage, then the usage.
int wrong_arguments(const std::string& why) {
  if (!why.empty()) std::cerr << "mapmaker: " << why << "\n";
  std::cerr << kUsage;
  return 2;
}

// A text picture is well under a kilobyte; anything this long is not one (or is an endless device).
constexpr std::size_t kMaxPictureBytes = 1 << 20;

// The text of a picture file. Nothing, with the whole reason, when it cannot be read or is far too long.
std::optional<std::string> read_picture(const std::string& path, std::string* why) {
  const auto text = mapmaker::read_at_most(path, kMaxPictureBytes + 1, why);
  if (!text) return nothing(why, shown(path) + ": cannot be read: " + *why);
  if (text->size() > kMaxPictureBytes) return nothing(why, shown(path) + ": too long for a map picture (over 1 MiB)");
  return text;
}

// The map of a picture's text, when the picture is well formed and has room for both armies.
std::optional<std::vector<std::uint8_t>> map_of_picture(const std::string& text, const std::string& picture_path,
                                                        std::string* why) {
  const std::string picture_name = shown(picture_path);
  if (mapmaker::looks_like_map(text))
    return nothing(why, picture_name + " looks like a map file, not a text picture (mapmaker show draws one)");
  auto bytes = mapmaker::picture_to_map(text, picture_name, why);
  if (!bytes) return std::nullopt;
  // The game refuses a map on which an army cannot be placed; so does the tool, before anyone ships it, and
  // it names the half as the game does.
  if (const auto shortage = brindlemark::ArmyRoomShortage(mapmaker::land_per_half(*bytes)))
    return nothing(why, picture_name + ": " + *shortage);
  return bytes;
}

bool write_map(const std::vector<std::uint8_t>& bytes, const std::string& map_path, std::string* why) {
  const std::string_view map(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (mapmaker::replace_file(map_path, map, why)) return true;
  return platform::fail(why, shown(map_path) + ": cannot be written: " + *why);
}

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Whether a file to be written looks like a text picture: named as one, or a regular file holding one.
bool looks_like_picture(const std::string& path) {
  if (ends_with(path, ".txt")) return true;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;  // a FIFO would wait for a writer
  const auto text = mapmaker::read_at_most(path, kMaxPictureBytes + 1, nullptr);
  return text && mapmaker::picture_to_map(*text, path, nullptr).has_value();
}

int build(const std::string& picture_path, const std::string& map_path) {
  std::string why;
  const auto text = read_picture(picture_path, &why);
  if (!text) return fail(why);
  // A map given for the picture and a picture for the map: writing would destroy the picture.
  if (mapmaker::looks_like_map(*text) && looks_like_picture(map_path))
    return fail(shown(picture_path) + " looks like a map and " + shown(map_path) +
                " like a picture: the two names seem swapped (build PICTURE.txt MAP.map); nothing was written");
  const auto bytes = map_of_picture(*text, picture_path, &why);
  if (!bytes || !write_map(*bytes, map_path, &why)) return fail(why);
  return 0;
}

// The map's name in the player's folder: `given`, or the picture's file name with ".map" for its extension.
std::string install_name(const std::string& picture_path, const std::string& given) {
  if (!given.empty()) return given;
  return std::filesystem::path(picture_path).filename().replace_extension(brindlemark::kMapSuffix).string();
}

// A name the game lists and plays from the player's folder: a file name ending in ".map", not hidden.
bool is_map_name(const std::string& name) {
  return name.size() > std::string_view(brindlemark::kMapSuffix).size() && ends_with(name, brindlemark::kMapSuffix) &&
         name.find('/') == std::string::npos && name[0] != '.';
}

// The command that plays the map `name`: a word the shell reads back as the name, after "--" when it could be
// taken for an option.
std::string play_command(const std::string& name) {
  return std::string("brindlemark ") + (name.starts_with("-") ? "-- " : "") + mapmaker::shell_word(name);
}

int install(const std::string& picture_path, const std::string& given_name) {
  const brindlemark::MapFolders folders = mapmaker::GameMapFolders();
  if (!folders.own) return fail("there is no folder for your maps: neither XDG_DATA_HOME nor HOME names one");
  const std::string name = install_name(picture_path, given_name);
  if (!is_map_name(name))
    return wrong_arguments("'" + shown(name) + "' cannot name a map of yours: give NAME.map, a file name that " +
                           "ends in .map and has no '/' (nor a '.' first)");
  std::string why;
  const auto text = read_picture(picture_path, &why);
  if (!text) return fail(why);
  const auto bytes = map_of_picture(*text, picture_path, &why);
  if (!bytes) return fail(why);
  if (!mapmaker::make_folders(*folders.own, &why)) return fail(shown(*folders.own) + ": cannot be made: " + why);
  const std::string path = *folders.own + name;
  // The game refuses a FIFO or a device in a map's place, which a write would wait on or pour the map into.
  if (mapmaker::names_no_regular_file(path)) return fail(brindlemark::NotAMapFile(path) + "; nothing was written");
  if (!write_map(*bytes, path, &why)) return fail(why);
  // The game's own map of the same name is played by that name; this one then only by its path.
  const bool hidden = brindlemark::MapPresent(folders.shipped + name);
  if (hidden)
    std::cerr << "mapmaker: note: the game has a map named " << platform::escaped(name)
              << " too, which that name plays\n";
  const std::string line = platform::escaped(path) + ": play it with " + play_command(hidden ? path : name) + "\n";
  if (!mapmaker::write_standard_output(line, &why) || !mapmaker::close_standard_output(&why))
    return fail("standard output: " + why);
  return 0;
}

// One folder's part of the list: a heading, then a line for each map, or `none` when it has none.
std::string folder_part(const std::string& heading, const std::vector<std::string>& lines, const std::string& none) {
  std::string text = heading + ":\n";
  for (const std::string& line : lines) text += "  " + line + "\n";
  return text + (lines.empty() ? "  " + none + "\n" : "");
}

// The maps the game finds, a folder at a time, as a player reads them: the game's, then the player's own.
std::string map_list(const brindlemark::MapFolders& folders) {
  std::vector<std::string> shipped, own;
  for (const brindlemark::MapFile& map : brindlemark::ListMaps(folders)) {
    const std::string name = platform::escaped(map.name);
    if (!map.own) {
      shipped.push_back(name);
    } else {
      own.push_back(name + (map.hidden ? "  (the game's " + name + " has this name: play yours by its path)" : ""));
    }
  }
  const std::string text = folder_part(platform::escaped(folders.shipped) + " (the game's)", shipped, "none");
  if (!folders.own) return text + "no folder of yours: neither XDG_DATA_HOME nor HOME names one\n";
  return text + folder_part(platform::escaped(*folders.own) + " (yours)", own,
                            "none yet: mapmaker install PICTURE.txt puts one here");
}

int list() {
  std::string why;
  if (!mapmaker::write_standard_output(map_list(mapmaker::GameMapFolders()), &why) ||
      !mapmaker::close_standard_output(&why))
    return fail("standard output: " + why);
  return 0;
}

// The file `show` reads for `name`: a path, or a file of that name here, as it is; any other name without a
// '/' as the game finds it. Nothing, with the folders looked in, when neither has it.
std::optional<std::string> map_to_show(const std::string& name, std::string* why) {
  if (name.find('/') != std::string::npos || brindlemark::MapPresent(name)) return name;
  const brindlemark::MapFolders folders = mapmaker::GameMapFolders();
  const std::string found = brindlemark::FindMap(name, folders);
  if (brindlemark::MapPresent(found)) return found;
  const std::string looked =
      folders.own ? "here, in " + platform::escaped(folders.shipped) + " or in " + platform::escaped(*folders.own)
                  : "here or in " + platform::escaped(folders.shipped);
  return nothing(why, shown(name) + ": no such map " + looked);
}

// The first kMapBytes + 1 bytes of the map at `path`, opened as the game opens it: a folder, a FIFO or a device
// is refused at once with the game's reason, never waited on; the byte past a map tells a longer file without
// reading an endless one. Nothing, with `why`, when it cannot be read.
std::optional<std::string> read_map(const std::string& path, std::string* why) {
  platform::FileProblem problem;
  auto stream = platform::ByteStream::open(path, &problem);
  if (!stream && problem.status == platform::FileStatus::NotRegular)
    return nothing(why, brindlemark::NotAMapFile(path));
  if (!stream) return nothing(why, shown(path) + ": cannot be read: " + problem.reason);
  std::string contents(mapmaker::kMapBytes + 1, '\0');
  contents.resize(stream->read(reinterpret_cast<std::uint8_t*>(contents.data()), contents.size()));
  if (!stream->error().empty()) return nothing(why, shown(path) + ": cannot be read: " + stream->error());
  return contents;
}

int show(const std::string& name, const std::string& picture_path) {
  std::string why;
  const auto found = map_to_show(name, &why);
  if (!found) return fail(why);
  const auto contents = read_map(*found, &why);
  if (!contents) return fail(why);
  // What was read tells the size: the system's own figure is 0 for many a file that is not on a disk.
  if (const std::size_t size = contents->size(); size != mapmaker::kMapBytes) {
    const std::string map_bytes = std::to_string(mapmaker::kMapBytes);
    std::cerr << "mapmaker: note: " << shown(*found) << " holds "
              << (size > mapmaker::kMapBytes ? "more than " + map_bytes : std::to_string(size)) << " bytes, not "
              << map_bytes << "; shown as the game reads it (missing tiles land, extra bytes ignored)\n";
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
  const std::string third = words.size() == 3 ? words[2] : "";
  if (command == "build" && words.size() == 3) return build(words[1], words[2]);
  if (command == "install" && (words.size() == 2 || words.size() == 3)) return install(words[1], third);
  if (command == "list" && words.size() == 1) return list();
  if (command == "show" && (words.size() == 2 || words.size() == 3)) return show(words[1], third);
  if (!words.empty() && command != "build" && command != "install" && command != "list" && command != "show")
    return wrong_arguments("unknown command '" + shown(command) + "'");
  return wrong_arguments("");
}
