// The colour-territory program's command line; see options.h.
#include "pellicor/options.h"

#include <filesystem>
#include <optional>

#include "online/online_setup.h"
#include "online/relay_protocol.h"
#include "pellicor/help_text.h"
#include "pellicor/layout.h"
#include "pellicor/lookahead.h"
#include "platform/failure.h"
#include "platform/help_text.h"
#include "platform/relay_link.h"

namespace pellicor {

namespace {

// What --help prints after the usage line: the rest of help.txt, then the pictures folder beside the program.
std::string Help(const std::string& body) {
  return body + "\nPictures are read from " + (std::filesystem::current_path() / kPictureFolder).string() + "\n";
}

// An option that was not given reads as an empty string, so callers test for emptiness alone.
std::string Value(const platform::CommandLine& line, const std::string& name) {
  const auto given = line.choices.find(name);
  return given == line.choices.end() ? std::string() : given->second;
}

}  // namespace

platform::CommandLine ReadOptions(const std::vector<std::string>& arguments) {
  const platform::HelpText help = platform::read_help_text(kHelpText);
  platform::ChoiceOption level{"--level", {}};
  // The choices are the plain numerals from 1 to kLevels, the form ComputerLevel turns back into a
  // number.
  for (int n = 1; n <= kLevels; ++n) level.choices.push_back(std::to_string(n));
  // The help body is built by a function that refers to the local `help`, so it may be called only
  // while ReadOptions is running.
  const platform::ProgramText text{kProgram,
                                   GAME_VERSION,
                                   help.usage,
                                   [&] { return Help(help.body); },
                                   {level, {"--host", {}}, {"--join", {}, online::CheckJoinCode}, {"--server", {}, online::CheckRelayUrl}}};
  platform::CommandLine line = platform::read_command_line(arguments, text);
  // When the line does not lead to play it goes back as it stands, and the checks below cannot
  // replace its outcome.
  if (!line.play) return line;
  const OnlineOptions online = ReadOnlineOptions(line);
  // At most one refusal is made, for the first conflict that holds: --host, --join and --level
  // together are refused for --host with --join, and --level goes unmentioned.
  if (online.host && !online.join.empty())
    platform::refuse(line, text, "--host and --join cannot both be given: host a game, or join one");
  else if (online.online() && line.choices.contains("--level"))
    platform::refuse(line, text, "--level chooses the computer's strength, and online there is no computer");
  else if (!online.online() && !online.server.empty())
    platform::refuse(line, text, "--server names the relay of an online game: give it with --host or --join");
  return line;
}

int ComputerLevel(const platform::CommandLine& line) {
  const auto level = line.choices.find("--level");
  // This relies on the choice being one of the numerals listed in ReadOptions, since std::stoi
  // throws on text that is no number.
  return level == line.choices.end() ? 0 : std::stoi(level->second);
}

OnlineOptions ReadOnlineOptions(const platform::CommandLine& line) {
  OnlineOptions online;
  online.host = line.flags.contains("--host");
  online.join = Value(line, "--join");
  // A code that NormalCode gives no result for becomes empty, and online() then counts the player
  // as not joining.
  if (!online.join.empty()) online.join = online::NormalCode(online.join).value_or("");
  online.server = Value(line, "--server");
  return online;
}

}  // namespace pellicor
