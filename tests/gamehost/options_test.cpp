// The relay's command line: where it listens, its folders and limits, help and version, and each refusal's line.
#include "gamehost/options.h"

#include <gtest/gtest.h>

#include "platform/help_text.h"

namespace gamehost {
namespace {

// Kept whole with its line feed, since it is compared exactly: it ends the error text of each
// refusal and begins the help.
constexpr const char* kUsage =
    "usage: gamehost [--listen ADDRESS:PORT] [--site DIR] [--key-file FILE] [--rooms N] [--connections N]\n";

// The program's name goes in front, as in argv, so the tests list only what follows it.
Options Read(std::vector<std::string> args) {
  args.insert(args.begin(), "gamehost");
  return ReadOptions(args);
}

TEST(Options, TheDefaultsAreThisMachineAloneOnPort8000) {
  const Options options = Read({});
  EXPECT_TRUE(options.line.play);
  EXPECT_EQ(options.listen.text(), "127.0.0.1:8000");
  EXPECT_EQ(options.site, std::nullopt);
  EXPECT_EQ(options.key_file, std::nullopt);
  EXPECT_EQ(options.rooms, 1000u);
  EXPECT_EQ(options.connections, 1000u);
}

TEST(Options, EachOptionTakesItsValueEitherWay) {
  // Mixes the two forms, a value after a space and one after an equals sign. Rooms is given in
  // both, first 5 and then 6, to show that a later value replaces an earlier one whatever its
  // form.
  const Options options = Read({"--listen", "[::1]:0", "--site=build/web/site", "--key-file", "k", "--rooms=5",
                                "--connections", "7", "--rooms", "6"});
  ASSERT_TRUE(options.line.play) << options.line.err;
  EXPECT_EQ(options.listen.address, "::1");
  EXPECT_EQ(options.listen.port, 0);
  EXPECT_EQ(options.listen.text(), "[::1]:0");
  EXPECT_EQ(options.site, "build/web/site");
  EXPECT_EQ(options.key_file, "k");
  EXPECT_EQ(options.rooms, 6u);  // the last one counts
  EXPECT_EQ(options.connections, 7u);
  // Each address must come back from text() just as it was given, IPv6 brackets included, though
  // the address field itself holds none. The ports reach both 1 and 65535.
  for (const std::string listen : {"0.0.0.0:80", "10.1.2.3:65535", "[::]:8000", "[fe80::1]:1"})
    EXPECT_EQ(Read({"--listen", listen}).listen.text(), listen);
}

TEST(Options, ABadOptionOrValueIsOneLineNamingItAndTheUsage) {
  // The shared start of each bad-address line, left open at the quote: a row adds the refused
  // value and the closing quote.
  const std::string listen =
      "--listen takes ADDRESS:PORT, an IPv4 address or an IPv6 one in brackets and a port "
      "from 0 to 65535 (127.0.0.1:8000, [::1]:8000), not '";
  // After a bare -- even --rooms is a plain argument, and an option followed by another option has
  // no value rather than taking that one. The numbers lie just outside their ranges: 65536 for a
  // port, 0 and 1000001 for rooms. Brackets belong to IPv6 alone and are required there, since
  // ::1:80 does not show where the address ends.
  const struct {
    std::vector<std::string> args;
    std::string err;  // its first line
  } cases[] = {
      {{"--port", "80"}, "unknown option '--port'"},
      {{"serve"}, "unexpected argument 'serve': it takes options alone"},
      {{"--", "--rooms"}, "unexpected argument '--rooms': it takes options alone"},
      {{"--listen"}, "--listen needs a value"},
      {{"--listen", "--rooms", "3"}, "--listen needs a value"},
      {{"--listen", "localhost:80"}, listen + "localhost:80'"},
      {{"--listen", "127.0.0.1"}, listen + "127.0.0.1'"},
      {{"--listen", "127.0.0.1:65536"}, listen + "127.0.0.1:65536'"},
      {{"--listen", "127.0.0.1:-1"}, listen + "127.0.0.1:-1'"},
      {{"--listen", "127.0.0.1:"}, listen + "127.0.0.1:'"},
      {{"--listen", "::1:80"}, listen + "::1:80'"},
      {{"--listen", "[127.0.0.1]:80"}, listen + "[127.0.0.1]:80'"},
      {{"--listen", "[::1]80"}, listen + "[::1]80'"},
      {{"--rooms", "0"}, "--rooms takes a whole number from 1 to 1000000, not '0'"},
      {{"--rooms", "1000001"}, "--rooms takes a whole number from 1 to 1000000, not '1000001'"},
      {{"--connections", "+5"}, "--connections takes a whole number from 1 to 1000000, not '+5'"},
      {{"--connections=many"}, "--connections takes a whole number from 1 to 1000000, not 'many'"},
      {{"--site="}, "--site needs a name, not an empty one"},
      {{"--rooms", "\x1b[2J"}, "--rooms takes a whole number from 1 to 1000000, not '\\e[2J'"},  // shown safely
      {{"--help=yes"}, "unknown option '--help=yes'"},
  };
  for (const auto& c : cases) {
    const Options options = Read(c.args);
    EXPECT_FALSE(options.line.play) << c.err;
    EXPECT_EQ(options.line.exit_code, 2) << c.err;
    // The whole error text is compared, so a second complaint or a missing usage line fails too.
    // Standard output stays empty.
    EXPECT_EQ(options.line.err, "gamehost: " + c.err + "\n" + kUsage);
    EXPECT_EQ(options.line.out, "");
  }
}

TEST(Options, HelpAndVersionArePrintedAndNameEveryOption) {
  // A valid option before -h does not keep the help from being shown, and asking for it is a
  // success with exit code 0, unlike the 2 of a refusal.
  const Options help = Read({"--rooms", "3", "-h"});
  EXPECT_FALSE(help.line.play);
  EXPECT_EQ(help.line.exit_code, 0);
  EXPECT_EQ(help.line.out.rfind(kUsage, 0), 0u) << help.line.out;
  // The help is checked against itself: an option described in it but left out of its usage line
  // appears in this list, which must be empty.
  EXPECT_EQ(platform::options_missing_from_usage(platform::read_help_text(help.line.out)), std::vector<std::string>{})
      << "options the help describes and the usage line leaves out";
  for (const char* part : {"--listen ADDRESS:PORT", "--site DIR", "--key-file FILE", "--rooms N", "--connections N",
                           "-h, --help", "--version", "relay-key"})
    EXPECT_NE(help.line.out.find(part), std::string::npos) << part;
  const Options version = Read({"--version"});
  // GAME_VERSION is a string literal macro, joined to its neighbours when compiled, so the output
  // is exactly one line.
  EXPECT_EQ(version.line.out, "gamehost " GAME_VERSION "\n");
  EXPECT_EQ(version.line.exit_code, 0);
}

}  // namespace
}  // namespace gamehost
