// A program's help text: the usage line must name every option that the help goes on to describe.
#include "platform/help_text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(HelpText, TheOptionsTheUsageLineLeavesOutAreFound) {
  const std::string body =
      "What it is.\n\n"
      "  NAME           a name\n"
      "  --side S       a side\n"
      "                 --fast here is only words\n"
      "  --fast         be quick\n"
      "  -h, --help     this help\n"
      "  --version      the version\n"
      "  --             the end of the options\n";
  const struct {
    std::string usage;
    std::vector<std::string> missing;
  } cases[] = {
      {"usage: game [--side a|b] [--fast] [NAME]", {}},
      {"usage: game [--side a|b] [NAME]", {"--fast"}},
      {"usage: game [--sides a|b] [--faster] [NAME]", {"--side", "--fast"}},  // a longer name is another option
      {"usage: game [NAME] --side S --fast", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(options_missing_from_usage({c.usage, body}), c.missing) << c.usage;
}

}  // namespace
}  // namespace platform
