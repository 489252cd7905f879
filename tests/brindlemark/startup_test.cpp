// Start-up: the army placement, and StartGame on a folder of crafted
// pictures and maps, including its refusals.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <vector>

#include "brindlemark/game.h"
#include "brindlemark/terrain.h"
#include "png_writer.h"
#include "support.h"

namespace brindlemark {
namespace {

using test::MapBytes;
using test::ScriptedRandom;

void ExpectArmies(const Game& game) {
  int blue = 0;
  int red = 0;
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      const UnitRef& unit = game.Units[c][r];
      if (!unit) continue;
      EXPECT_EQ(unit->Pos->X, c);
      EXPECT_EQ(unit->Pos->Y, r);
      EXPECT_EQ(game.Terrain[c][r], 0) << "a unit on water at " << c << "," << r;
      EXPECT_GE(unit->Char, 0);
      EXPECT_LT(unit->Char, 3);
      EXPECT_EQ(unit->Health, 100);
      if (unit->Team == kBlue) {
        ++blue;
        EXPECT_LT(c, 16);
      } else {
        ++red;
        EXPECT_GE(c, 16);
      }
    }
  }
  EXPECT_EQ(blue, 5);
  EXPECT_EQ(red, 5);
}

TEST(PlaceArmies, FiveASideOnFreeLandOfTheirOwnHalf) {
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    Game game;
    // Land only in a narrow strip of each half: the placement must retry past water.
    for (int c = 0; c < kColumns; ++c)
      for (int r = 0; r < kRows; ++r) game.Terrain[c][r] = (c == 7 || c == 24) && r < 6 ? 0 : 1;
    platform::SeededRandom random(seed);
    PlaceArmies(game, random);
    ExpectArmies(game);
  }
}

TEST(PlaceArmies, BlueThenRedInEachPassRetryingTakenTiles) {
  Game game;
  ScriptedRandom random{
      3.7, 5.2,   2.9,  // Blue at (3, 5), kind 2
      0.5, 19.99, 0,    // Red at (16, 19), kind 0
      3.1, 5.9,         // Blue: (3, 5) is taken, draw again
      4.0, 5.0,   1.5,  // Blue at (4, 5), kind 1
  };
  PlaceArmies(game, random);
  ASSERT_NE(game.Units[3][5], nullptr);
  EXPECT_EQ(game.Units[3][5]->Team, kBlue);
  EXPECT_EQ(game.Units[3][5]->Char, 2);
  ASSERT_NE(game.Units[16][19], nullptr);
  EXPECT_EQ(game.Units[16][19]->Team, kRed);
  ASSERT_NE(game.Units[4][5], nullptr);
  EXPECT_EQ(game.Units[4][5]->Char, 1);
  const std::vector<std::string> first_calls(random.calls().begin(), random.calls().begin() + 11);
  EXPECT_EQ(first_calls, (std::vector<std::string>{"real 16", "real 20", "real 3", "real 16", "real 20", "real 3",
                                                   "real 16", "real 20", "real 16", "real 20", "real 3"}));
}

// Each side's kinds, counted: how many spearmen, riders and archers.
std::array<std::array<int, kUnitKinds>, 2> KindCounts(const Game& game) {
  std::array<std::array<int, kUnitKinds>, 2> counts{};
  for (const auto& column : game.Units)
    for (const UnitRef& unit : column)
      if (unit) ++counts[static_cast<std::size_t>(unit->Team)][static_cast<std::size_t>(unit->Char)];
  return counts;
}

// Matched armies: the placement and Blue's kinds are PlaceArmies' own for the same draws; Red fields Blue's
// mix, in an order of its own.
TEST(MatchKinds, RedFieldsBluesMixOverManySeedsInVaryingOrders) {
  int mixes_unmatched = 0;   // seeds whose random armies would not have matched
  int orders_differing = 0;  // seeds whose Red kinds, column by column, are not Blue's in the same order
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    Game plain;
    platform::SeededRandom plain_random(seed);
    PlaceArmies(plain, plain_random);
    Game matched;
    platform::SeededRandom random(seed);
    PlaceArmies(matched, random);
    MatchKinds(matched, random);
    ExpectArmies(matched);

    const auto counts = KindCounts(matched);
    ASSERT_EQ(counts[kBlue], counts[kRed]) << "seed " << seed;
    mixes_unmatched += KindCounts(plain)[kBlue] != KindCounts(plain)[kRed];
    std::vector<int> blue_order, red_order;
    for (int c = 0; c < kColumns; ++c)
      for (int r = 0; r < kRows; ++r) {
        const UnitRef& unit = matched.Units[c][r];
        const UnitRef& same = plain.Units[c][r];
        ASSERT_EQ(unit == nullptr, same == nullptr) << "seed " << seed << ": placed as PlaceArmies places";
        if (!unit) continue;
        if (unit->Team == kBlue) {
          EXPECT_EQ(unit->Char, same->Char) << "seed " << seed << ": Blue's kinds as drawn";
        }
        (unit->Team == kBlue ? blue_order : red_order).push_back(unit->Char);
      }
    orders_differing += blue_order != red_order;
  }
  EXPECT_GT(mixes_unmatched, 200) << "random armies rarely match by themselves";
  EXPECT_GT(orders_differing, 150) << "Red's kinds come in an order of their own";
}

