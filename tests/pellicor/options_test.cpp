// The colour-territory program's command line: the scale, the computer's level, help and version, and refusals.
#include "pellicor/options.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/help_text.h"
#include "platform/viewport.h"

namespace pellicor {
namespace {

// Feeds argument lists to ReadOptions and checks the CommandLine that comes back: whether to play,
// the exit code, the error text and, for rows that play, the settings. ComputerLevel and
// ReadOnlineOptions read their values out of that same result, so ReadOptions has to run first.
// The refusal rows of both tables compare the whole error text, which is a message followed by
// this one usage line, so a change to the program's usage text must be made here too.
constexpr const char* kUsage = "usage: pellicor [--scale N|auto|fill] [--level 1|2|3] [--seed N]\n";

// Tells three outcomes apart: play with exit code 0, stop with 0 for --help and --version, and
// stop with 2 for a refusal. Checking play or the exit code alone would mix two of them up.
TEST(Options, ScaleHelpVersionAndRefusals) {
  struct Case {
    std::vector<std::string> args;
    bool play;
    int exit_code;
    platform::WindowScale scale;
    std::string err;
    // Rows that leave the level out expect 0, so ComputerLevel must answer 0 when no --level was
    // given; the accepted levels start at 1.
    int level = 0;
  };
  const Case cases[] = {
      {{}, true, 0, {}, ""},
      {{"--scale", "4"}, true, 0, {false, 4}, ""},
      {{"--scale", "auto"}, true, 0, {true, 1}, ""},
      {{"anything"}, true, 0, {}, ""},  // the game takes no names; extra arguments are ignored
      {{"--scale", "12"},
       false,
       2,
       {},
       std::string("pellicor: --scale takes a whole number from 1 to 8, auto or fill, not '12'\n") + kUsage},
      {{"--fullscreen"}, false, 2, {}, std::string("pellicor: unknown option '--fullscreen'\n") + kUsage},
      {{"--level", "1"}, true, 0, {}, "", 1},
      {{"--level=3", "--scale", "2"}, true, 0, {false, 2}, "", 3},
      {{"--level", "3", "--level", "2"}, true, 0, {}, "", 2},  // the last one counts
      {{"--level", "4"}, false, 2, {}, std::string("pellicor: --level takes 1 or 2 or 3, not '4'\n") + kUsage},
      {{"--level", "0"}, false, 2, {}, std::string("pellicor: --level takes 1 or 2 or 3, not '0'\n") + kUsage},
      {{"--level", "hard"}, false, 2, {}, std::string("pellicor: --level takes 1 or 2 or 3, not 'hard'\n") + kUsage},
      {{"--level"}, false, 2, {}, std::string("pellicor: --level needs a value\n") + kUsage},
      {{"--help"}, false, 0, {}, ""},
      {{"--version"}, false, 0, {}, ""},
  };
  for (const Case& c : cases) {
    // The program's name goes first, as in argv, so the row without arguments still passes a list
    // of one string.
    std::vector<std::string> args{"pellicor"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const platform::CommandLine line = ReadOptions(args);
    // Only the first argument labels a failure, so the rows starting with --level share a label
    // and are told apart by the values printed.
    const std::string name = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(line.play, c.play) << name;
    EXPECT_EQ(line.exit_code, c.exit_code) << name;
    EXPECT_EQ(line.err, c.err) << name;
    // A row that does not play leaves scale and level at their defaults in the table, and they are
    // not compared.
    if (c.play) {
      EXPECT_EQ(line.scale, c.scale) << name;
      EXPECT_EQ(ComputerLevel(line), c.level) << name;
    }
  }
  const platform::CommandLine help = ReadOptions({"pellicor", "--help"});
  // rfind with position 0 can match only at the start, so this asks that the help begins with the
  // usage line.
  EXPECT_EQ(help.out.rfind(kUsage, 0), 0u);
  EXPECT_EQ(platform::options_missing_from_usage(platform::read_help_text(help.out)), std::vector<std::string>{})
      << "options the help describes and the usage line leaves out";
  for (const char* part : {"-h, --help", "--level N", "Escape", "Y or N", "palette"})
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  // The bound comes from kMaxScale, while the refusal of '12' above spells out 8.
  EXPECT_NE(help.out.find("N from 1 to " + std::to_string(platform::kMaxScale) + ";"), std::string::npos);
  EXPECT_EQ(help.out.find('{'), std::string::npos) << "a placeholder left unfilled: " << help.out;
  // The expected folder is worked out from the current directory at run time, so the test does not
  // depend on where it is started.
  EXPECT_NE(help.out.find("Pictures are read from " + (std::filesystem::current_path() / "gfx").string()),
            std::string::npos)
      << help.out;
  EXPECT_EQ(ReadOptions({"pellicor", "--version"}).out, std::string("pellicor ") + GAME_VERSION + "\n");
}

// Conflicting options are given in both orders, --host before --join and after it, because a
// refusal must not depend on which one is read first.
TEST(Options, OnlinePlayHostsOrJoinsThroughARelayAndRefusesWhatCannotGoWithIt) {
  struct Case {
    std::vector<std::string> args;
    std::string err;  // empty: plays
    OnlineOptions online{};
  };
  // A std::string rather than the bare kUsage, since the messages below are literals and two C
  // strings cannot be joined with +.
  const std::string usage = kUsage;
  const Case cases[] = {
      {{}, "", {}},
      {{"--host"}, "", {true, "", ""}},
      {{"--host", "--seed", "7", "--scale", "2"}, "", {true, "", ""}},
      {{"--join", "7MBNC8"}, "", {false, "7MBNC8", ""}},
      {{"--join=7mb-nc8"}, "", {false, "7MBNC8", ""}},  // as a player may type it
      {{"--join", "7MBNC8", "--server", "wss://games.example:443"}, "", {false, "7MBNC8", "wss://games.example:443"}},
      {{"--host", "--server=ws://127.0.0.1:9000"}, "", {true, "", "ws://127.0.0.1:9000"}},
      {{"--host", "--join", "7MBNC8"},
       "pellicor: --host and --join cannot both be given: host a game, or join one\n" + usage},
      {{"--join", "7MBNC8", "--host"},
       "pellicor: --host and --join cannot both be given: host a game, or join one\n" + usage},
      {{"--host", "--level", "2"},
       "pellicor: --level chooses the computer's strength, and online there is no computer\n" + usage},
      {{"--level=3", "--join", "7MBNC8"},
       "pellicor: --level chooses the computer's strength, and online there is no computer\n" + usage},
      {{"--server", "ws://127.0.0.1:9000"},
       "pellicor: --server names the relay of an online game: give it with --host or --join\n" + usage},
      {{"--join", "7MBNC0"},
       "pellicor: --join takes a game's code, six letters and digits without 0, O, 1, I or L, not '7MBNC0'\n" + usage},
      {{"--join"}, "pellicor: --join needs a value\n" + usage},
      {{"--host=yes"}, "pellicor: --host takes no value, not 'yes'\n" + usage},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"pellicor"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const platform::CommandLine line = ReadOptions(args);
    const std::string name = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(line.err, c.err) << name;
    EXPECT_EQ(line.play, c.err.empty()) << name;
    // The table has no column for the exit code: an empty error means 0 and any other means 2.
    EXPECT_EQ(line.exit_code, c.err.empty() ? 0 : 2) << name;
    if (!line.play) continue;
    // The join code is compared in its normal form, so 7mb-nc8 has to come back as 7MBNC8, in
    // capitals and without the hyphen.
    const OnlineOptions online = ReadOnlineOptions(line);
    EXPECT_EQ(online.host, c.online.host) << name;
    EXPECT_EQ(online.join, c.online.join) << name;
    EXPECT_EQ(online.server, c.online.server) << name;
  }

  // A relay that is none is named with its fault, as the link names it.
  const platform::CommandLine bad = ReadOptions({"pellicor", "--host", "--server", "http://127.0.0.1:8000"});
  EXPECT_EQ(bad.exit_code, 2);
  // Only the start of the message and the address in it are fixed here; the wording between them
  // is left free.
  EXPECT_EQ(bad.err.rfind("pellicor: --server: ", 0), 0u) << bad.err;
  EXPECT_NE(bad.err.find("http://127.0.0.1:8000"), std::string::npos) << bad.err;

  // --help gives each form of the command its line.
  const std::string help = ReadOptions({"pellicor", "--help"}).out;
  // The line break and seven spaces put each form on a line of its own, lined up under the text
  // after "usage: ", which is seven characters long.
  for (const char* form : {"\n       pellicor --host [--server URL]", "\n       pellicor --join CODE [--server URL]"})
    EXPECT_NE(help.find(form), std::string::npos) << form;
}

}  // namespace
}  // namespace pellicor
