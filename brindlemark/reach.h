// The reach search: for every unit, the tiles it can walk to in one move and the route to each, as a tree of
// shared TNode objects rooted at the unit's tile. Nodes also draw themselves as reach markers and routes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "brindlemark/grid.h"
#include "brindlemark/point.h"
#include "platform/draw_list.h"
#include "platform/image_store.h"

namespace brindlemark {

struct Game;

struct TNode {
  PointRef Pos;                   // the node's tile
  std::shared_ptr<TNode> Parent;  // one step closer to the unit; null for the unit's own tile
  std::int32_t Anim = 0;          // phase of the reflection drift, -64..-1 once drawn

  static std::shared_ptr<TNode> Create(std::shared_ptr<TNode> parent, std::int32_t x, std::int32_t y);
  // Loads ReflectionImage, then SelectionImage, as kPictures gives them. Stops at the first picture that fails,
  // which `why` names.
  static int Load(Game& game, platform::ImageStore& images, std::string* why);

  // Draws this tile's marker in the current colour; with `path`, the whole route back to the unit and its
  // drifting reflections. (x, y) is the battlefield's top-left corner on the screen. Leaves the alpha at 1.
  int Render(const Game& game, platform::DrawList& list, bool path, int x, int y);
};

using NodeRef = std::shared_ptr<TNode>;
using PathGrid = TileGrid<NodeRef>;

// Gives every unit on the battlefield a new Paths grid from the current Terrain and Units.
void CalcPaths(Game& game);

}  // namespace brindlemark
