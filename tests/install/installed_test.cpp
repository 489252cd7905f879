// The games as players get them: `cmake --install` into a scratch DESTDIR, and the Debian package that
// ./package builds, unpacked with dpkg-deb -x. Each tree is checked file by file; the package passes lintian,
// desktop-file-validate and appstreamcli; both games start through their launchers from an unrelated folder
// under X and end with their designed exit codes, and the relay gives its help; and mapmaker finds the installed
// maps and, only when asked, puts a player's map where the game plays it by name.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "xdriver.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string display_name() {
  const char* d = std::getenv("DISPLAY");
  return d ? d : "";
}

struct Command {
  int code = -1;
  std::string output;  // standard output and error together
};

// Runs a shell command line, keeping what it prints.
Command Shell(const std::string& line) {
  Command result;
  std::FILE* pipe = popen((line + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x_.connected()) << "no X display";
    scratch_ = fs::temp_directory_path() / ("installed-test-" + std::to_string(getpid()));
    fs::remove_all(scratch_);
    fs::create_directories(scratch_ / "elsewhere");
  }
  void TearDown() override { fs::remove_all(scratch_); }

  // Every file a player needs, below the prefix: programs with their data, launchers, the map tool, menu
  // entries, icons, metainfo, manual pages and the licence.
  void ExpectTree(const fs::path& prefix) {
    const std::string id = GAMES_APP_ID_PREFIX;
    std::vector<std::string> files = {
        "lib/games/brindlemark/brindlemark",
        "lib/games/brindlemark/graphics/gras.png",
        "lib/games/brindlemark/graphics/water.png",
        "lib/games/brindlemark/graphics/units.png",
        "lib/games/brindlemark/graphics/reflection.png",
        "lib/games/brindlemark/graphics/selection.png",
        "lib/games/brindlemark/graphics/title.png",
        "lib/games/brindlemark/graphics/plates.png",
        "lib/games/brindlemark/maps/default.map",
        "lib/games/brindlemark/maps/river.map",
        "lib/games/brindlemark/icons/64.png",
        "lib/games/pellicor/pellicor",
        "lib/games/pellicor/gfx/0000.png",
        "lib/games/pellicor/gfx/0004.png",
        "lib/games/pellicor/icons/64.png",
        "bin/mapmaker",
        "games/gamehost",
        "share/applications/" + id + ".brindlemark.desktop",
        "share/applications/" + id + ".pellicor.desktop",
        "share/metainfo/" + id + ".brindlemark.metainfo.xml",
        "share/metainfo/" + id + ".pellicor.metainfo.xml",
        "share/man/man6/brindlemark.6.gz",
        "share/man/man6/pellicor.6.gz",
        "share/man/man6/gamehost.6.gz",
        "share/man/man1/mapmaker.1.gz",
        "share/doc/brindlemark-pellicor/copyright",
    };
    // Every icon size the game carries reaches the desktop's icon theme.
    for (const char* game : {"brindlemark", "pellicor"})
      for (const auto& icon : fs::directory_iterator(prefix / "lib/games" / game / "icons")) {
        const std::string size = icon.path().stem().string();
        files.push_back("share/icons/hicolor/" + size + "x" + size + "/apps/" + game + ".png");
      }
    for (const std::string& file : files) EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    for (const char* program :
         {"lib/games/brindlemark/brindlemark", "lib/games/pellicor/pellicor", "bin/mapmaker", "games/gamehost"})
      EXPECT_NE(fs::status(prefix / program).permissions() & fs::perms::others_exec, fs::perms::none) << program;
    for (const char* game : {"brindlemark", "pellicor"}) {
      const fs::path launcher = prefix / "games" / game;
      EXPECT_TRUE(fs::is_symlink(launcher)) << launcher;
      EXPECT_EQ(fs::read_symlink(launcher), fs::path("../lib/games") / game / game) << "a relative link";
    }
  }

  // Both games through their launchers, and the relay, from a folder that holds none of their files.
  void ExpectGamesRun(const fs::path& prefix) {
    const std::string folder = (scratch_ / "elsewhere").string();
    {
      e2e::Process help((prefix / "games/gamehost").string(), {"--help"}, "", folder);
      EXPECT_EQ(help.wait(10s), std::optional<int>(0)) << help.stderr_text();
      EXPECT_EQ(help.stdout_text().rfind("usage: gamehost ", 0), 0u) << help.stdout_text();
    }
    {
      e2e::Process help((prefix / "games/brindlemark").string(), {"--help"}, "", folder);
      EXPECT_EQ(help.wait(10s), std::optional<int>(0)) << help.stderr_text();
      const std::string maps = fs::canonical(prefix / "lib/games/brindlemark/maps").string();
      EXPECT_NE(help.stdout_text().find("Maps are read from " + maps + "/ (default.map"), std::string::npos)
          << help.stdout_text();
    }
    {
      e2e::Process game((prefix / "games/brindlemark").string(), {}, display_name(), folder);
      const auto window = x_.find_window("Brindlemark I", 20s);
      ASSERT_TRUE(window.has_value()) << game.stderr_text();
      e2e::pause_ms(500);
      EXPECT_TRUE(game.running()) << game.stderr_text();
      x_.close_box(*window);
      EXPECT_EQ(game.wait(10s), std::optional<int>(0)) << game.stderr_text();
      EXPECT_EQ(game.stderr_text(), "");
    }
    {
      e2e::Process game((prefix / "games/pellicor").string(), {}, display_name(), folder);
      const auto window = x_.find_window("Pellicor 8192b", 20s);
      ASSERT_TRUE(window.has_value()) << game.stderr_text();
      x_.move_pointer(*window, 320, 240);
      e2e::pause_ms(300);
      x_.key("n");
      e2e::pause_ms(800);
      EXPECT_TRUE(game.running()) << game.stderr_text() << " (the pictures were loaded after the answer)";
      x_.key("Escape");
      EXPECT_EQ(game.wait(10s), std::optional<int>(0)) << game.stderr_text();
      EXPECT_EQ(game.stderr_text(), "");
    }
  }

  // The player's own maps as the installed tree finds them: nothing of the package's in a home until mapmaker
  // install is asked (so that removing the package leaves every home as it was), then a map played by its name.
  void ExpectPlayersMaps(const fs::path& prefix) {
    const fs::path home = scratch_ / "home";
    const fs::path own = home / ".local/share/brindlemark/maps";
    const std::string run =
        "cd " + Quote(scratch_ / "elsewhere") + " && env -u XDG_DATA_HOME HOME=" + Quote(home) + " ";
    const std::string mapmaker = run + Quote(prefix / "bin/mapmaker"),
                      brindlemark = run + Quote(prefix / "games/brindlemark");
    const std::string maps = fs::canonical(prefix / "lib/games/brindlemark/maps").string();

    const Command list = Shell(mapmaker + " list");
    EXPECT_EQ(list.code, 0) << list.output;
    EXPECT_EQ(list.output.rfind(maps + "/ (the game's):\n  default.map\n", 0), 0u) << list.output;
    EXPECT_NE(list.output.find(own.string() + "/ (yours):\n  none yet"), std::string::npos) << list.output;
    EXPECT_EQ(Shell(brindlemark + " --help").code, 0);
    EXPECT_FALSE(fs::exists(home / ".local/share/brindlemark")) << "made before mapmaker install was asked";

    const fs::path picture = fs::path(SOURCE_DIR) / "tools/mapmaker/maps/river.txt";
    const Command install = Shell(mapmaker + " install " + Quote(picture) + " cross.map");
    EXPECT_EQ(install.code, 0) << install.output;
    EXPECT_EQ(install.output, (own / "cross.map").string() + ": play it with brindlemark cross.map\n");
    const Command help = Shell(brindlemark + " --help");
    EXPECT_NE(help.output.find(", then from your own folder " + own.string() + "/ (cross.map)"), std::string::npos)
        << help.output;
  }

  e2e::XDriver x_{display_name()};
  fs::path scratch_;
};

