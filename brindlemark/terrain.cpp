// Battlefield terrain, map file and water drawing; see terrain.h.
#include "brindlemark/terrain.h"

#include "brindlemark/game.h"
#include "brindlemark/map_files.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace brindlemark {

namespace {

// 1 for water (any value above 0, and off the battlefield), 0 for land: the shore frames know no other values.
int WaterAt(const Game& game, int column, int row) { return IsLand(TerrainAt(game, column, row)) ? 0 : 1; }

// A quarter's frame from its horizontal, diagonal and vertical neighbours; (dx, dy) point to its outer corner.
std::int32_t QuarterFrame(const Game& game, int column, int row, int dx, int dy) {
  const int h = WaterAt(game, column + dx, row);
  const int d = WaterAt(game, column + dx, row + dy);
  const int v = WaterAt(game, column, row + dy);
  const int qx = dx > 0 ? 1 : 0;
  const int qy = dy > 0 ? 1 : 0;
  return 2 * (4 * h + 2 * d + v) + qx + 16 * qy;
}

}  // namespace

int TerrainAt(const Game& game, int column, int row) {
  return OnGrid(column, row) ? game.Terrain[column][row] : kWaterByte;
}

bool IsFree(const Game& game, int column, int row) {
  return OnGrid(column, row) && IsLand(game.Terrain[column][row]) && !game.Units[column][row];
}

platform::FileProblem ReadMap(TerrainGrid& terrain, const std::string& path) {
  platform::FileProblem problem;
  auto stream = platform::ByteStream::open(path, &problem);
  if (!stream) return problem;
  for (int k = 0; k < kMapBytes; ++k) terrain[ColumnOfByte(k)][RowOfByte(k)] = stream->read_byte();
  stream->close();
  if (stream->error().empty()) return problem;
  // A map that opens but cannot be read counts as one that cannot be opened: all land, and the reason told.
  for (auto& column : terrain) column.fill(kLandByte);
  return {platform::FileStatus::Unreadable, stream->error()};
}

std::string AllLandNotice(const std::string& path, const platform::FileProblem& problem) {
  const std::string shown = platform::shown(path);
  if (problem.status == platform::FileStatus::Missing)
    return shown + " not found; playing an all-land battlefield (maps: " + MapsSummary(GameMapFolders()) + ")";
  return shown + ": " + problem.reason + "; playing an all-land battlefield";
}

void ComputeEdgeFrames(Game& game) {
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      game.EdgeFrames[2 * c][2 * r] = QuarterFrame(game, c, r, -1, -1);
      game.EdgeFrames[2 * c + 1][2 * r] = QuarterFrame(game, c, r, 1, -1);
      game.EdgeFrames[2 * c][2 * r + 1] = QuarterFrame(game, c, r, -1, 1);
      game.EdgeFrames[2 * c + 1][2 * r + 1] = QuarterFrame(game, c, r, 1, 1);
    }
  }
}

bool CheckArmyRoom(const TerrainGrid& terrain, const std::string& map_path, std::string* why) {
  const auto land = LandPerHalf([&](int column, int row) { return IsLand(terrain[column][row]); });
  if (const auto shortage = ArmyRoomShortage(land))
    return platform::fail(why, platform::shown(map_path) + ": " + *shortage);
  return true;
}

void DrawGrass(const Game& game, platform::DrawList& list) {
  list.tile_image(game.Pictures.GrassImage, 0, static_cast<float>(game.Scroll->X), static_cast<float>(game.Scroll->Y));
}

void DrawWater(const Game& game, platform::DrawList& list, int column, int row) {
  if (!IsLand(game.Terrain[column][row])) {
    for (int qx = 0; qx < 2; ++qx) {
      for (int qy = 0; qy < 2; ++qy) {
        const int ex = 2 * column + qx;
        const int ey = 2 * row + qy;
        list.set_alpha(kWaterAlpha);
        list.draw_image(game.Pictures.WaterImage, game.EdgeFrames[ex][ey],
                        static_cast<float>(game.Scroll->X + ex * kQuarterSize),
                        static_cast<float>(game.Scroll->Y + ey * kQuarterSize));
      }
    }
  }
  list.set_alpha(1);
}

}  // namespace brindlemark
