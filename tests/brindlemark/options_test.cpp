// The tactics program's command line: the map name, the scale, help and version, and refusals that name
// the argument with the usage line and exit code 2.
#include "brindlemark/options.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "brindlemark/game.h"
#include "platform/help_text.h"
#include "platform/viewport.h"
#include "support.h"

namespace brindlemark {
namespace {

// A refusal's usage line: the command's first form; --help names the others after it.
constexpr const char* kUsage =
    "usage: brindlemark [--menu] [--scale N|auto|fill] [--computer red|blue] [--computer-level easy|normal] "
    "[--seed N] [MAP]\n";
// The first form is kept apart because a refusal prints kUsage alone, while --help prints both.
// The help test compares kUsage, this text and a blank line as one prefix, so the order of the
// forms and their indent count.
constexpr const char* kOtherForms =
    "       brindlemark --host [--server URL] [--scale N|auto|fill] [--computer red|blue] [MAP]\n"
    "       brindlemark --join CODE [--server URL] [--scale N|auto|fill]\n"
    "       brindlemark --replay FILE [--scale N|auto|fill]\n";

// The options of the command line "brindlemark ARGS...".
Options ReadAfterProgramName(const std::vector<std::string>& args) {
  // ReadOptions expects the program's name as the first element, as main gets it, so an empty ARGS
  // still gives a line of one word.
  std::vector<std::string> line{"brindlemark"};
  line.insert(line.end(), args.begin(), args.end());
  return ReadOptions(line);
}

// Each row is one command line with its outcome, and three kinds are told apart by play and
// exit_code: true and 0 starts a battle, false and 0 is help or version, false and 2 is a refusal
// whose text must match to the letter.
TEST(Options, MapNameScaleHelpVersionAndRefusals) {
  // A player's folder without maps, so that every name is one of the game's own.
  const test::TempFolder data;
  // This has to be in force before the first ReadOptions call. It is declared after the folder, so
  // it is destroyed before the folder is.
  const test::ScopedEnvironment data_home("XDG_DATA_HOME", data.path(""));
  struct Case {
    std::vector<std::string> args;  // after the program's name
    bool play;
    int exit_code;
    std::string map;  // when playing
    // In the rows the first value is true for auto and false for a given number, as in {false, 2}
    // for --scale 2. Rows with {} expect the type's own default, as when --scale is not given.
    platform::WindowScale scale;
    std::string err;  // exactly, when refused
    // This stays the last member with a default, so that rows filled in order can leave it out and
    // expect no computer player.
    int computer = kNoSide;
  };
  // Rows in pairs mark the borders: 1 and 8 are taken, 0 and 9 refused. A following word that
  // starts with two dashes is no value, so "--scale --help" needs one, while "-2" is read as a
  // value and refused for its range. "--scale=" has a value, the empty one, and is refused for
  // that. "--computer river.map" takes the map's name as its value. Of two map names the first
  // counts, and after "--" a name may start with a dash.
  const Case cases[] = {
      {{}, true, 0, "maps/default.map", {}, ""},
      {{"river.map"}, true, 0, "maps/river.map", {}, ""},
      {{"isles.map", "other.map"}, true, 0, "maps/isles.map", {}, ""},
      {{"river"}, true, 0, "maps/river", {}, ""},
      {{"--scale", "2", "lakes.map"}, true, 0, "maps/lakes.map", {false, 2}, ""},
      {{"--scale=3"}, true, 0, "maps/default.map", {false, 3}, ""},
      {{"--scale", "1"}, true, 0, "maps/default.map", {false, 1}, ""},
      {{"--scale", "8"}, true, 0, "maps/default.map", {false, 8}, ""},
      {{"--scale", "auto"}, true, 0, "maps/default.map", {true, 1}, ""},
      {{"river.map", "--scale", "2"}, true, 0, "maps/river.map", {false, 2}, ""},
      {{"--computer", "red", "isles.map"}, true, 0, "maps/isles.map", {}, "", kRed},
      {{"--computer=blue"}, true, 0, "maps/default.map", {}, "", kBlue},
      {{"--scale", "2", "--computer", "blue", "river.map"}, true, 0, "maps/river.map", {false, 2}, "", kBlue},
      {{"--computer", "green"},
       false,
       2,
       "",
       {},
       std::string("brindlemark: --computer takes red or blue, not 'green'\n") + kUsage},
      {{"--computer"}, false, 2, "", {}, std::string("brindlemark: --computer needs a value\n") + kUsage},
      {{"--computer", "river.map"},
       false,
       2,
       "",
       {},
       std::string("brindlemark: --computer takes red or blue, not 'river.map'\n") + kUsage},
      {{"--scale", "0"},
       false,
       2,
       "",
       {},
       std::string("brindlemark: --scale takes a whole number from 1 to 8, auto or fill, not '0'\n") + kUsage},
      {{"--scale", "9"},
       false,
       2,
       "",
       {},
       std::string("brindlemark: --scale takes a whole number from 1 to 8, auto or fill, not '9'\n") + kUsage},
      {{"--scale", "-2"},
       false,
       2,
       "",
       {},
       std::string("brindlemark: --scale takes a whole number from 1 to 8, auto or fill, not '-2'\n") + kUsage},
      {{"--scale", "2x"},
       false,
       2,
       "",
       {},
       std::string("brindlemark: --scale takes a whole number from 1 to 8, auto or fill, not '2x'\n") + kUsage},
      {{"--scale="},
       false,
       2,
       "",
       {},
       std::string("brindlemark: --scale takes a whole number from 1 to 8, auto or fill, not ''\n") + kUsage},
      {{"--scale"}, false, 2, "", {}, std::string("brindlemark: --scale needs a value\n") + kUsage},
      {{"--scale", "--help"}, false, 2, "", {}, std::string("brindlemark: --scale needs a value\n") + kUsage},
      {{"--river.map"}, false, 2, "", {}, std::string("brindlemark: unknown option '--river.map'\n") + kUsage},
      {{"river.map", "--fast"}, false, 2, "", {}, std::string("brindlemark: unknown option '--fast'\n") + kUsage},
      {{"--", "-odd.map"}, true, 0, "maps/-odd.map", {}, ""},
      {{"--help"}, false, 0, "", {}, ""},
      {{"-h"}, false, 0, "", {}, ""},
      {{"--version"}, false, 0, "", {}, ""},
  };
  for (const Case& c : cases) {
    const Options options = ReadAfterProgramName(c.args);
    // front() on an empty vector is undefined, so the row without arguments gets a label of its
    // own. Rows that start with the same option share a label, and the values printed by the
    // failed check tell them apart.
    const std::string name = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(options.line.play, c.play) << name;
    EXPECT_EQ(options.line.exit_code, c.exit_code) << name;
    // This is compared for the other rows too: a battle, help and version must leave err empty.
    EXPECT_EQ(options.line.err, c.err) << name;
    // A refusal, help or version starts no battle, so the map and scale in such a row are only
    // fillers and are not compared.
    if (!c.play) continue;
    EXPECT_EQ(options.map_path, c.map) << name;
    EXPECT_EQ(options.line.scale, c.scale) << name;
    EXPECT_EQ(options.computer, c.computer) << name;
    // Only help and version have something to print; a line that starts a battle must leave out
    // empty.
    EXPECT_EQ(options.line.out, "") << name;
  }
}

// A full path is read as given; a name that the game's maps/ lacks is looked for in the player's own folder.
TEST(Options, TheMapIsFoundAsTheGameLooksItUp) {
  const test::TempFolder data;
  // The file has no content, which is enough here: the lookup goes by the name. write returns the
  // full path, which is what the first two rows expect back.
  const std::string own = data.write("brindlemark/maps/cross.map", {});
  const test::ScopedEnvironment data_home("XDG_DATA_HOME", data.path(""));
  // The bare name cross.map becomes the path in the player's folder, the same file given as a full
  // path comes back unchanged, and river.map still resolves to the game's own maps/ although the
  // player has a folder too.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"brindlemark", "cross.map"}, own},
      {{"brindlemark", "--", own}, own},
      {{"brindlemark", "/home/someone/river.map"}, "/home/someone/river.map"},
      {{"brindlemark", "river.map"}, "maps/river.map"},
      {{"brindlemark"}, "maps/default.map"},
  };
  // The program's name is in each row, so back() has an element even in the row without arguments.
  for (const auto& [args, path] : cases) EXPECT_EQ(ReadOptions(args).map_path, path) << args.back();
}

// Two maps are written so that the list in the help shows both its order and its separator:
// "(cross.map ford.map)".
TEST(Options, HelpGivesUsageControlsAndTheMapsFolderVersionGivesTheVersion) {
  const test::TempFolder data;
  data.write("brindlemark/maps/cross.map", {});
  data.write("brindlemark/maps/ford.map", {});
  const test::ScopedEnvironment data_home("XDG_DATA_HOME", data.path(""));
  const Options help = ReadOptions({"brindlemark", "--help"});
  // rfind with position 0 can match only at the very start, so a result of 0 means that the help
  // begins with this text; otherwise it gives npos.
  EXPECT_EQ(help.line.out.rfind(std::string(kUsage) + kOtherForms + "\n", 0), 0u) << help.line.out;
  // This ties two parts of one text together: an option added to the help's descriptions must also
  // appear in its usage lines. Comparing with an empty list makes a failure print the names left
  // out.
  EXPECT_EQ(platform::options_missing_from_usage(platform::read_help_text(help.line.out)), std::vector<std::string>{})
      << "options the help describes and the usage line leaves out";
  for (const char* part :
       {"--scale N", "--computer", "-h, --help", "Controls:", "Space", "right click", "close window"})
    EXPECT_NE(help.line.out.find(part), std::string::npos) << part;
  // The limit comes from kMaxScale here, but the refusals in the first test spell out "from 1 to
  // 8", so a change of the constant means changing those rows as well.
  EXPECT_NE(help.line.out.find("N from 1 to " + std::to_string(platform::kMaxScale) + ";"), std::string::npos);
  // One opening brace anywhere fails this, so the help text cannot use a literal one either.
  EXPECT_EQ(help.line.out.find('{'), std::string::npos) << "a placeholder left unfilled: " << help.line.out;
  // The game's folder is relative to the working directory, and the help must show it in full,
  // with the slash at its end.
  const std::string folder = (std::filesystem::current_path() / "maps/").string();
  EXPECT_NE(help.line.out.find("Maps are read from " + folder), std::string::npos) << help.line.out;
  const std::string own = data.path("brindlemark/maps/");
  EXPECT_NE(help.line.out.find(", then from your own folder " + own + " (cross.map ford.map)\n"), std::string::npos)
      << help.line.out;

  const Options version = ReadOptions({"brindlemark", "--version"});
  // The version is compared whole, so one more line or word of output would fail.
  EXPECT_EQ(version.line.out, std::string("brindlemark ") + GAME_VERSION + "\n");
}

// --menu is a flag: with or without a map, the computer and a scale, which it then takes as its first choices;
// whether the scale was given decides its window's size.
TEST(Options, MenuIsAFlagBesideTheOtherOptions) {
  const test::TempFolder data;
  const test::ScopedEnvironment data_home("XDG_DATA_HOME", data.path(""));
  struct Case {
    std::vector<std::string> args;
    bool play;
    bool menu;
    std::string map;
    int computer;
    // This records that the option was written, not which value it had: "--scale 1" expects true,
    // and a line without --scale expects false.
    bool scale_given;
    std::string err;
  };
  // After "--" the word "--menu" is a map's name, so the flag stays off and the path becomes
  // maps/--menu. A value after the equals sign is refused, since a flag has none to take.
  const Case cases[] = {
      {{}, true, false, "maps/default.map", kNoSide, false, ""},
      {{"--menu"}, true, true, "maps/default.map", kNoSide, false, ""},
      {{"river.map", "--menu"}, true, true, "maps/river.map", kNoSide, false, ""},
      {{"--menu", "--computer", "blue", "--scale", "1"}, true, true, "maps/default.map", kBlue, true, ""},
      {{"--", "--menu"}, true, false, "maps/--menu", kNoSide, false, ""},
      {{"--menu=yes"},
       false,
       false,
       "",
       kNoSide,
       false,
       std::string("brindlemark: --menu takes no value, not 'yes'\n") + kUsage},
  };
  for (const Case& c : cases) {
    const Options options = ReadAfterProgramName(c.args);
    const std::string name = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(options.line.play, c.play) << name;
    EXPECT_EQ(options.line.err, c.err) << name;
    if (!c.play) continue;
    EXPECT_EQ(options.menu, c.menu) << name;
    EXPECT_EQ(options.map_path, c.map) << name;
    EXPECT_EQ(options.computer, c.computer) << name;
    EXPECT_EQ(options.line.scale_given, c.scale_given) << name;
  }
  const std::string help = ReadOptions({"brindlemark", "--help"}).line.out;
  for (const char* part : {"--menu", "Escape"}) EXPECT_NE(help.find(part), std::string::npos) << part;
}

// --computer-level chooses how well the computer plays; normal unless given, and the last one counts.
TEST(Options, TheComputersLevel) {
  // A level may stand without --computer, as the --menu row shows.
  const struct {
    std::vector<std::string> args;
    TLevel level;
    std::string err;
  } cases[] = {
      {{"--computer", "red"}, TLevel::Normal, ""},
      {{"--computer", "red", "--computer-level", "easy"}, TLevel::Easy, ""},
      {{"--computer-level=easy", "--computer-level=normal"}, TLevel::Normal, ""},
      {{"--menu", "--computer-level", "easy"}, TLevel::Easy, ""},
      {{"--computer-level", "hard"},
       TLevel::Normal,
       std::string("brindlemark: --computer-level takes easy or normal, not 'hard'\n") + kUsage},
  };
  for (const auto& c : cases) {
    const Options options = ReadAfterProgramName(c.args);
    EXPECT_EQ(options.line.err, c.err) << c.args.back();
    // Unlike the tests above, this one does not skip refused rows: after "hard" the level must
    // still be Normal.
    EXPECT_EQ(options.level, c.level) << c.args.back();
  }
}

// Online play's options: --host and --join go straight to a battle against a friend, --server names the relay and
// --replay a record; a code and an address are checked as the player gives them, and options that exclude each
// other are refused together.
TEST(Options, OnlinePlayAndReplay) {
  struct Case {
    std::vector<std::string> args;
    bool host;
    std::string join, server, replay;
    std::string err;  // exactly, when refused
  };
  // The two makers keep a row from mixing outcomes: this one leaves err empty, and the other sets
  // no expected values. The arguments fill Case by position, so they must follow the order of its
  // members.
  const auto plays = [](std::vector<std::string> args, bool host, std::string join, std::string server = "",
                        std::string replay = "") {
    return Case{std::move(args), host, std::move(join), std::move(server), std::move(replay), ""};
  };
  const auto refuses = [](std::vector<std::string> args, const std::string& why) {
    return Case{std::move(args), false, "", "", "", "brindlemark: " + why + "\n" + kUsage};
  };
  const std::string code_refusal = "--join takes a game's code, six letters and digits without 0, O, 1, I or L, not ";
  // A code is brought to one form, so "abc-234" is stored as "ABC234". "ABC23O" fails on its last
  // character, the letter O. The escape character in the next refusal must come back as the
  // visible "\e", so that a terminal printing the message does not act on it.
  const Case cases[] = {
      plays({"--host"}, true, ""),
      plays({"--host", "river.map"}, true, ""),
      plays({"--join", "ABC234"}, false, "ABC234"),
      plays({"--join=abc-234"}, false, "ABC234"),  // as a player may type it
      plays({"--host", "--server", "ws://[::1]:9000"}, true, "", "ws://[::1]:9000"),
      plays({"--join", "ABC234", "--server=wss://games.example:443/relay"}, false, "ABC234",
            "wss://games.example:443/relay"),
      plays({"--replay", "/tmp/brindlemark-ABC234-turn3.replay"}, false, "", "", "/tmp/brindlemark-ABC234-turn3.replay"),
      refuses({"--join", "ABC23O"}, code_refusal + "'ABC23O'"),
      refuses({"--join", "\x1b[31m"}, code_refusal + "'\\e[31m'"),
      refuses({"--join"}, "--join needs a value"),
      refuses({"--host=yes"}, "--host takes no value, not 'yes'"),
      refuses({"--host", "--join", "ABC234"}, "--host and --join cannot both be given: host a game, or join one"),
      refuses({"--replay", "x.replay", "--host"}, "--replay plays a record alone, without --host or --join"),
  };
  for (const Case& c : cases) {
    const Options options = ReadAfterProgramName(c.args);
    // Many rows begin with --host or --join, so the label adds the second argument when there is
    // one.
    const std::string name = c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : "");
    EXPECT_EQ(options.line.err, c.err) << name;
    // A line plays exactly when nothing was refused, so Case needs no member for it.
    EXPECT_EQ(options.line.play, c.err.empty()) << name;
    if (!c.err.empty()) continue;
    EXPECT_EQ(options.host, c.host) << name;
    EXPECT_EQ(options.join, c.join) << name;
    EXPECT_EQ(options.server, c.server) << name;
    EXPECT_EQ(options.replay, c.replay) << name;
  }
  // A relay's address that is none is refused with the address's own fault.
  const Options bad = ReadAfterProgramName({"--server", "http://127.0.0.1:8000"});
  EXPECT_FALSE(bad.line.play);
  // Only the start of the message and the quoted address are fixed; the words that explain the
  // fault may change without breaking this test.
  EXPECT_EQ(bad.line.err.rfind("brindlemark: --server: ", 0), 0u) << bad.line.err;
  EXPECT_NE(bad.line.err.find("http://127.0.0.1:8000"), std::string::npos) << bad.line.err;
}

}  // namespace
}  // namespace brindlemark
