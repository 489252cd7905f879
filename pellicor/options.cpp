// The colour-territory program's command line; see options.h.
#include "pellicor/options.h"

#include <filesystem>

#include "pellicor/help_text.h"
#include "pellicor/layout.h"
#include "pellicor/lookahead.h"
#include "platform/help_text.h"

namespace pellicor {

namespace {

// What --help prints after the usage line: the rest of help.txt, then the pictures folder beside the program.
std::string Help(const std::string& body) {
  return body + "\nPictures are read from " + (std::filesystem::current_path() / kPictureFolder).string() + "\n";
}

}  // namespace

platform::CommandLine ReadOptions(const std::vector<std::string>& arguments) {
  const platform::HelpText help = platform::read_help_text(kHelpText);
  platform::ChoiceOption level{"--level", {}};
  for (int n = 1; n <= kLevels; ++n) level.choices.push_back(std::to_string(n));
  return platform::read_command_line(
      arguments, platform::ProgramText{kProgram, GAME_VERSION, help.usage, [&] { return Help(help.body); }, {level}});
}

int ComputerLevel(const platform::CommandLine& line) {
  const auto level = line.choices.find("--level");
  return level == line.choices.end() ? 0 : std::stoi(level->second);
}

}  // namespace pellicor
