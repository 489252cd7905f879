// The command line both games share: --scale, --seed, --help (or -h), --version, a game's own options that take
// one of a few values and its own flags, which take none, then positional arguments. An argument starting with
// "--" is an option, never a name, until a bare "--" ends the options; the last of repeated options wins; values
// echoed in a refusal are cut short. Text in, a decision out: the programs print what it says and exit, or play.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/viewport.h"

namespace platform {

// An option of a game's own that takes one of a few values, as in "--computer red", or, with no choices, a flag
// that takes none, as in "--menu"; or, with `check`, one that takes a value of the player's own, as in
// "--join ABC234", which `check` gives the whole refusal of ("--join takes ..., not 'X'") or nothing for a value
// it takes.
struct ChoiceOption {
  std::string name;  // with its dashes
  std::vector<std::string> choices;
  std::function<std::optional<std::string>(const std::string& value)> check{};
};

struct ProgramText {
  std::string name;                   // "brindlemark"
  std::string version;                // "1.0.0"
  std::string usage;                  // the usage, starting "usage: ": one line, or one for each form of the command
  std::function<std::string()> help;  // what --help prints after the usage line (may read folders, so on demand)
  std::vector<ChoiceOption> options;  // the game's own
};

struct CommandLine {
  bool play = true;   // false: print `out` and `err` and exit with `exit_code`
  int exit_code = 0;  // 0 for --help and --version, 2 for a refused argument
  std::string out;
  std::string err;
  WindowScale scale;
  bool scale_given = false;                    // --scale was given, so `scale` is the player's and not the default
  std::optional<std::uint64_t> seed;           // --seed: the random numbers' seed, for a game that can be replayed
  std::vector<std::string> positional;         // the arguments that are not options, in order
  std::map<std::string, std::string> choices;  // the game's own options with values that were given, by name
  std::set<std::string> flags;                 // the game's own flags that were given
};

// The seed for the game's random numbers: the one --seed gave, else one drawn from `now` (the clock).
std::uint64_t seed_or(const CommandLine& line, std::uint64_t now);

CommandLine read_command_line(const std::vector<std::string>& arguments, const ProgramText& text);

// A command line that plays no more: `why` refused, with the usage's first line, exit code 2 (for refusals that only
// the options together make: two that exclude each other).
void refuse(CommandLine& line, const ProgramText& text, const std::string& why);

// For a command line that does not play: prints its texts (help and version to standard output, a refusal to
// standard error) and returns the exit code the program ends with.
int report(const CommandLine& line);

}  // namespace platform
