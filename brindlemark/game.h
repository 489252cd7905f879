// The tactics game's whole state, its start-up (images, map, armies, first reach), the camera and one frame
// of play. Platform services are handed in, so a frame runs the same with or without a window.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "brindlemark/general.h"
#include "brindlemark/grid.h"
#include "brindlemark/particle.h"
#include "brindlemark/pictures.h"
#include "brindlemark/point.h"
#include "brindlemark/reach.h"
#include "brindlemark/team_colours.h"
#include "brindlemark/unit.h"
#include "platform/draw_list.h"
#include "platform/image_store.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/touch_gestures.h"

namespace brindlemark {

inline constexpr int kBlueWins = 2;
inline constexpr int kRedWins = 3;

// The program's window: its caption, the size of the picture it shows and the frames it draws a second.
inline constexpr const char* kCaption = "Brindlemark I";
inline constexpr int kWindowWidth = 640;
inline constexpr int kWindowHeight = 400;
inline constexpr int kFrameRate = 60;

// The battlefield in pixels, and the band a battle begun from the start screen shows its status line in, under
// the battlefield's view, so that the line never covers a unit.
inline constexpr int kFieldWidth = kColumns * kTileSize;
inline constexpr int kFieldHeight = kRows * kTileSize;
inline constexpr int kStatusBandHeight = 24;

// What a battle begun from the start screen shows besides the usual picture; all off without --menu.
struct BattleLook {
  bool DimActed = false;      // a unit that has walked or struck this turn is drawn in kActedShade
  bool StatusInSide = false;  // the status line in the colour of the side on turn, or of the winner
  platform::Image SideMarks;  // when set, each unit stands on its side's base with its health on its side's tag
  bool WholeField = false;    // the whole battlefield at once, nothing scrolling; else the view that follows
  bool StatusBand = false;    // the status line in its band under the view, with the last strike beside it
};

// The window pixels the battlefield's view takes: the window's 640 × 400, following the pointer, or the whole
// 1,024 × 640 battlefield.
int ViewWidth(const BattleLook& look);
int ViewHeight(const BattleLook& look);
// The picture a battle shows: its view, with the status band under it when there is one.
int PictureWidth(const BattleLook& look);
int PictureHeight(const BattleLook& look);

// The last strike of the battle, which a battle begun from the start screen names in its status line for a few
// seconds: "Blue's rider struck Red's archer: 34", and "Red's archer fell".
struct TStrikeReport {
  std::int32_t Striker = -1;  // the striking unit's side, or -1 before the first strike
  std::int32_t StrikerKind = 0;
  std::int32_t Target = 0;  // the struck unit's side
  std::int32_t TargetKind = 0;
  std::int32_t Damage = 0;  // the health it took
  bool Fell = false;
  std::int32_t Frame = 0;  // the frame it was struck in
};

// The five pictures a battle is drawn with, loaded once at start-up and kept from one battle to the next.
struct TPictures {
  platform::Image GrassImage;
  platform::Image WaterImage;
  platform::Image UnitImage;
  platform::Image ReflectionImage;
  platform::Image SelectionImage;
};

struct Game {
  std::array<std::string, 4> TurnTexts{"Blue's turn", "Red's turn", "Blue wins!", "Red wins!"};
  TerrainGrid Terrain{};  // 0 land, above 0 water
  TileGrid<UnitRef> Units{};
  ParticleList Particles;
  QuarterGrid<std::int32_t> EdgeFrames{};
  std::int32_t Turn = kBlue;  // 0 Blue to move, 1 Red to move, 2 Blue has won, 3 Red has won
  UnitRef Selected;
  PointRef Scroll;  // the battlefield's top-left corner on the screen, -384..0 × -240..0
  PointRef Cursor;  // the tile under the pointer; may lie off the battlefield while the pointer is captured
  // Units not of the side on turn, counted by the last tile pass; 1 so that no side wins before a count.
  std::int32_t OpponentCount = 1;
  // The Turn at that count. An end of turn in the frame after a count would otherwise hand the victory to
  // the side that has no units left.
  std::int32_t CountedTurn = kBlue;
  NodeRef HoverPath;
  TGeneral General;  // the computer's side, if any, and its plan and pacing
  BattleLook Look;
  TPictures Pictures;
  std::int32_t Frame = 0;  // frames played (PlayFrame) since the battle began
  TStrikeReport LastStrike;
};

// The field of `pictures` that holds picture `id` of kPictures.
platform::Image& PictureImage(TPictures& pictures, PictureId id);
platform::Image PictureImage(const TPictures& pictures, PictureId id);
// Loads the pictures `ids` of kPictures, in that order, into their fields. The first failure ends the loading
// with one line naming the file.
[[nodiscard]] bool LoadPictures(Game& game, platform::ImageStore& images, std::initializer_list<PictureId> ids,
                                std::string* why);
// Loads the five pictures in order: the grass and the water, then the units' and the nodes' through their types.
// The first failure ends the loading with one line naming the file.
[[nodiscard]] bool LoadImages(Game& game, platform::ImageStore& images, std::string* why);

// The drawing state the game's frames rely on, set once at start: everything is blended by the current alpha.
// Colour and alpha need no setting: every frame leaves them white and 1, as the drawing layer starts.
void SetUpDrawing(platform::DrawList& list);

// Places five units a side, Blue then Red in each of five passes, on free tiles of their own half.
// The map must have passed CheckArmyRoom, or the search for a free tile would never end.
void PlaceArmies(Game& game, platform::Random& random);

// Matched armies: Red's units, column by column, take Blue's kinds in a random order, so both sides field the
// same mix. For a game whose armies PlaceArmies has just placed.
void MatchKinds(Game& game, platform::Random& random);

// A battle on a fresh Game: map, water shores, armies and the first reach. False, with `why`, when the map is
// not a regular file or has no room for an army. A map that is missing or cannot be read gives an all-land
// battlefield, and `notice` (when given) a line telling the player why.
[[nodiscard]] bool SetUpBattle(Game& game, platform::Random& random, const std::string& map_path, std::string* notice,
                               std::string* why);

// A battle on a fresh Game on the battlefield `terrain` (one read from a file, or sent by another machine): water
// shores, armies and the first reach. False, with `why`, when a half has no room for its army; `name` names the map
// in it.
[[nodiscard]] bool SetUpBattleOn(Game& game, platform::Random& random, const TerrainGrid& terrain,
                                 const std::string& name, std::string* why);

// Start-up after the window is open: the drawing state, images, then the battle as SetUpBattle sets it up.
// False, with `why`, when the game cannot start.
[[nodiscard]] bool StartGame(Game& game, platform::ImageStore& images, platform::DrawList& list,
                             platform::Random& random, const std::string& map_path, std::string* notice,
                             std::string* why);

// Scroll and Cursor from the pointer: the view follows the pointer across the battlefield, or, when the whole
// battlefield shows, stays put. A pointer on the status band lies on no tile.
void UpdateCamera(Game& game, platform::Input& input);
// The camera backwards, along one axis: the first window pixel whose view puts the Cursor on `tile`
// (a column, or a row when `vertical`); -1 when none does. For scripts that point at tiles.
int PointerForTile(int tile, bool vertical);
int PointerForTile(const BattleLook& look, int tile, bool vertical);
// A new Scroll of (x, y) clamped on both axes, so that the battlefield covers the whole view.
PointRef ClampedScroll(const BattleLook& look, std::int32_t x, std::int32_t y);

// The health of every unit of `team` on the battlefield, added up.
int SideHealth(const Game& game, int team);

inline bool CursorOnGrid(const Game& game) { return game.Cursor && OnGrid(game.Cursor->X, game.Cursor->Y); }
// The unit on the Cursor tile; none when the Cursor is off the battlefield.
UnitRef UnitAtCursor(const Game& game);

// A view for play that no one watches (headless games, replays): the battlefield's top-left corner at the
// window's, and the Cursor on no tile. PlayFrame leaves the view as it is.
void StillView(Game& game);

// The one place a frame takes its orders, from the player of the side on turn: on the computer's turn the
// general's next click (DirectGeneral), with the view following the unit it moves; otherwise the view from the
// pointer and the person's presses, which are read on the computer's turn too, so that they are spent without
// effect. Once a side has won, only the view: no orders.
// With `touch` (the player plays by touch), the view and the orders come from the fingers instead of the pointer,
// and the keys' orders as ever (touch_play.h).
TOrders TakeOrders(Game& game, platform::Input& input, const platform::TouchFrame* touch = nullptr);
// The view from the person: the pointer's (UpdateCamera), or the fingers' when `touch` is given.
void ViewFromPerson(Game& game, platform::Input& input, const platform::TouchFrame* touch);

// One frame of play on `orders`, from whatever player gave them, with the view as it stands: grass, the orders
// obeyed (while no side has won), the tile pass (water, then each unit stepped, counted and drawn, then the
// reach markers), the path preview, the sparks and the status line. A battle advances only here, so a game can
// be played again from its orders, frame by frame.
void PlayFrame(Game& game, const TOrders& orders, platform::DrawList& list, platform::Random& random);

// One frame as the program runs it, without presenting it: PlayFrame on the orders TakeOrders gives.
void RunFrame(Game& game, platform::Input& input, platform::DrawList& list, platform::Random& random,
              const platform::TouchFrame* touch = nullptr);

}  // namespace brindlemark
