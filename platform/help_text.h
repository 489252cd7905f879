// A program's --help as its help.txt writes it: the usage line (or lines, one for each form of the command, the
// later ones indented under the first), a blank line, then the rest. The program
// compiles the file in, ./play --help prints it and the build writes the manual page from it, so it is the one
// place each option and control is written. Facts the platform owns are placeholders there, filled in here:
// {max_scale} is kMaxScale.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct HelpText {
  std::string usage;  // "usage: ...", up to the blank line, without its last line end
  std::string body;   // all after the blank line that follows it
};

HelpText read_help_text(std::string_view text);

// The options the help describes (each line of the body that starts "  --NAME", or "  -h, --NAME") that its
// usage line leaves out, --help, --version and the bare "--" aside: none when the usage line is whole.
std::vector<std::string> options_missing_from_usage(const HelpText& help);

}  // namespace platform
