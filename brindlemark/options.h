// The tactics program's command line: --scale, --computer, --help, --version, and the name of a map in "maps/".
#pragma once

#include <string>
#include <vector>

#include "platform/command_line.h"

namespace brindlemark {

struct Options {
  platform::CommandLine line;  // play, or leave with its texts and exit code
  std::string map_path;        // "maps/" and the first argument that is not an option, or "maps/default.map"
  int computer;                // the side the computer plays (kBlue or kRed), or kNoSide for two people
};

// `arguments` as the program got them, element 0 being the program itself. The help names the maps folder
// beside the program, so the program enters its own folder first.
Options ReadOptions(const std::vector<std::string>& arguments);

}  // namespace brindlemark
