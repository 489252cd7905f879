// The shared command line's handling of a game's own options that take one of a few values, and the texts a
// refused or informative command line prints.
#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

ProgramText Text() {
  return ProgramText{"game", "9.9", "usage: game [--side a|b] [NAME]", [] { return std::string("Help.\n"); },
                     {ChoiceOption{"--side", {"a", "b"}}}};
}

TEST(CommandLine, AGamesOwnOptionsTakeOneOfTheirChoices) {
  struct Case {
    std::vector<std::string> args;
    bool play;
    std::string side;  // "" when not given
    std::string err;
  };
  const Case cases[] = {
      {{"game"}, true, "", ""},
      {{"game", "--side", "b", "x"}, true, "b", ""},
      {{"game", "--side=a"}, true, "a", ""},
      {{"game", "--side", "c"}, false, "", "game: --side takes a or b, not 'c'\nusage: game [--side a|b] [NAME]\n"},
      {{"game", "--side"}, false, "", "game: --side needs a value\nusage: game [--side a|b] [NAME]\n"},
  };
  for (const Case& c : cases) {
    const CommandLine line = read_command_line(c.args, Text());
    EXPECT_EQ(line.play, c.play) << c.args.back();
    EXPECT_EQ(line.err, c.err) << c.args.back();
    EXPECT_EQ(line.choices.count("--side") ? line.choices.at("--side") : "", c.side) << c.args.back();
  }
  EXPECT_EQ(read_command_line({"game", "--side", "b", "x"}, Text()).positional, (std::vector<std::string>{"x"}));
  const CommandLine help = read_command_line({"game", "--help"}, Text());
  EXPECT_EQ(help.out, "usage: game [--side a|b] [NAME]\n\nHelp.\n");
  EXPECT_EQ(help.exit_code, 0);
}

}  // namespace
}  // namespace platform
