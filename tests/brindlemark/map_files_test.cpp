// Where the game finds its maps: the player's folder from XDG_DATA_HOME or HOME, the lookup of a name (a full
// path as given, the shipped folder first, then the player's own), the one .map listing, and the list and
// summary of every map the game can find, on crafted folders.
#include "brindlemark/map_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "support.h"

namespace brindlemark {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnvironment;

// A game folder, a data folder and a home, each with maps of its own, and a map elsewhere:
//   game/maps/      river.map both.map, dir.map (a folder), notes.txt
//   data/brindlemark/maps/                   cross.map both.map dir.map
//   home/.local/share/brindlemark/maps/      homely.map
//   elsewhere/      far.map
class MapFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name :
         {"game/maps/river.map", "game/maps/both.map", "game/maps/notes.txt", "data/brindlemark/maps/cross.map",
          "data/brindlemark/maps/both.map", "data/brindlemark/maps/dir.map",
          "home/.local/share/brindlemark/maps/homely.map", "elsewhere/far.map"})
      folder_.write(name, {});
    fs::create_directories(at("game/maps/dir.map"));
  }
  // A path in the fixture; "T/" in a case's text stands for the fixture's folder.
  std::string at(const std::string& name) const { return folder_.path(name); }
  std::string expand(const std::string& text) const { return text.rfind("T/", 0) == 0 ? at(text.substr(2)) : text; }
  std::optional<std::string> expand(const std::optional<std::string>& text) const {
    return text ? std::optional(expand(*text)) : std::nullopt;
  }
  MapFolders Folders() const { return GameMapFolders(at("game/maps/")); }
  test::TempFolder folder_;
};

TEST_F(MapFiles, ThePlayersFolderComesFromAnAbsoluteXdgDataHomeElseFromHome) {
  struct Case {
    std::optional<std::string> xdg_data_home, home;
    std::optional<std::string> folder;
  };
  const Case cases[] = {
      {"T/data", "T/home", "T/data/brindlemark/maps/"},
      {"T/data/", "T/home", "T/data/brindlemark/maps/"},
      {"T/data", std::nullopt, "T/data/brindlemark/maps/"},
      {std::nullopt, "T/home", "T/home/.local/share/brindlemark/maps/"},
      {"", "T/home", "T/home/.local/share/brindlemark/maps/"},
      {"data", "T/home", "T/home/.local/share/brindlemark/maps/"},  // a relative one is ignored, as XDG says
      {std::nullopt, std::nullopt, std::nullopt},
      {std::nullopt, "", std::nullopt},
      {"data", "home", std::nullopt},
  };
  for (const Case& c : cases) {
    const ScopedEnvironment xdg("XDG_DATA_HOME", expand(c.xdg_data_home));
    const ScopedEnvironment home("HOME", expand(c.home));
    EXPECT_EQ(PlayerMapFolder(), expand(c.folder))
        << "XDG_DATA_HOME=" << c.xdg_data_home.value_or("(unset)") << " HOME=" << c.home.value_or("(unset)");
  }
}

TEST_F(MapFiles, ANameIsLookedUpInTheShippedFolderThenThePlayersAndAFullPathIsReadAsGiven) {
  struct Case {
    std::optional<std::string> xdg_data_home, home;
    std::string name;
    std::string found;  // "T/..." for a path in the fixture
  };
  const Case cases[] = {
      {"T/data", "T/home", "river.map", "T/game/maps/river.map"},
      {"T/data", "T/home", "cross.map", "T/data/brindlemark/maps/cross.map"},
      {"T/data", "T/home", "both.map", "T/game/maps/both.map"},  // the shipped one wins
      {"T/data", "T/home", "dir.map", "T/game/maps/dir.map"},    // there, though no map: the game says so
      {"T/data", "T/home", "absent.map", "T/game/maps/absent.map"},
      {"T/data", "T/home", "cross", "T/game/maps/cross"},  // appended unchanged: no ".map" is added
      {"T/data", "T/home", "homely.map", "T/game/maps/homely.map"},
      {std::nullopt, "T/home", "homely.map", "T/home/.local/share/brindlemark/maps/homely.map"},
      {std::nullopt, "T/home", "cross.map", "T/game/maps/cross.map"},
      {std::nullopt, std::nullopt, "cross.map", "T/game/maps/cross.map"},
      {"T/data", "T/home", "T/elsewhere/far.map", "T/elsewhere/far.map"},
      {"T/data", "T/home", "T/elsewhere/cross.map", "T/elsewhere/cross.map"},  // missing, and not looked for
      {"T/data", "T/home", "/dev/null", "/dev/null"},
  };
  for (const Case& c : cases) {
    const ScopedEnvironment xdg("XDG_DATA_HOME", expand(c.xdg_data_home));
    const ScopedEnvironment home("HOME", expand(c.home));
    EXPECT_EQ(FindMap(expand(c.name), Folders()), expand(c.found))
        << c.name << " with XDG_DATA_HOME=" << c.xdg_data_home.value_or("(unset)");
  }
}

