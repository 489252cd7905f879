// Shared fixtures of the tactics game's tests; see support.h.
#include "support.h"

#include <gtest/gtest.h>

#include <cctype>
#include <utility>

#include "brindlemark/terrain.h"
#include "platform/files.h"
#include "support/plain_pictures.h"

namespace brindlemark::test {

// Builds game states by hand, so that tests can run frames and searches without a window or real
// asset files. Lay and Put write straight into the game's Terrain and Units arrays; Lay then
// refreshes the edge frames and paths derived from them, while Put leaves that to its caller.
// Table and SessionTable enter the images and set up the draw list before the first frame.
// Pointer, button and key calls change the input that the next frame is given.
void AddTestImages(platform::ImageStore& images, Game& game) {
  for (int n = 0; n < static_cast<int>(kPictures.size()); ++n) {
    const auto id = static_cast<PictureId>(n);
    const PictureFile& picture = kPictures[id];
    // A cut picture's frames take its cell size; a whole picture takes a size of its own here.
    const auto [width, height] = picture.CellWidth > 0      ? std::pair{picture.CellWidth, picture.CellHeight}
                                 : id == kGrassPicture      ? std::pair{64, 64}
                                 : id == kReflectionPicture ? std::pair{16, 16}
                                                            : std::pair{kTileSize, kTileSize};
    const bool filtered = (picture.Flags & platform::kImageFiltered) != 0;
    PictureImage(game.Pictures, id) = images.add(support::PlainFrames(picture.Count, width, height), filtered);
  }
}

MenuPictures AddTestMenuPictures(platform::ImageStore& images) {
  MenuPictures pictures;
  pictures.Title = images.add(support::PlainFrames(1, 200, 40), false);
  // Has to match the width given to the title's image above; nothing here derives one from the
  // other.
  pictures.TitleWidth = 200;
  pictures.Plates = images.add(support::PlainFrames(kPlateLooks, kPlateWidth, kPlateHeight), false);
  pictures.Sides = images.add(support::PlainFrames(kSideMarks, kSideMarkWidth, kSideMarkHeight), false);
  return pictures;
}

bool HasText(const platform::DrawList& list, std::string_view text) {
  // The whole string has to match: "End" does not find a command that draws "End turn".
  for (const platform::DrawCommand& c : list.commands())
    if (c.kind == platform::DrawKind::Text && list.text(c) == text) return true;
  return false;
}

UnitRef Put(Game& game, int team, int kind, int x, int y) {
  // The array index and the unit's own position have to agree, so both come from the same x and y.
  // A unit already on the tile is replaced, and no paths are searched here.
  game.Units[x][y] = TUnit::Create(team, kind, x, y);
  return game.Units[x][y];
}

void Lay(Game& game, const std::vector<std::string>& rows, int lower, int left, int top) {
  // Water everywhere first, so whatever the picture leaves out is water. Units from an earlier
  // call are not cleared.
  for (auto& column : game.Terrain) column.fill(1);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const char tile = rows[r][c];
      const int x = left + static_cast<int>(c);
      const int y = top + static_cast<int>(r);
      // Checked before the arrays are indexed. A failure returns from Lay alone, so the caller's
      // test runs on with a half-laid position.
      ASSERT_TRUE(OnGrid(x, y)) << "row " << r << " leaves the battlefield";
      // Every character but '~' makes land, so a unit's letter also gives it ground to stand on.
      game.Terrain[x][y] = tile == '~' ? 1 : 0;
      const std::string kinds = "sra";
      // The letter's place in "sra" is the unit's kind: 'R' is lowered to 'r', found at 1, which
      // is kRiders. '.' and '~' are not found and place no unit.
      const auto kind = kinds.find(static_cast<char>(std::tolower(static_cast<unsigned char>(tile))));
      if (kind != std::string::npos)
        Put(game, std::islower(static_cast<unsigned char>(tile)) ? lower : 1 - lower, static_cast<int>(kind), x, y);
    }
  }
  // Done after the loops, because a tile's shore depends on its neighbours and a unit's reach on
  // the others' places.
  ComputeEdgeFrames(game);
  CalcPaths(game);
}

int ReachCount(const TUnit& unit) {
  int count = 0;
  for (const auto& column : unit.Paths)
    for (const NodeRef& node : column) count += node != nullptr;
  return count;
}

std::vector<std::uint8_t> MapBytes(const std::vector<std::pair<int, int>>& water) {
  std::vector<std::uint8_t> bytes(kMapBytes, 0);
  for (const auto& [c, r] : water) bytes[static_cast<std::size_t>(MapByteIndex(c, r))] = kWaterByte;
  return bytes;
}

Table::Table() {
  AddTestImages(images, game);
  SetUpDrawing(list);
}

void Table::Frame() {
  list.begin_frame();
  RunFrame(game, input, list, random);
}

void Table::PointAt(int x, int y) {
  // The flag picks the axis, false for columns and true for rows. A negative result means no
  // pointer position shows that tile, and the pointer is then left where it was.
  const int px = PointerForTile(x, false), py = PointerForTile(y, true);
  ASSERT_GE(px, 0) << "no pointer position shows column " << x;
  ASSERT_GE(py, 0) << "no pointer position shows row " << y;
  input.pointer_moved(px, py);
}

void Table::Click(int button) {
  // Press and release both come before the next frame, which gets the whole click at once.
  input.button_down(button);
  input.button_up(button);
}

void Table::Space() {
  input.key_down(platform::kKeySpace, false);
  input.key_up(platform::kKeySpace);
}

void SessionTable::OpenOn(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& maps) {
  AddTestImages(images, session.game);
  session.pictures = AddTestMenuPictures(images);
  std::vector<MapFile> files;
  for (const auto& [name, bytes] : maps) {
    // The entry's folder and name have to lead to the same file that the next line writes.
    files.push_back({folder.path("maps/"), name, false, false});
    folder.write("maps/" + name, bytes);
  }
  // Opened only once every map is on disk. An empty `maps` makes at(0) throw.
  session.start = OpenStartScreen(images, files, files.at(0).path(), BattleChoices{}, session.game.Pictures);
  SetUpDrawing(list);
}

bool SessionTable::SessionFrame() {
  list.begin_frame();
  return RunSessionFrame(session, input, list, random);
}

}  // namespace brindlemark::test
