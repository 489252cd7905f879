// The colour-territory program's command line: the scale, the computer's level, help and version, and refusals.
#include "pellicor/options.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/help_text.h"
#include "platform/viewport.h"

namespace pellicor {
namespace {

constexpr const char* kUsage = "usage: pellicor [--scale N|auto|fill] [--level 1|2|3] [--seed N]\n";

TEST(Options, ScaleHelpVersionAndRefusals) {
  struct Case {
    std::vector<std::string> args;
    bool play;
    int exit_code;
    platform::WindowScale scale;
    std::string err;
    int level = 0;
  };
  const Case cases[] = {
      {{}, true, 0, {}, ""},
      {{"--scale", "4"}, true, 0, {false, 4}, ""},
      {{"--scale", "auto"}, true, 0, {true, 1}, ""},
      {{"anything"}, true, 0, {}, ""},  // the game takes no names; extra arguments are ignored
      {{"--scale", "12"}, false, 2, {},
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
    std::vector<std::string> args{"pellicor"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const platform::CommandLine line = ReadOptions(args);
    const std::string name = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(line.play, c.play) << name;
    EXPECT_EQ(line.exit_code, c.exit_code) << name;
    EXPECT_EQ(line.err, c.err) << name;
    if (c.play) {
      EXPECT_EQ(line.scale, c.scale) << name;
      EXPECT_EQ(ComputerLevel(line), c.level) << name;
    }
  }
  const platform::CommandLine help = ReadOptions({"pellicor", "--help"});
  EXPECT_EQ(help.out.rfind(kUsage, 0), 0u);
  EXPECT_EQ(platform::options_missing_from_usage(platform::read_help_text(help.out)), std::vector<std::string>{})
      << "options the help describes and the usage line leaves out";
  for (const char* part : {"-h, --help", "--level N", "Escape", "Y or N", "palette"})
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  EXPECT_NE(help.out.find("N from 1 to " + std::to_string(platform::kMaxScale) + ";"), std::string::npos);
  EXPECT_EQ(help.out.find('{'), std::string::npos) << "a placeholder left unfilled: " << help.out;
  EXPECT_NE(help.out.find("Pictures are read from " + (std::filesystem::current_path() / "gfx").string()),
            std::string::npos)
      << help.out;
  EXPECT_EQ(ReadOptions({"pellicor", "--version"}).out, std::string("pellicor ") + GAME_VERSION + "\n");
}

}  // namespace
}  // namespace pellicor
