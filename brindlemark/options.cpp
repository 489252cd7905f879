// The tactics program's command line; see options.h.
#include "brindlemark/options.h"

#include <filesystem>

#include "brindlemark/game.h"
#include "brindlemark/help_text.h"
#include "brindlemark/map_files.h"
#include "online/online_setup.h"
#include "online/relay_protocol.h"
#include "platform/failure.h"
#include "platform/help_text.h"
#include "platform/relay_link.h"

namespace brindlemark {

namespace {

// "FOLDER (NAMES)": at most `room` of the maps `names` in it now, or `none` in place of the names when it has none.
std::string FolderAndMaps(const std::string& folder, const std::vector<std::string>& names, std::size_t room,
                          const std::string& none) {
  const std::string shown = MapNames(names, room);
  return platform::escaped(folder) + " (" + (shown.empty() ? none : shown) + ")";
}

// What --help prints after the usage line: the rest of help.txt, then the folders maps are read from and the
// maps in them now (kMapsNamed names at most), on one last line.
std::string Help(const std::string& body) {
  const MapFolders folders = GameMapFolders((std::filesystem::current_path() / kMapFolder).string());
  const std::vector<std::string> shipped = MapsIn(folders.shipped);
  const std::string own = folders.own
                              ? "then from your own folder " +
                                    FolderAndMaps(*folders.own, MapsIn(*folders.own), OwnMapsRoom(shipped.size()),
                                                  "none yet; mapmaker install puts maps there")
                              : "and from no folder of your own, as neither XDG_DATA_HOME nor HOME names one";
  return body + "\nMaps are read from " + FolderAndMaps(folders.shipped, shipped, kMapsNamed, "none") + ", " + own +
         "\n";
}

std::optional<std::string> AnyFile(const std::string&) { return std::nullopt; }

}  // namespace

Options ReadOptions(const std::vector<std::string>& arguments) {
  const platform::HelpText help = platform::read_help_text(kHelpText);
  // --computer takes a side and --computer-level a level; --menu is a flag, which takes nothing.
  const std::vector<platform::ChoiceOption> own{
      {"--computer", {"red", "blue"}},
      {"--computer-level", {LevelName(TLevel::Easy), LevelName(TLevel::Normal)}},
      {"--menu", {}},
      {"--host", {}},
      {"--join", {}, online::CheckJoinCode},
      {"--server", {}, online::CheckRelayUrl},
      {"--replay", {}, AnyFile}};
  const platform::ProgramText text{kProgram, GAME_VERSION, help.usage, [&] { return Help(help.body); }, own};
  Options options;
  options.line = platform::read_command_line(arguments, text);
  options.computer = kNoSide;
  const auto& names = options.line.positional;
  options.map_path = FindMap(names.empty() ? std::string(kDefaultMap) : names.front(), GameMapFolders());
  if (const auto side = options.line.choices.find("--computer"); side != options.line.choices.end())
    options.computer = side->second == "red" ? kRed : kBlue;
  if (const auto level = options.line.choices.find("--computer-level"); level != options.line.choices.end())
    options.level = level->second == LevelName(TLevel::Easy) ? TLevel::Easy : TLevel::Normal;
  options.menu = options.line.flags.contains("--menu");
  options.host = options.line.flags.contains("--host");
  const auto value = [&](const char* name) {
    const auto given = options.line.choices.find(name);
    return given == options.line.choices.end() ? std::string() : given->second;
  };
  options.join = value("--join");
  if (!options.join.empty()) options.join = *online::NormalCode(options.join);
  options.server = value("--server");
  options.replay = value("--replay");
  if (!options.line.play) return options;
  if (options.host && !options.join.empty())
    platform::refuse(options.line, text, "--host and --join cannot both be given: host a game, or join one");
  else if (!options.replay.empty() && (options.host || !options.join.empty()))
    platform::refuse(options.line, text, "--replay plays a record alone, without --host or --join");
  return options;
}

}  // namespace brindlemark