TEST_F(Installed, CmakeInstallIntoADestdirGivesTheWholeTreeAndTheGamesRun) {
  const fs::path destdir = scratch_ / "destdir";
  const Command install = Shell("DESTDIR=" + Quote(destdir) + " cmake --install " + Quote(BUILD_DIR));
  ASSERT_EQ(install.code, 0) << install.output;
  const fs::path prefix = destdir / fs::path(INSTALL_PREFIX).relative_path();
  ExpectTree(prefix);
  ExpectGamesRun(prefix);
  ExpectPlayersMaps(prefix);
}

TEST_F(Installed, TheDebianPackageHoldsTheSameTreePassesItsValidatorsAndTheGamesRun) {
  const Command package = Shell(Quote(fs::path(SOURCE_DIR) / "package"));
  ASSERT_EQ(package.code, 0) << package.output;
  std::istringstream lines(package.output);
  std::string line, deb;
  while (std::getline(lines, line))
    if (line.size() > 4 && line.compare(line.size() - 4, 4, ".deb") == 0) deb = line;
  ASSERT_TRUE(fs::is_regular_file(deb)) << package.output;

  const Command lintian = Shell("lintian " + Quote(deb));
  EXPECT_EQ(lintian.output.find("\nE: "), std::string::npos) << lintian.output;
  EXPECT_EQ(lintian.output.rfind("E: ", 0), std::string::npos) << lintian.output;
  std::printf("lintian says:\n%s", lintian.output.c_str());

  const fs::path tree = scratch_ / "unpacked";
  const Command unpack = Shell("dpkg-deb -x " + Quote(deb) + " " + Quote(tree));
  ASSERT_EQ(unpack.code, 0) << unpack.output;
  const fs::path prefix = tree / "usr";
  ExpectTree(prefix);
  const Command desktop = Shell("desktop-file-validate " + Quote(prefix / "share/applications") + "/*.desktop");
  EXPECT_EQ(desktop.code, 0) << desktop.output;
  EXPECT_EQ(desktop.output, "");
  const Command metainfo = Shell("appstreamcli validate --no-net " + Quote(prefix / "share/metainfo") + "/*.xml");
  EXPECT_EQ(metainfo.code, 0) << metainfo.output;
  const Command fields = Shell("dpkg-deb -f " + Quote(deb) + " Package Version Section Depends");
  EXPECT_NE(fields.output.find("Package: brindlemark-pellicor"), std::string::npos) << fields.output;
  EXPECT_NE(fields.output.find("Version: " PROJECT_VERSION), std::string::npos) << fields.output;
  EXPECT_NE(fields.output.find("libsdl2"), std::string::npos) << "dependencies from the linked libraries";
  ExpectGamesRun(prefix);
  ExpectPlayersMaps(prefix);
}

}  // namespace
