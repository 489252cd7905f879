// The shared command line's handling of a game's own options that take one of a few values, its own flags,
// whether --scale was given, the seed, and the texts a refused or informative command line prints.
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace platform {
namespace {

ProgramText Text() {
  return ProgramText{"game",
                     "9.9",
                     "usage: game [--side a|b] [NAME]",
                     [] { return std::string("Help.\n"); },
                     {ChoiceOption{"--side", {"a", "b"}}, ChoiceOption{"--fast", {}}}};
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

// GNU conventions: -h is --help, "--" ends the options, the last repeated option wins, and a long argument is
// echoed cut short so that the refusal stays one readable line.
TEST(CommandLine, FollowsTheUsualConventions) {
  const std::string usage = "usage: game [--side a|b] [NAME]\n";
  const std::string long_value(100000, 'x');
  struct Case {
    std::vector<std::string> args;
    bool play;
    std::vector<std::string> positional;
    std::string side;
    std::string out;
    std::string err;
  };
  const Case cases[] = {
      {{"game", "-h"}, false, {}, "", usage + "\nHelp.\n", ""},
      {{"game", "--", "--side", "-h", "--"}, true, {"--side", "-h", "--"}, "", "", ""},
      {{"game", "--side", "a", "--", "-odd"}, true, {"-odd"}, "a", "", ""},
      {{"game", "-odd", "--side=a", "--side", "b"}, true, {"-odd"}, "b", "", ""},
      {{"game", "--side", "--"}, false, {}, "", "", "game: --side needs a value\n" + usage},
      {{"game", "--side", long_value}, false, {}, "", "",
       "game: --side takes a or b, not '" + std::string(77, 'x') + "...'\n" + usage},
      {{"game", "--" + long_value}, false, {}, "", "",
       "game: unknown option '--" + std::string(75, 'x') + "...'\n" + usage},
  };
  for (const Case& c : cases) {
    const CommandLine line = read_command_line(c.args, Text());
    const std::string name = c.args[1].substr(0, 20);
    EXPECT_EQ(line.play, c.play) << name;
    EXPECT_EQ(line.out, c.out) << name;
    EXPECT_EQ(line.err, c.err) << name;
    EXPECT_EQ(line.exit_code, c.err.empty() ? 0 : 2) << name;
    if (!c.play) continue;
    EXPECT_EQ(line.positional, c.positional) << name;
    EXPECT_EQ(line.choices.count("--side") ? line.choices.at("--side") : "", c.side) << name;
  }
}

// A flag takes no value: given or not, anywhere among the options, and never followed by one of its own.
TEST(CommandLine, AGamesOwnFlagsTakeNoValue) {
  const std::string usage = "usage: game [--side a|b] [NAME]\n";
  struct Case {
    std::vector<std::string> args;
    bool play;
    bool fast;
    std::vector<std::string> positional;
    std::string err;
  };
  const Case cases[] = {
      {{"game"}, true, false, {}, ""},
      {{"game", "--fast"}, true, true, {}, ""},
      {{"game", "--fast", "x"}, true, true, {"x"}, ""},  // the name after a flag is no value of it
      {{"game", "x", "--side", "a", "--fast", "--fast"}, true, true, {"x"}, ""},
      {{"game", "--", "--fast"}, true, false, {"--fast"}, ""},
      {{"game", "--fast=yes"}, false, false, {}, "game: --fast takes no value, not 'yes'\n" + usage},
      {{"game", "--fas"}, false, false, {}, "game: unknown option '--fas'\n" + usage},
      {{"game", "--side", "--fast"}, false, false, {}, "game: --side needs a value\n" + usage},
  };
  for (const Case& c : cases) {
    const CommandLine line = read_command_line(c.args, Text());
    const std::string name = c.args.size() > 1 ? c.args[1] : "(none)";
    EXPECT_EQ(line.play, c.play) << name;
    EXPECT_EQ(line.err, c.err) << name;
    if (!c.play) continue;
    EXPECT_EQ(line.flags.count("--fast"), c.fast ? 1u : 0u) << name;
    EXPECT_EQ(line.positional, c.positional) << name;
  }
  EXPECT_TRUE(read_command_line({"game", "--side", "b"}, Text()).flags.empty()) << "an option with a value is none";
}

// The default scale (1) and a --scale 1 the player gave look alike; whether it was given tells them apart.
TEST(CommandLine, SaysWhetherTheScaleWasGiven) {
  struct Case {
    std::vector<std::string> args;
    bool given;
    WindowScale scale;
  };
  const Case cases[] = {
      {{"game"}, false, {}},
      {{"game", "--fast", "x"}, false, {}},
      {{"game", "--scale", "1"}, true, {false, 1}},
      {{"game", "--scale=auto"}, true, {true, 1}},
      {{"game", "--scale", "3", "--", "--scale"}, true, {false, 3}},
  };
  for (const Case& c : cases) {
    const CommandLine line = read_command_line(c.args, Text());
    ASSERT_TRUE(line.play) << c.args.back();
    EXPECT_EQ(line.scale_given, c.given) << c.args.back();
    EXPECT_EQ(line.scale, c.scale) << c.args.back();
  }
}

// A seed is any unsigned 64-bit number, whole; anything else is refused with the usage, and no seed plays as
// before, from the clock.
TEST(CommandLine, ReadsTheSeed) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::uint64_t> seed;  // nothing: refused, or no seed given when `play`
    bool play;
  };
  const Case cases[] = {
      {{"game"}, std::nullopt, true},
      {{"game", "--seed", "0"}, 0, true},
      {{"game", "--seed=42", "x"}, 42, true},
      {{"game", "--seed", "18446744073709551615"}, 18446744073709551615u, true},
      {{"game", "--seed", "7", "--seed", "8"}, 8, true},
      {{"game", "--seed", "18446744073709551616"}, std::nullopt, false},
      {{"game", "--seed", "-1"}, std::nullopt, false},
      {{"game", "--seed", "+1"}, std::nullopt, false},
      {{"game", "--seed", "12x"}, std::nullopt, false},
      {{"game", "--seed="}, std::nullopt, false},
      {{"game", "--seed"}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    const CommandLine line = read_command_line(c.args, Text());
    EXPECT_EQ(line.play, c.play) << c.args.back();
    EXPECT_EQ(line.seed, c.seed) << c.args.back();
    EXPECT_EQ(seed_or(line, 99), c.seed.value_or(99)) << c.args.back();
  }
  EXPECT_EQ(read_command_line({"game", "--seed", "x1"}, Text()).err,
            "game: --seed takes a whole number from 0 to 18446744073709551615, not 'x1'\nusage: game [--side a|b] [NAME]\n");
}

}  // namespace
}  // namespace platform
