// game_facts: prints, as one JSON object, what the browser tests must know of both games' pictures, from the
// games' own code, so that no test keeps a copy: for brindlemark the picture's and a tile's size, the view each
// pointer position gives (on each axis), the first pointer position for each tile, the sides' colours, where
// the status line is written, the start screen's Start and the picture of its battles on the whole battlefield,
// and for those battles by touch the colours of the health on the sides' tags and of the band's side names, the
// touch plates and the question's plates; for pellicor the picture's size, where the question is written, the
// title's corners, the palette's buttons and the page's plates for the question.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "brindlemark/draw.h"
#include "brindlemark/game.h"
#include "brindlemark/grid.h"
#include "brindlemark/start_screen.h"
#include "brindlemark/team_colours.h"
#include "brindlemark/session.h"
#include "brindlemark/touch_play.h"
#include "pellicor/game.h"
#include "pellicor/layout.h"
#include "pellicor/touch.h"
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

bm::BattleLook WholeLook() {
  bm::BattleLook whole;
  whole.WholeField = whole.StatusBand = true;
  return whole;
}

// A start screen's battle on the whole battlefield: its picture's size and the top of its status band.
std::string WholeBattle() {
  const bm::BattleLook whole = WholeLook();
  return List({bm::PictureWidth(whole), bm::PictureHeight(whole), bm::ViewHeight(whole)});
}

// A whole-field battle by touch: where its End turn and Menu plates are, and the question's Yes and No, their middles.
std::string TouchPlaces() {
  const auto middle = [](bm::PlateBox box) { return List({static_cast<int>(box.x + box.w / 2), static_cast<int>(box.y + box.h / 2)}); };
  const auto plate = [](bm::PlatePlace place) {
    return List({static_cast<int>(place.x) + bm::kPlateWidth / 2, static_cast<int>(place.y) + bm::kPlateHeight / 2});
  };
  return "{\"endTurn\":" + middle(bm::TouchPlateBox(WholeLook(), bm::TouchPlate::EndTurn)) +
         ",\"menu\":" + middle(bm::TouchPlateBox(WholeLook(), bm::TouchPlate::Menu)) +
         ",\"yes\":" + plate(bm::QuestionPlate(WholeLook(), 0)) + ",\"no\":" + plate(bm::QuestionPlate(WholeLook(), 1)) +
         ",\"tagText\":[" + Colour(bm::kSideTagText[0]) + "," + Colour(bm::kSideTagText[1]) + "]" +
         ",\"bright\":[" + Colour(bm::kSideBright[0]) + "," + Colour(bm::kSideBright[1]) + "]}";
}

std::string Brindlemark() {
  return "{\"picture\":" + List({bm::kWindowWidth, bm::kWindowHeight}) + ",\"tile\":" + std::to_string(bm::kTileSize) +
         ",\"scrollX\":" + List(Scrolls(false)) + ",\"scrollY\":" + List(Scrolls(true)) +
         ",\"pointerForColumn\":" + List(PointersForTiles(bm::kColumns, false)) +
         ",\"pointerForRow\":" + List(PointersForTiles(bm::kRows, true)) + ",\"blue\":" + Colour(bm::kBlueColour) +
         ",\"red\":" + Colour(bm::kRedColour) +
         ",\"status\":" + List({static_cast<int>(bm::kStatusX), static_cast<int>(bm::kStatusY)}) +
         ",\"start\":" + StartPlate() + ",\"wholeBattle\":" + WholeBattle() + ",\"touch\":" + TouchPlaces() + "}";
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
         ",\"twoPersonCorner\":" +
         List({(pc::kTwoPersonZoneLeft + pc::kScreenWidth) / 2, (pc::kBottomZoneTop + pc::kScreenHeight) / 2}) +
         ",\"palette\":" + PaletteCentres() + ",\"yes\":" + List({pc::kYesPlate.x + pc::kYesPlate.w / 2, pc::kYesPlate.y + pc::kYesPlate.h / 2}) +
         ",\"no\":" + List({pc::kNoPlate.x + pc::kNoPlate.w / 2, pc::kNoPlate.y + pc::kNoPlate.h / 2}) + "}";
}

}  // namespace

int main() {
  std::printf("{\"brindlemark\":%s,\"pellicor\":%s}\n", Brindlemark().c_str(), Pellicor().c_str());
  return 0;
}
