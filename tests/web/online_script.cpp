// online_script SEED MAP_PATH: prints, as one JSON object, the battle a host opens with --seed SEED on that map and
// the two scripted sides play to Blue's victory (tests/brindlemark/scripted_side.h), for the browser tests that
// drive two pages (or a page and a desktop game) through the relay: every step's side and orders, and what the
// tests read of the picture: a tile's size, the battlefield's, and the sides' bright colours in the status band.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "brindlemark/draw.h"
#include "brindlemark/game.h"
#include "brindlemark/map_files.h"
#include "scripted_side.h"

namespace {

namespace bm = brindlemark;

std::string Colour(const platform::Rgb& c) {
  return "[" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "]";
}

std::string Step(const bm::test::ScriptedStep& step) {
  const bm::TOrders& o = step.orders;
  return "{\"side\":" + std::to_string(step.side) + ",\"end\":" + (o.EndTurn ? "true" : "false") +
         ",\"select\":" + (o.Select ? "true" : "false") + ",\"strike\":" + (o.Strike ? "true" : "false") +
         ",\"x\":" + std::to_string(o.X) + ",\"y\":" + std::to_string(o.Y) + "}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: online_script SEED MAP_PATH\n", stderr);
    return 2;
  }
  const std::string path = argv[2];
  const std::string name = path.substr(path.find_last_of('/') + 1);
  const auto steps = bm::test::ScriptBattle(bm::test::HostsOpening(std::strtoull(argv[1], nullptr, 10), path, name));
  std::string json = "{\"tile\":" + std::to_string(bm::kTileSize) + ",\"field\":[" + std::to_string(bm::kFieldWidth) +
                     "," + std::to_string(bm::kFieldHeight) + "],\"bright\":[" + Colour(bm::kSideBright[0]) + "," +
                     Colour(bm::kSideBright[1]) + "],\"steps\":[";
  for (std::size_t i = 0; i < steps.size(); ++i) json += (i ? "," : "") + Step(steps[i]);
  std::printf("%s]}\n", json.c_str());
  return steps.empty() ? 1 : 0;
}
