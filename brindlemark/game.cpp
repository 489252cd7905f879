// Start-up, camera and the frame of the tactics game; see game.h.
#include "brindlemark/game.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "brindlemark/commands.h"
#include "brindlemark/draw.h"
#include "brindlemark/map_files.h"
#include "brindlemark/terrain.h"
#include "brindlemark/touch_play.h"
#include "platform/failure.h"

namespace brindlemark {

namespace {

// The battlefield covers the window on one axis while its offset lies in window - field..0.
std::int32_t ClampAxis(std::int32_t offset, int window, int field) {
  // The upper bound goes first, then the lower. In the 640-pixel view of the 1,024-pixel field the
  // result lies in -384..0; when view and field are equally wide both bounds are 0, so no offset
  // is left.
  return std::max(std::min(offset, 0), window - field);
}

// The scroll offset on one axis: the view moves 1.6 battlefield pixels per pointer pixel, clamped so the
// battlefield always covers the window. Single precision, divide first, then multiply, then subtract.
std::int32_t ScrollFor(int pointer, int window, int field) {
  const float centre = static_cast<float>(window) / 2.0f;
  // Across the 640-pixel view, pointer 320 gives 320 - 0.5 × 1,024 = -192, the middle of the
  // range; pointer 480 gives 320 - 768 = -448, which the clamp raises to -384. The cast drops the
  // fraction towards zero.
  const auto offset = static_cast<std::int32_t>(centre - static_cast<float>(pointer) / static_cast<float>(window) *
                                                             static_cast<float>(field));
  return ClampAxis(offset, window, field);
}

// The fields of TPictures in the order of PictureId.
constexpr platform::Image TPictures::*kPictureFields[] = {&TPictures::GrassImage, &TPictures::WaterImage,
                                                          &TPictures::UnitImage, &TPictures::ReflectionImage,
                                                          &TPictures::SelectionImage};
// Catches a picture added to one table and not the other. It compares lengths only, so the order
// of the fields has to be kept by hand.
static_assert(std::size(kPictureFields) == kPictures.size());

}  // namespace

platform::Image& PictureImage(TPictures& pictures, PictureId id) { return pictures.*kPictureFields[id]; }
platform::Image PictureImage(const TPictures& pictures, PictureId id) { return pictures.*kPictureFields[id]; }

bool LoadPictures(Game& game, platform::ImageStore& images, std::initializer_list<PictureId> ids, std::string* why) {
  for (const PictureId id : ids) {
    platform::Image& image = PictureImage(game.Pictures, id);
    // The field is assigned before the test, so a failed load leaves it empty, while the pictures
    // loaded before it stay in theirs.
    image = LoadPicture(images, kPictures[id], PicturePath(id), why);
    if (!image) return false;
  }
  return true;
}

bool LoadImages(Game& game, platform::ImageStore& images, std::string* why) {
  if (!LoadPictures(game, images, {kGrassPicture, kWaterPicture}, why)) return false;
  // The unit and node loads stop at their first failure, so `why` names that picture.
  TUnit::Load(game, images, why);
  // TUnit::Load's outcome is read from the three fields it is to fill.
  return game.Pictures.UnitImage && game.Pictures.ReflectionImage && game.Pictures.SelectionImage;
}

void SetUpDrawing(platform::DrawList& list) { list.set_blend(platform::Blend::Alpha); }

// The order of the draws is part of the battle: column and row, again until the tile is free, then
// the kind. Two machines get the same armies from one Seed only while the number and order of
// these draws stay the same.
void PlaceArmies(Game& game, platform::Random& random) {
  for (int pass = 0; pass < kArmySize; ++pass) {
    for (int team = kBlue; team <= kRed; ++team) {
      int column = 0;
      int row = 0;
      do {
        // The side's number picks the half: Blue (0) adds nothing, Red (1) adds kHalfColumns.
        column = static_cast<int>(random.real(kHalfColumns) + kHalfColumns * team);
        row = static_cast<int>(random.real(kRows));
      } while (!IsFree(game, column, row));
      const int kind = static_cast<int>(random.real(kUnitKinds));
      game.Units[column][row] = TUnit::Create(team, kind, column, row);
    }
  }
}

// Five kinds take four draws (i = 4, 3, 2, 1). The size is made an int before 1 is taken off, so
// with no Blue units i starts at -1 and the shuffle is skipped.
void MatchKinds(Game& game, platform::Random& random) {
  std::vector<int> kinds;
  // Borrowed pointers: Units keeps the units alive, and nothing here takes one off the grid.
  std::vector<TUnit*> reds;
  for (const auto& column : game.Units)
    for (const UnitRef& unit : column)
      if (unit) unit->Team == kBlue ? kinds.push_back(unit->Char) : reds.push_back(unit.get());
  // Fisher and Yates: every order of Blue's kinds equally likely.
  for (int i = static_cast<int>(kinds.size()) - 1; i > 0; --i)
    std::swap(kinds[static_cast<std::size_t>(i)], kinds[static_cast<std::size_t>(random.integer(0, i))]);
  // Both lengths bound the loop; should Red have more units than Blue, the extra ones keep their
  // own kinds.
  for (std::size_t i = 0; i < reds.size() && i < kinds.size(); ++i) reds[i]->Char = kinds[i];
}

bool SetUpBattle(Game& game, platform::Random& random, const std::string& map_path, std::string* notice,
                 std::string* why) {
  TerrainGrid terrain{};
  const platform::FileProblem map = ReadMap(terrain, map_path);
  // Only this status stops the set-up. After other failures the battle goes on, and the caller
  // learns of it through `notice` alone.
  if (map.status == platform::FileStatus::NotRegular) return platform::fail(why, NotAMapFile(map_path));
  if (map.status != platform::FileStatus::Opened && notice) *notice = AllLandNotice(map_path, map);
  return SetUpBattleOn(game, random, terrain, map_path, why);
}

bool SetUpBattleOn(Game& game, platform::Random& random, const TerrainGrid& terrain, const std::string& name,
                   std::string* why) {
  // The terrain is stored first because the shore frames are worked out from the game's own copy.
  // When the room check then fails, the game already holds this terrain but no armies.
  game.Terrain = terrain;
  ComputeEdgeFrames(game);
  if (!CheckArmyRoom(game.Terrain, name, why)) return false;
  PlaceArmies(game, random);
  // Reach depends on where the units stand, so it is worked out once both armies are placed.
  CalcPaths(game);
  return true;
}

bool StartGame(Game& game, platform::ImageStore& images, platform::DrawList& list, platform::Random& random,
               const std::string& map_path, std::string* notice, std::string* why) {
  SetUpDrawing(list);
  // The first failure cuts the chain short: without its pictures no battle is set up, and `why`
  // keeps the loading's line.
  return LoadImages(game, images, why) && SetUpBattle(game, random, map_path, notice, why);
}

int ViewWidth(const BattleLook& look) { return look.WholeField ? kFieldWidth : kWindowWidth; }
int ViewHeight(const BattleLook& look) { return look.WholeField ? kFieldHeight : kWindowHeight; }
int PictureWidth(const BattleLook& look) { return ViewWidth(look); }
int PictureHeight(const BattleLook& look) { return ViewHeight(look) + (look.StatusBand ? kStatusBandHeight : 0); }

void UpdateCamera(Game& game, platform::Input& input) {
  const int x = input.mouse_x(), y = input.mouse_y();
  const BattleLook& look = game.Look;
  // Scroll comes before Cursor, which is measured from it. In the 640-pixel view, x = 0 gives
  // Scroll 0 and field pixel 0, and x = 639 gives Scroll -384 and field pixel 1,023, so the
  // pointer reaches both edges.
  game.Scroll =
      TPoint::Create(ScrollFor(x, ViewWidth(look), kFieldWidth), ScrollFor(y, ViewHeight(look), kFieldHeight));
  const bool on_band = look.StatusBand && y >= ViewHeight(look);
  game.Cursor = on_band ? TPoint::Create(-1, -1)
                        : TPoint::Create((x - game.Scroll->X) / kTileSize, (y - game.Scroll->Y) / kTileSize);
}

int PointerForTile(const BattleLook& look, int tile, bool vertical) {
  const int window = vertical ? ViewHeight(look) : ViewWidth(look);
  const int field = vertical ? kFieldHeight : kFieldWidth;
  // Tries each pixel in turn, since clamping and rounding leave ScrollFor without a simple
  // inverse. The tile is worked out as in UpdateCamera, and the two must stay alike.
  for (int p = 0; p < window; ++p) {
    const int scroll = ScrollFor(p, window, field);
    if ((p - scroll) / kTileSize == tile) return p;
  }
  return -1;
}

int PointerForTile(int tile, bool vertical) { return PointerForTile(BattleLook{}, tile, vertical); }

PointRef ClampedScroll(const BattleLook& look, std::int32_t x, std::int32_t y) {
  return TPoint::Create(ClampAxis(x, ViewWidth(look), kFieldWidth), ClampAxis(y, ViewHeight(look), kFieldHeight));
}

int SideHealth(const Game& game, int team) {
  int health = 0;
  for (const auto& column : game.Units)
    for (const UnitRef& unit : column)
      if (unit && unit->Team == team) health += unit->Health;
  return health;
}

UnitRef UnitAtCursor(const Game& game) {
  return CursorOnGrid(game) ? game.Units[game.Cursor->X][game.Cursor->Y] : nullptr;
}

void StillView(Game& game) {
  // The tile pass reads Scroll without testing it, so a game that never calls TakeOrders needs a
  // view set before its first PlayFrame.
  game.Scroll = TPoint::Create(0, 0);
  game.Cursor = TPoint::Create(-1, -1);
}

void ViewFromPerson(Game& game, platform::Input& input, const platform::TouchFrame* touch) {
  if (touch)
    TouchCamera(game, *touch);
  else
    UpdateCamera(game, input);
}

TOrders TakeOrders(Game& game, platform::Input& input, const platform::TouchFrame* touch) {
  if (ComputerOnTurn(game)) {
    const TOrders general = DirectGeneral(game);
    FollowGeneral(game);
    ReadOrders(game, input);  // the person's presses, spent without effect
    return general;
  }
  if (ComputerWon(game)) {
    FollowGeneral(game);  // the winning strike stays in view, not wherever the person's pointer rests
    return {};
  }
  // The view comes before the orders because ReadOrders copies the Cursor into them; the other way
  // round, a click would name the tile pointed at in the frame before.
  ViewFromPerson(game, input, touch);
  if (game.Turn > kRed) return {};
  TOrders orders = ReadOrders(game, input);
  if (touch) AddTouchOrders(game, *touch, orders);
  return orders;
}

void PlayFrame(Game& game, const TOrders& orders, platform::DrawList& list, platform::Random& random) {
  // Counted before the orders are obeyed, so the first frame is 1 and a strike's report carries
  // the frame it was struck in.
  ++game.Frame;
  // With a status band, the battlefield keeps to its view: nothing of it is drawn on the band.
  if (game.Look.StatusBand)
    list.set_clip(0, 0, static_cast<float>(ViewWidth(game.Look)), static_cast<float>(ViewHeight(game.Look)));
  DrawGrass(game, list);
  // Obeyed before SetHover and the tile pass, so that the hover path, the count and the picture
  // show this frame's selection, turn and losses.
  ObeyOrders(game, orders, random);
  // Clears the count that the tile pass then fills and the next frame's TestVictory reads. If Blue
  // fells Red's last unit in frame 100, that frame counts 0 opponents with CountedTurn 0, and
  // frame 101 sets Turn to 0 + 2, Blue's win.
  SetHover(game);
  DrawTilePass(game, list);
  DrawPathPreview(game, list);
  DrawParticles(game, list);
  // The band lies outside the clip, so the clip has to go before the status line is drawn.
  if (game.Look.StatusBand) list.reset_clip();
  DrawStatusLine(game, list);
}

void RunFrame(Game& game, platform::Input& input, platform::DrawList& list, platform::Random& random,
              const platform::TouchFrame* touch) {
  const TOrders orders = TakeOrders(game, input, touch);
  PlayFrame(game, orders, list, random);
}

}  // namespace brindlemark
