// The tactics program's command line; see options.h.
#include "brindlemark/options.h"

#include <filesystem>

#include "brindlemark/game.h"
#include "brindlemark/terrain.h"

namespace brindlemark {

namespace {

constexpr const char* kUsage = "usage: brindlemark [--scale N|auto] [--computer red|blue] [MAP]";

std::string Help() {
  const std::string folder = (std::filesystem::current_path() / kMapFolder).string();
  return "Hot-seat tactics for two on a scrolling 32 x 20 battlefield of land and water, or one against the\n"
         "computer.\n"
         "\n"
         "  MAP            a map file in the maps folder (default.map when left out)\n"
         "  --scale N      show the game N times larger, N from 1 to 8; auto: as large as fits the screen\n"
         "  --computer S   the computer plays side S, red or blue; you play the other\n"
         "  --help         show this help and exit\n"
         "  --version      show the version and exit\n"
         "\n"
         "Controls:\n"
         "  pointer        the view follows the pointer across the battlefield\n"
         "  left click     select a unit; click a highlighted tile to walk the selected unit there\n"
         "  right click    strike a unit next to the selected one (not diagonally)\n"
         "  Space          end the turn\n"
         "  close window   quit\n"
         "\n"
         "Maps are read from " +
         folder + " (" + MapList() + ")\n";
}

}  // namespace

Options ReadOptions(const std::vector<std::string>& arguments) {
  const platform::ProgramText text{"brindlemark", GAME_VERSION, kUsage, Help, {{"--computer", {"red", "blue"}}}};
  Options options{platform::read_command_line(arguments, text), "", kNoSide};
  const auto& names = options.line.positional;
  options.map_path = kMapFolder + (names.empty() ? std::string(kDefaultMap) : names.front());
  if (const auto side = options.line.choices.find("--computer"); side != options.line.choices.end())
    options.computer = side->second == "red" ? kRed : kBlue;
  return options;
}

}  // namespace brindlemark
