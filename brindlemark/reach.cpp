// The reach search and the drawing of reach markers and routes; see reach.h.
#include "brindlemark/reach.h"

#include <vector>

#include "brindlemark/game.h"
#include "brindlemark/terrain.h"

namespace brindlemark {

namespace {

// Finds the tiles each unit can walk to with a breadth-first search, and draws the markers and
// routes that follow from it. CalcPaths runs the search for every unit on the battlefield, filling
// its Paths grid with nodes linked back towards the unit. Render follows the same Parent links to
// draw a route.
constexpr float kMarkerAlpha = 0.5f;
constexpr float kReflectionAlpha = 0.2f;
constexpr int kDriftPeriod = 64;
constexpr int kReflectionInset = 2;
constexpr int kReflectionSize = kTileSize - 2 * kReflectionInset;

void SearchReach(const Game& game, TUnit& unit) {
  // The root is not stored in Paths; it lives on through the Parent links of the nodes around it.
  std::vector<NodeRef> frontier{TNode::Create(nullptr, unit.Pos->X, unit.Pos->Y)};
  std::vector<NodeRef> next;
  unit.Paths = PathGrid{};
  for (int step = 0; step < unit.Range; ++step) {
    for (const NodeRef& node : frontier) {
      // Among the neighbours of one node, the first found becomes the parent.
      for (const auto [dx, dy] : kNeighbourSteps) {
        const int x = node->Pos->X + dx;
        const int y = node->Pos->Y + dy;
        // A tile already filled was reached in as few steps or fewer, so the first route stands.
        // With Range 2, the first pass fills free neighbours and the second fills theirs.
        if (IsFree(game, x, y) && !unit.Paths[x][y]) {
          unit.Paths[x][y] = TNode::Create(node, x, y);
          next.push_back(unit.Paths[x][y]);
        }
      }
    }
    frontier = next;
    next.clear();
  }
}

}  // namespace

NodeRef TNode::Create(NodeRef parent, std::int32_t x, std::int32_t y) {
  auto node = std::make_shared<TNode>();
  node->Parent = std::move(parent);
  node->Pos = TPoint::Create(x, y);
  return node;
}

int TNode::Load(Game& game, platform::ImageStore& images, std::string* why) {
  // Stops at the first picture that fails, which `why` names; start-up checks the fields.
  static_cast<void>(LoadPictures(game, images, {kReflectionPicture, kSelectionPicture}, why));
  return 0;
}

int TNode::Render(const Game& game, platform::DrawList& list, bool path, int x, int y) {
  const int px = x + kTileSize * Pos->X;
  const int py = y + kTileSize * Pos->Y;
  list.set_alpha(kMarkerAlpha);
  list.draw_image(game.Pictures.SelectionImage, 0, static_cast<float>(px), static_cast<float>(py));
  if (path) {
    // Recursing before the colour turns white lets every marker back to the unit keep the caller's
    // colour. The parent's call ends with alpha 1, so the alpha is set after it.
    if (Parent) Parent->Render(game, list, path, x, y);
    list.set_alpha(kReflectionAlpha);
    list.set_colour(255, 255, 255);
    ++Anim;
    // The first draw gives 1 - 64 = -63; later -1 steps to 0 and wraps to -64.
    if (Anim >= 0) Anim -= kDriftPeriod;
    list.set_clip(static_cast<float>(px + kReflectionInset), static_cast<float>(py + kReflectionInset), kReflectionSize,
                  kReflectionSize);
    list.tile_image(game.Pictures.ReflectionImage, 0, static_cast<float>(px + Anim), static_cast<float>(py + Anim));
    list.set_clip(0, 0, static_cast<float>(list.screen_width()), static_cast<float>(list.screen_height()));
  }
  list.set_alpha(1);
  return 0;
}

void CalcPaths(Game& game) {
  for (int x = 0; x < kColumns; ++x)
    for (int y = 0; y < kRows; ++y)
      if (game.Units[x][y]) SearchReach(game, *game.Units[x][y]);
}

}  // namespace brindlemark