// Regular files ending in ".map", links to them too, sorted; not folders, not other names.
TEST_F(MapFiles, TheListingHoldsTheMapFilesOfAFolderByName) {
  fs::create_symlink("river.map", at("game/maps/linked.map"));
  fs::create_symlink("nowhere.map", at("game/maps/dangling.map"));
  EXPECT_EQ(MapsIn(at("game/maps")), (std::vector<std::string>{"both.map", "linked.map", "river.map"}));
  EXPECT_EQ(MapNames(MapsIn(at("game/maps/"))), "both.map linked.map river.map");
  EXPECT_EQ(MapsIn(at("absent")), std::vector<std::string>{});
  EXPECT_EQ(MapNames(MapsIn(at("absent"))), "");
}

TEST_F(MapFiles, EveryMapTheGameCanFindIsListedWithItsFolder) {
  const ScopedEnvironment xdg("XDG_DATA_HOME", at("data"));
  const std::string game = at("game/maps/"), own = at("data/brindlemark/maps/");
  EXPECT_EQ(ListMaps(Folders()), (std::vector<MapFile>{{game, "both.map"},
                                                       {game, "river.map"},
                                                       {own, "both.map", true, true},
                                                       {own, "cross.map", true, false},
                                                       {own, "dir.map", true, true}}));
  EXPECT_EQ(MapsSummary(Folders()), "both.map river.map; yours in " + own + ": both.map cross.map dir.map");

  // The player's folder missing, and no player's folder at all: the shipped maps alone, as the game always said.
  const ScopedEnvironment elsewhere("XDG_DATA_HOME", at("nowhere"));
  EXPECT_EQ(ListMaps(Folders()), (std::vector<MapFile>{{game, "both.map"}, {game, "river.map"}}));
  EXPECT_EQ(MapsSummary(Folders()), "both.map river.map");
  const ScopedEnvironment no_xdg("XDG_DATA_HOME", std::nullopt);
  const ScopedEnvironment no_home("HOME", std::nullopt);
  EXPECT_EQ(MapsSummary(Folders()), "both.map river.map");
  EXPECT_EQ(MapsSummary(GameMapFolders(at("absent/"))), "none");
}

// Names that fight back: a message names each map safely (escapes for what could act on the terminal or fake a
// line), and a folder of thousands of maps gets a screenful of names and a count of the rest.
TEST_F(MapFiles, MessagesNameHostileMapsSafelyAndAScreenfulAtMost) {
  const ScopedEnvironment xdg("XDG_DATA_HOME", at("data"));
  const std::string own = at("data/brindlemark/maps/");
  fs::remove_all(own);
  folder_.write("data/brindlemark/maps/\x1b[2J\x07.map", {});
  folder_.write("data/brindlemark/maps/a\nb.map", {});
  folder_.write("data/brindlemark/maps/\xff.map", {});
  EXPECT_EQ(MapsSummary(Folders()), "both.map river.map; yours in " + own + ": \\e[2J\\a.map a\\nb.map \\xff.map");

  for (int i = 0; i < 5000; ++i) folder_.write("data/brindlemark/maps/many" + std::to_string(10000 + i) + ".map", {});
  const std::string summary = MapsSummary(Folders());
  // 20 names in all: the game's two, then 18 of the player's, the last of them many10015.map.
  EXPECT_TRUE(
      summary.ends_with(" a\\nb.map many10000.map many10001.map many10002.map many10003.map many10004.map "
                        "many10005.map many10006.map many10007.map many10008.map many10009.map many10010.map "
                        "many10011.map many10012.map many10013.map many10014.map many10015.map and 4985 more"))
      << summary;
  EXPECT_LT(summary.size(), 24u * 80) << "a screenful";
  EXPECT_EQ(MapNames(MapsIn(own), 2), "\\e[2J\\a.map a\\nb.map and 5001 more");
}

}  // namespace
}  // namespace brindlemark