// A program folder of crafted pictures and maps; the test runs inside it.
class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each picture just large enough: its frames side by side, or one tile for a whole picture.
    for (int n = 0; n < static_cast<int>(kPictures.size()); ++n) {
      const auto id = static_cast<PictureId>(n);
      const PictureFile& picture = kPictures[id];
      const bool cut = picture.CellWidth > 0;
      Picture(PicturePath(id), cut ? picture.CellWidth * picture.Count : kTileSize,
              cut ? picture.CellHeight : kTileSize);
    }
    folder.write("maps/default.map", MapBytes({{0, 0}, {5, 5}}));
    old_path = std::filesystem::current_path();
    std::filesystem::current_path(folder.path(""));
  }
  void TearDown() override { std::filesystem::current_path(old_path); }

  void Picture(const std::string& name, int w, int h) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w * h * 3), 90);
    folder.write(name, pngwrite::encode_rgb(w, h, rgb));
  }
  std::optional<std::string> Start(const std::string& map = "maps/default.map") {
    return Refusal(game, images, map, nullptr);
  }
  // Start-up's one line when the game cannot start; nothing when it starts.
  std::optional<std::string> Refusal(Game& g, platform::ImageStore& store, const std::string& map,
                                     std::string* notice) {
    std::string why;
    if (StartGame(g, store, list, random, map, notice, &why)) return std::nullopt;
    return why;
  }

  test::TempFolder folder;
  // The player's maps folder, empty until a test puts maps in it.
  const std::string own_maps = folder.path("data/brindlemark/maps/");
  test::ScopedEnvironment data_home{"XDG_DATA_HOME", folder.path("data")};
  std::filesystem::path old_path;
  platform::ImageStore images;
  platform::DrawList list{images, kWindowWidth, kWindowHeight};
  platform::SeededRandom random{7};
  Game game;
};

TEST_F(StartUp, LoadsPicturesMapArmiesAndReach) {
  ASSERT_EQ(Start(), std::nullopt);
  EXPECT_EQ(images.frame_count(game.Pictures.WaterImage), 32);
  EXPECT_EQ(images.width(game.Pictures.WaterImage), 16);
  EXPECT_EQ(images.frame_count(game.Pictures.UnitImage), 3);
  EXPECT_TRUE(images.filtered(game.Pictures.GrassImage));
  EXPECT_FALSE(images.filtered(game.Pictures.ReflectionImage));
  EXPECT_FALSE(images.filtered(game.Pictures.SelectionImage));
  for (int n = 0; n < static_cast<int>(kPictures.size()); ++n) {
    const auto id = static_cast<PictureId>(n);
    const platform::Image image = PictureImage(game.Pictures, id);
    EXPECT_EQ(images.name(image), PicturePath(id));
    EXPECT_EQ(images.frame_count(image), kPictures[id].Count) << images.name(image);
    EXPECT_EQ(images.filtered(image), (kPictures[id].Flags & platform::kImageFiltered) != 0) << images.name(image);
  }
  // Everything the frames draw is blended by its alpha: the water over the grass, the markers over the units.
  EXPECT_EQ(list.blend(), platform::Blend::Alpha);
  EXPECT_EQ(game.Terrain[5][5], 1);
  EXPECT_EQ(game.EdgeFrames[0][0], 14);
  ExpectArmies(game);
  int reach = 0;
  for (const auto& column : game.Units)
    for (const UnitRef& unit : column)
      if (unit)
        for (const auto& paths : unit->Paths)
          for (const NodeRef& node : paths) reach += node != nullptr;
  EXPECT_GT(reach, 0);
}

TEST_F(StartUp, MissingMapGivesAllLandAndTellsThePlayerWhichMapsThereAre) {
  folder.write("maps/river.map", MapBytes({}));
  std::string notice;
  ASSERT_EQ(Refusal(game, images, "maps/river", &notice), std::nullopt);
  EXPECT_EQ(notice, "maps/river not found; playing an all-land battlefield (maps: default.map river.map)");
  for (const auto& column : game.Terrain)
    for (int t : column) ASSERT_EQ(t, 0);
  ExpectArmies(game);
}

