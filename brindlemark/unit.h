// TUnit, one fighting piece: side, kind, health, tile and drawn position, reach, and the route it walks.
// Units live in the game's Units grid; the commands move them and make them strike, the tile pass animates
// and draws them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "brindlemark/point.h"
#include "brindlemark/reach.h"
#include "platform/draw_list.h"
#include "platform/image_store.h"
#include "platform/random.h"

namespace brindlemark {

struct Game;

inline constexpr int kUnitKinds = 3;
inline constexpr int kFullHealth = 100;
inline constexpr int kUnitRange = 4;
inline constexpr int kSparksPerHit = 50;
// A strike deals kBaseDamage plus a random real below kDamageSpread, times the kinds' multiplier.
inline constexpr double kBaseDamage = 30;
inline constexpr double kDamageSpread = 10;

// The damage multiplier of a strike by kind `attacker` on kind `target`: kind 0 beats kind 1, kind 1 beats
// kind 2, kind 2 beats kind 0. 1.5 against a kind the attacker beats, 0.5 against one that beats it, else 1.
double KindMultiplier(int attacker, int target);

struct TUnit : std::enable_shared_from_this<TUnit> {
  std::int32_t Team = 0;  // 0 Blue, 1 Red
  std::int32_t Char = 0;  // kind 0..2: its picture and its place in the damage cycle
  std::int32_t Health = kFullHealth;
  PointRef Pos;   // tile
  PointRef SPos;  // top-left corner in battlefield pixels; 32 × Pos at rest
  std::int32_t Range = kUnitRange;
  PathGrid Paths{};
  NodeRef Path;  // the route not yet begun, from the destination back toward the unit
  NodeRef Node;  // the route node being walked to
  float Moved = 0;
  float Attacked = 0;

  // Loads UnitImage, then the node pictures. Stops at the first picture that fails, which `why` names.
  static int Load(Game& game, platform::ImageStore& images, std::string* why);
  // A unit at rest on (x, y) with full health; the caller enters it in Units.
  static std::shared_ptr<TUnit> Create(std::int32_t team, std::int32_t kind, std::int32_t x, std::int32_t y);

  // Moves to a tile of Paths: Units follows at once, the walk is animated by Update.
  int Move(Game& game, std::int32_t x, std::int32_t y);
  // Strikes `target`: random damage by the kinds, sparks over it; the caller removes a fallen target.
  int Attack(Game& game, platform::Random& random, TUnit& target);
  // One frame of the walk: 4 pixels per axis toward the current route node.
  int Update();
  // Draws the unit and its health label; (x, y) is the battlefield's top-left corner on the screen.
  int Render(const Game& game, platform::DrawList& list, int x, int y) const;
};

using UnitRef = std::shared_ptr<TUnit>;

// Whether the unit is on its way: it has a route not yet begun, or a route node it is walking to.
bool Walking(const TUnit& unit);

}  // namespace brindlemark
