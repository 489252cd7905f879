// The tactics program's command line; see options.h.
#include "brindlemark/options.h"

#include <filesystem>

#include "brindlemark/game.h"
#include "brindlemark/help_text.h"
#include "brindlemark/terrain.h"
#include "platform/help_text.h"

namespace brindlemark {

namespace {

// What --help prints after the usage line: the rest of help.txt, then the maps folder and the maps in it now.
std::string Help(const std::string& body) {
  const std::string folder = (std::filesystem::current_path() / kMapFolder).string();
  return body + "\nMaps are read from " + folder + " (" + MapList() + ")\n";
}

}  // namespace

Options ReadOptions(const std::vector<std::string>& arguments) {
  const platform::HelpText help = platform::read_help_text(kHelpText);
  const platform::ProgramText text{
      "brindlemark", GAME_VERSION, help.usage, [&] { return Help(help.body); }, {{"--computer", {"red", "blue"}}}};
  Options options{platform::read_command_line(arguments, text), "", kNoSide};
  const auto& names = options.line.positional;
  options.map_path = kMapFolder + (names.empty() ? std::string(kDefaultMap) : names.front());
  if (const auto side = options.line.choices.find("--computer"); side != options.line.choices.end())
    options.computer = side->second == "red" ? kRed : kBlue;
  return options;
}

}  // namespace brindlemark
