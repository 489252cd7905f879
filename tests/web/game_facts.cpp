// game_facts: prints, as one JSON object, what the browser tests must know of both games' pictures, from the
// games' own code, so that no test keeps a copy: for brindlemark the picture's and a tile's size, the view each
// pointer position gives (on each axis), the first pointer position for each tile, the sides' colours, where
// the status line is written, the start screen's Start and the picture of its battles on the whole battlefield; for pellicor the picture's size, where the question is written, the title's corner
// that plays the computer and the palette's buttons.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "brindlemark/draw.h"
#include "brindlemark/game.h"
#include "brindlemark/grid.h"
#include "brindlemark/start_screen.h"
#include "brindlemark/team_colours.h"
#include "pellicor/game.h"
#include "pellicor/layout.h"
#include "platform/colour.h"
#include "platform/font.h"
#include "platform/input.h"

namespace {

namespace bm = brindlemark;
namespace pc = pellicor;

std::string List(const std::vector<int>& values) {
  std::string text = "[";
  for (const int v : values) text += (text.size() > 1 ? "," : "") + std::to_string(v);
  return text + "]";
}

std::string Colour(const platform::Rgb& c) { return List({c.r, c.g, c.b}); }

// The view's offset for each pointer position along one axis, the pointer held at 0 on the other.
std::vector<int> Scrolls(bool vertical) {
  std::vector<int> scrolls;
  const int window = vertical ? bm::kWindowHeight : bm::kWindowWidth;
  for (int p = 0; p < window; ++p) {
    bm::Game game;
    platform::Input input;
    input.pointer_moved(vertical ? 0 : p, vertical ? p : 0);
    bm::UpdateCamera(game, input);
    scrolls.push_back(vertical ? game.Scroll->Y : game.Scroll->X);
  }
  return scrolls;
}

std::vector<int> PointersForTiles(int tiles, bool vertical) {
  std::vector<int> pointers;
  for (int tile = 0; tile < tiles; ++tile) pointers.push_back(bm::PointerForTile(tile, vertical));
  return pointers;
}

// The start screen's Start plate, its middle.
std::string StartPlate() {
  const bm::StartItem start = bm::StartItems(bm::StartScreen{}).back();
  return List({static_cast<int>(start.x + start.w / 2), static_cast<int>(start.y + start.h / 2)});
}

// A start screen's battle on the whole battlefield: its picture's size and the top of its status band.
std::string WholeBattle() {
  bm::BattleLook whole;
  whole.WholeField = whole.StatusBand = true;
  return List({bm::PictureWidth(whole), bm::PictureHeight(whole), bm::ViewHeight(whole)});
}

std::string Brindlemark() {
  return "{\"picture\":" + List({bm::kWindowWidth, bm::kWindowHeight}) + ",\"tile\":" + std::to_string(bm::kTileSize) +
         ",\"scrollX\":" + List(Scrolls(false)) + ",\"scrollY\":" + List(Scrolls(true)) +
         ",\"pointerForColumn\":" + List(PointersForTiles(bm::kColumns, false)) +
         ",\"pointerForRow\":" + List(PointersForTiles(bm::kRows, true)) + ",\"blue\":" + Colour(bm::kBlueColour) +
         ",\"red\":" + Colour(bm::kRedColour) +
         ",\"status\":" + List({static_cast<int>(bm::kStatusX), static_cast<int>(bm::kStatusY)}) +
         ",\"start\":" + StartPlate() + ",\"wholeBattle\":" + WholeBattle() + "}";
}

// The palette's buttons: each colour's centre.
std::string PaletteCentres() {
  std::string text = "[";
  for (int colour = 1; colour <= pc::kColours; ++colour)
    text +=
        (colour > 1 ? "," : "") + List({pc::ButtonX(colour) + pc::kCellWidth / 2, pc::kPaletteY + pc::kCellHeight / 2});
  return text + "]";
}

std::string Pellicor() {
  const int question_width = static_cast<int>(std::strlen(pc::kQuestion)) * platform::kGlyphWidth;
  return "{\"picture\":" + List({pc::kScreenWidth, pc::kScreenHeight}) +
         ",\"question\":" + List({pc::kQuestionX, pc::kQuestionY, question_width, platform::kGlyphHeight}) +
         ",\"computerCorner\":" + List({pc::kComputerZoneRight / 2, (pc::kBottomZoneTop + pc::kScreenHeight) / 2}) +
         ",\"palette\":" + PaletteCentres() + "}";
}

}  // namespace

int main() {
  std::printf("{\"brindlemark\":%s,\"pellicor\":%s}\n", Brindlemark().c_str(), Pellicor().c_str());
  return 0;
}
