// The tactics program's command line: --menu, --scale, --computer, --computer-level, --seed, online play's --host,
// --join and --server, --replay, --help, --version, and the map: a name in the game's "maps/" or the player's own
// maps folder, or a path.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "brindlemark/general.h"
#include "brindlemark/tactics.h"
#include "platform/command_line.h"

namespace brindlemark {

// The program's name, which its usage and version lines and its one-line messages start with.
inline constexpr const char* kProgram = "brindlemark";

struct Options {
  platform::CommandLine line;  // play, or leave with its texts and exit code
  std::string map_path;        // the first argument that is not an option (default.map when none), found by FindMap
  int computer = kNoSide;      // the side the computer plays (kBlue or kRed), or kNoSide for two people
  TLevel level = TLevel::Normal;  // how well the computer plays (--computer-level)
  bool menu = false;           // begin at the start screen; the map and the computer are then its first choices
  bool host = false;           // open a game online at once, with the start screen's first choices
  std::string join;            // join the online game of this code at once (as the protocol writes it); empty: not
  std::string server;          // the relay's address as given (--server); empty: the one kept, or the first
  std::string replay;          // play the record of an online game in this file; empty: not
};

// `arguments` as the program got them, element 0 being the program itself. The help names the maps folder
// beside the program and the map is looked up in it, so the program enters its own folder first.
Options ReadOptions(const std::vector<std::string>& arguments);

}  // namespace brindlemark
