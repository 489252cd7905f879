// The colour-territory program's command line: --scale, --level, --seed, online play's --host, --join and
// --server, --help and --version.
#pragma once

#include <string>
#include <vector>

#include "platform/command_line.h"

namespace pellicor {

// The program's name, which its usage and version lines and its one-line messages start with.
inline constexpr const char* kProgram = "pellicor";

// `arguments` as the program got them, element 0 being the program itself; other arguments are ignored.
// The help names the pictures folder beside the program, so the program enters its own folder first.
platform::CommandLine ReadOptions(const std::vector<std::string>& arguments);

// The computer's level that --level asked for, 1 to kLevels; 0 when it was not given.
int ComputerLevel(const platform::CommandLine& line);

// What the command line asks of online play: a game against a friend on another machine, through the relay.
struct OnlineOptions {
  bool host = false;   // --host: open a room
  std::string join;    // --join: the room's code as the protocol writes it; empty when not joining
  std::string server;  // --server as given; empty: the relay last used, else the first
  bool online() const { return host || !join.empty(); }
};
OnlineOptions ReadOnlineOptions(const platform::CommandLine& line);

}  // namespace pellicor
