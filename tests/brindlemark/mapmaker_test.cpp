// The map tool's conversions both ways on a fixture, its one-line errors, the names it quotes for a shell, and
// the shipped battlefields: built from their pictures, accepted by the game, and with all land in one piece.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "brindlemark/game.h"
#include "brindlemark/map_files.h"
#include "brindlemark/terrain.h"
#include "map_picture.h"
#include "platform/failure.h"
#include "shell_word.h"

namespace brindlemark {
namespace {

const std::filesystem::path kSource = BRINDLEMARK_SOURCE_DIR;

std::string Rows(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// Twenty rows of land with water at (column 0, row 1), (column 1, row 0) and the bottom-right corner.
std::vector<std::string> FixtureRows() {
  std::vector<std::string> rows(20, std::string(32, '.'));
  rows[1][0] = '~';
  rows[0][1] = '~';
  rows[19][31] = '~';
  return rows;
}

TEST(Mapmaker, PictureToMapIsColumnByColumnAndBack) {
  const std::string text = "# a comment\n" + Rows(FixtureRows()) + "\n# trailing comment\n";
  std::string error;
  const auto bytes = mapmaker::picture_to_map(text, "fixture.txt", &error);
  ASSERT_TRUE(bytes.has_value()) << error;
  ASSERT_EQ(bytes->size(), 640u);
  EXPECT_EQ((*bytes)[1], 1);    // column 0, row 1
  EXPECT_EQ((*bytes)[20], 1);   // column 1, row 0
  EXPECT_EQ((*bytes)[639], 1);  // column 31, row 19
  int water = 0;
  for (auto b : *bytes) water += b;
  EXPECT_EQ(water, 3);
  EXPECT_EQ(mapmaker::map_to_picture(*bytes), Rows(FixtureRows()));
}

// Pictures saved by other editors: Windows and old Mac line ends, trailing spaces, a UTF-8 byte-order mark.
TEST(Mapmaker, ToleratesOtherEditorsLineEndsSpacesAndByteOrderMark) {
  struct Case {
    const char* name;
    std::string start;
    std::string line_end;
  };
  const Case cases[] = {
      {"CR LF", "", "  \r\n"},
      {"CR only", "", "\r"},
      {"byte-order mark", "\xEF\xBB\xBF", "\n"},
      {"byte-order mark, a comment first, CR only", "\xEF\xBB\xBF# river\r", "\t\r"},
  };
  for (const Case& c : cases) {
    std::string text = c.start;
    for (const std::string& row : FixtureRows()) text += row + c.line_end;
    std::string error;
    const auto bytes = mapmaker::picture_to_map(text, "edited.txt", &error);
    ASSERT_TRUE(bytes.has_value()) << c.name << ": " << error;
    EXPECT_EQ(mapmaker::map_to_picture(*bytes), Rows(FixtureRows())) << c.name;
  }
}

TEST(Mapmaker, MalformedPicturesGiveOneLineNamingTheFault) {
  struct Case {
    std::string text;
    std::string error;
  };
  std::vector<std::string> short_row = FixtureRows();
  short_row[4].pop_back();
  std::vector<std::string> bad_char = FixtureRows();
  bad_char[2][7] = 'x';
  std::vector<std::string> extra = FixtureRows();
  extra.push_back(std::string(32, '.'));
  std::vector<std::string> few = FixtureRows();
  few.resize(18);
  const Case cases[] = {
      {"# only a comment\n" + Rows(short_row), "m.txt:6: row 5 has 31 tiles; every row needs 32"},
      {Rows(bad_char), "m.txt:3: column 8: 'x' is neither '.' (land) nor '~' (water)"},
      {Rows(extra), "m.txt:21: more than 20 rows; a map is 20 rows of 32 tiles"},
      {Rows(few), "m.txt: only 18 rows; a map is 20 rows of 32 tiles"},
      {"", "m.txt: only 0 rows; a map is 20 rows of 32 tiles"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(mapmaker::picture_to_map(c.text, "m.txt", &error).has_value());
    EXPECT_EQ(error, c.error);
  }
}

TEST(Mapmaker, FilesAreShownAsTheGameReadsThem) {
  std::vector<std::uint8_t> bytes(25, 7);  // short, with a byte above 1
  const std::string picture = mapmaker::map_to_picture(bytes);
  EXPECT_EQ(picture.substr(0, 33), std::string("~~") + std::string(30, '.') + "\n");
  EXPECT_EQ(mapmaker::land_per_half(bytes), (std::array<int, 2>{320 - 25, 320}));
}

// --- The shipped battlefields ---

std::vector<std::string> ShippedMaps() {
  std::vector<std::string> names;
  for (const std::string& name : MapsIn((kSource / "brindlemark/maps").string()))
    names.push_back(std::filesystem::path(name).stem().string());
  return names;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// What bash makes of `word` as a command's argument: its bytes, as printf passes them on.
std::string BashReads(const std::string& word) {
  int out[2];
  if (pipe(out) != 0) return "(no pipe)";
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]), close(out[1]);
    const std::string command = "printf %s " + word;
    execl("/bin/bash", "bash", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  waitpid(pid, nullptr, 0);
  return text;
}

// A name in a suggested command is quoted as a shell needs it, and no more: bash reads it back byte for byte,
// and what the terminal shows of it holds no control character.
TEST(Mapmaker, NamesAreQuotedSoThatTheShellReadsThemBackWhole) {
  const struct {
    std::string name, word;
  } cases[] = {
      {"field.map", "field.map"},
      {"/home/a/.local/share/brindlemark/maps/river.map", "/home/a/.local/share/brindlemark/maps/river.map"},
      {"\xd0\xba\xd0\xb0\xd1\x80\xd1\x82\xd0\xb0.map", "\xd0\xba\xd0\xb0\xd1\x80\xd1\x82\xd0\xb0.map"},
      {"my map.map", "'my map.map'"},
      {"it's.map", "'it'\\''s.map'"},
      {"$(reboot).map", "'$(reboot).map'"},
      {"*.map", "'*.map'"},
      {"~x.map", "'~x.map'"},
      {"back\\slash.map", "'back\\slash.map'"},
      {"\x1b]0;owned\x07.map", "$'\\e]0;owned\\a.map'"},
      {"a\nb.map", "$'a\\nb.map'"},
      {"it's\t.map", "$'it\\'s\\t.map'"},
      {"\xff.map", "$'\\xff.map'"},
      {"\xc2\x9b"
       "2J.map",
       "$'\\xc2\\x9b2J.map'"},
      {"back\\slash\n", "$'back\\\\slash\\n'"},
      {"", "''"},
  };
  for (const auto& c : cases) {
    const std::string word = mapmaker::shell_word(c.name);
    EXPECT_EQ(word, c.word) << platform::escaped(c.name);
    EXPECT_EQ(BashReads(word), c.name) << word;
    EXPECT_TRUE(
        std::none_of(word.begin(), word.end(), [](char byte) { return byte >= 0 && (byte < 0x20 || byte == 0x7f); }))
        << "a control character reaches the terminal: " << platform::escaped(word);
  }
}

TEST(ShippedMaps, DefaultAndAtLeastThreeMore) {
  const auto names = ShippedMaps();
  EXPECT_GE(names.size(), 4u);
  EXPECT_NE(std::find(names.begin(), names.end(), "default"), names.end());
}

TEST(ShippedMaps, EachIsBuiltFromItsPicture) {
  for (const std::string& name : ShippedMaps()) {
    const auto picture = kSource / "tools/mapmaker/maps" / (name + ".txt");
    ASSERT_TRUE(std::filesystem::exists(picture)) << picture;
    const auto bytes = mapmaker::picture_to_map(ReadText(picture), picture.string(), nullptr);
    ASSERT_TRUE(bytes.has_value()) << name;
    const std::string map = ReadText(kSource / "brindlemark/maps" / (name + ".map"));
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), map) << name << ".map differs from its picture";
  }
}

// Flood fill over land from the first land tile: how many land tiles it reaches.
int ConnectedLand(const Game& game) {
  TileGrid<bool> seen{};
  std::vector<std::pair<int, int>> stack;
  for (int c = 0; c < kColumns && stack.empty(); ++c)
    for (int r = 0; r < kRows && stack.empty(); ++r)
      if (game.Terrain[c][r] == 0) stack.emplace_back(c, r);
  int reached = 0;
  while (!stack.empty()) {
    const auto [c, r] = stack.back();
    stack.pop_back();
    if (TerrainAt(game, c, r) != 0 || seen[c][r]) continue;
    seen[c][r] = true;
    ++reached;
    stack.insert(stack.end(), {{c + 1, r}, {c - 1, r}, {c, r + 1}, {c, r - 1}});
  }
  return reached;
}

TEST(ShippedMaps, EachHoldsBothArmiesOnOneConnectedFieldWithEqualLand) {
  for (const std::string& name : ShippedMaps()) {
    Game game;
    const std::string path = (kSource / "brindlemark/maps" / (name + ".map")).string();
    ReadMap(game.Terrain, path);
    std::string why;
    EXPECT_TRUE(CheckArmyRoom(game.Terrain, path, &why)) << name << ": " << why;
    int land = 0;
    for (const auto& column : game.Terrain)
      for (int t : column) land += t == 0;
    // A unit on a pocket of land that no enemy can reach would keep its side from ever losing.
    EXPECT_EQ(ConnectedLand(game), land) << name << " has land cut off from the rest";
    const std::string picture = ReadText(kSource / "tools/mapmaker/maps" / (name + ".txt"));
    const auto bytes = mapmaker::picture_to_map(picture, name, nullptr);
    ASSERT_TRUE(bytes.has_value());
    const auto halves = mapmaker::land_per_half(*bytes);
    EXPECT_EQ(halves[0], halves[1]) << name << " gives one side more land";
  }
}

}  // namespace
}  // namespace brindlemark