// The player's own maps are named with their folder when there are any; with none, the line is as it always was.
TEST_F(StartUp, AMissingMapIsToldWithThePlayersOwnMapsAndTheirFolder) {
  struct Case {
    std::vector<std::string> own;  // maps in the player's folder
    std::string map;
    std::string notice;
  };
  const std::string far = folder.path("elsewhere/far.map");
  const Case cases[] = {
      {{"cross.map", "ford.map"},
       "maps/river",
       "maps/river not found; playing an all-land battlefield (maps: default.map; yours in " + own_maps +
           ": cross.map ford.map)"},
      {{"cross.map"},
       far,
       far + " not found; playing an all-land battlefield (maps: default.map; yours in " + own_maps + ": cross.map)"},
      {{}, "maps/river", "maps/river not found; playing an all-land battlefield (maps: default.map)"},
      {{},
       "/" + std::string(200, 'x'),
       "/" + std::string(76, 'x') + "... not found; playing an all-land battlefield (maps: default.map)"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(own_maps);
    std::filesystem::create_directories(own_maps);
    for (const std::string& name : c.own) folder.write("data/brindlemark/maps/" + name, MapBytes({}));
    Game g;
    platform::ImageStore fresh;
    std::string notice;
    ASSERT_EQ(Refusal(g, fresh, c.map, &notice), std::nullopt) << c.map;
    EXPECT_EQ(notice, c.notice);
  }
}

// A FIFO would hold the game at a black window for ever, waiting for a writer; a folder or a device is no map
// either. Each ends start-up at once with one line.
TEST_F(StartUp, AMapPathThatIsNotARegularFileIsRefused) {
  std::filesystem::create_directories("maps/folder.map");
  ASSERT_EQ(mkfifo("maps/pipe.map", 0600), 0);
  for (const std::string map : {"maps/folder.map", "maps/pipe.map", "/dev/null"}) {
    Game g;
    platform::ImageStore fresh;
    EXPECT_EQ(Refusal(g, fresh, map, nullptr), map + " is not a regular file");
  }
}

// A map that cannot be opened, and one that opens but fails as it is read, both play all land and say why.
TEST_F(StartUp, AMapThatCannotBeReadGivesAllLandAndSaysWhy) {
  std::filesystem::create_symlink("loop.map", "maps/loop.map");
  std::filesystem::create_symlink("/proc/self/mem", "maps/mem.map");
  const std::pair<std::string, std::string> cases[] = {
      {"maps/loop.map", "Too many levels of symbolic links"},
      {"maps/mem.map", "Input/output error"},
  };
  for (const auto& [map, reason] : cases) {
    Game g;
    platform::ImageStore fresh;
    std::string notice;
    ASSERT_EQ(Refusal(g, fresh, map, &notice), std::nullopt) << map;
    EXPECT_EQ(notice, map + ": " + reason + "; playing an all-land battlefield");
    for (const auto& column : g.Terrain)
      for (int t : column) ASSERT_EQ(t, 0) << map;
    ExpectArmies(g);
  }
}

TEST_F(StartUp, TheFirstMissingOrUnfitPictureIsNamed) {
  struct Case {
    std::vector<std::string> removed;
    std::string named;
  };
  const Case cases[] = {
      {{PicturePath(kGrassPicture)}, PicturePath(kGrassPicture)},
      {{PicturePath(kUnitPicture), PicturePath(kSelectionPicture)}, PicturePath(kUnitPicture)},
      {{PicturePath(kReflectionPicture), PicturePath(kSelectionPicture)}, PicturePath(kReflectionPicture)},
      {{PicturePath(kSelectionPicture)}, PicturePath(kSelectionPicture)},
  };
  for (const Case& c : cases) {
    for (const std::string& name : c.removed) std::filesystem::rename(name, name + ".away");
    platform::ImageStore fresh;
    Game g;
    const auto why = Refusal(g, fresh, "maps/default.map", nullptr);
    ASSERT_TRUE(why.has_value()) << c.named;
    EXPECT_EQ(why->rfind(c.named, 0), 0u) << *why;
    EXPECT_EQ(why->find('\n'), std::string::npos);
    for (const std::string& name : c.removed) std::filesystem::rename(name + ".away", name);
  }
  // Too small for 32 frames of 16 x 16.
  Picture(PicturePath(kWaterPicture), 128, 32);
  const auto why = Start();
  ASSERT_TRUE(why.has_value());
  EXPECT_EQ(why->rfind(PicturePath(kWaterPicture), 0), 0u) << *why;
}

TEST_F(StartUp, AMapWithoutRoomForAnArmyIsRefusedBeforePlacing) {
  std::vector<std::pair<int, int>> water;
  for (int c = 16; c < kColumns; ++c)
    for (int r = 0; r < kRows; ++r)
      if (!(c == 20 && r < 4)) water.emplace_back(c, r);
  folder.write("maps/flood.map", MapBytes(water));
  const auto why = Start("maps/flood.map");
  ASSERT_TRUE(why.has_value());
  EXPECT_NE(why->find("maps/flood.map"), std::string::npos) << *why;
  EXPECT_NE(why->find("right half"), std::string::npos) << *why;
  for (const auto& column : game.Units)
    for (const UnitRef& unit : column) ASSERT_EQ(unit, nullptr);
}

}  // namespace
}  // namespace brindlemark
