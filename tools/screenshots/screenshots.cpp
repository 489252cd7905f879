// screenshots: draws one moment of each game with the games' own code and renderer, and saves it as a PNG:
// brindlemark.png (a battle on the river, a unit's reach under the pointer, sparks where a strike landed) and
// pellicor.png (a game against the computer, some moves in). Fixed seeds, so the pictures come out the same.
// Usage: screenshots OUTPUT_FOLDER   (needs a display; Xvfb serves)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "brindlemark/game.h"
#include "pellicor/board.h"
#include "pellicor/computer.h"
#include "pellicor/game.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/game_window.h"
#include "platform/graphics_probe.h"
#include "platform/random.h"
#include "png_writer.h"
#include "support/measure.h"

namespace {

namespace bm = brindlemark;

constexpr const char* kProgram = "screenshots";

// Runs `frames` frames of `step` in the game's window, then saves what the last one drew.
void Shoot(const std::string& caption, platform::GameWindow& window, int frames, const std::function<void()>& step,
           const std::string& path) {
  for (int i = 0; i < frames; ++i) {
    window.list.begin_frame();
    step();
  }
  platform::GraphicsProbe probe(window.graphics);
  if (std::string why; !probe.render(window.list, window.images, &why)) platform::stop(kProgram, why);
  const std::vector<std::uint8_t> rgba = probe.read_pixels();
  std::vector<std::uint8_t> rgb;
  for (std::size_t i = 0; i < rgba.size(); ++i)
    if (i % 4 != 3) rgb.push_back(rgba[i]);
  if (std::string why;
      !pngwrite::save(path, pngwrite::encode_rgb(window.graphics.width(), window.graphics.height(), rgb), &why))
    platform::stop(kProgram, why);
  std::printf("%s: %s\n", caption.c_str(), path.c_str());
}

void Brindlemark(const std::string& out) {
  platform::GameWindow window(bm::kWindowWidth, bm::kWindowHeight);
  std::string why;
  if (!platform::enter_folder(BRINDLEMARK_DATA_DIR, &why) ||
      !window.open({.program = kProgram, .caption = bm::kCaption, .rate = bm::kFrameRate, .events = false}, &why))
    platform::stop(kProgram, why);
  platform::SeededRandom random(1215);
  bm::Game game;
  if (!bm::StartGame(game, window.images, window.list, random, "maps/river.map", nullptr, &why))
    platform::stop(kProgram, why);
  // The pointer rests on the Blue unit nearest the middle of the battlefield, which shows where it can walk; the
  // Red unit nearest to it has just been struck by another Blue unit.
  const auto nearest = [&](int team, int column, int row, const bm::UnitRef& other_than) {
    bm::UnitRef best;
    int best_distance = 1 << 30;
    for (const auto& tiles : game.Units)
      for (const bm::UnitRef& unit : tiles) {
        if (!unit || unit->Team != team || unit == other_than) continue;
        const int d = std::abs(unit->Pos->X - column) + std::abs(unit->Pos->Y - row);
        if (d < best_distance) best_distance = d, best = unit;
      }
    return best;
  };
  const bm::UnitRef shown = nearest(bm::kBlue, bm::kColumns / 2, bm::kRows / 2, nullptr);
  if (!shown) platform::stop(kProgram, "no unit to show");
  const bm::UnitRef struck = nearest(bm::kRed, shown->Pos->X, shown->Pos->Y, nullptr);
  const bm::UnitRef striker = nearest(bm::kBlue, struck->Pos->X, struck->Pos->Y, shown);
  if (!struck || !striker) platform::stop(kProgram, "no units to show");
  striker->Attack(game, random, *struck);
  window.input.pointer_moved(bm::PointerForTile(shown->Pos->X, false), bm::PointerForTile(shown->Pos->Y, true));
  Shoot(
      "brindlemark", window, 8, [&] { bm::RunFrame(game, window.input, window.list, random); },
      out + "/brindlemark.png");
}

void Pellicor(const std::string& out) {
  platform::GameWindow window(pellicor::kScreenWidth, pellicor::kScreenHeight);
  std::string why;
  if (!platform::enter_folder(PELLICOR_DATA_DIR, &why) ||
      !window.open({.program = kProgram, .caption = pellicor::kCaption, .rate = pellicor::kWindowRate, .events = false},
                   &why))
    platform::stop(kProgram, why);
  platform::SeededRandom random(1215);
  pellicor::Game game;
  if (!pellicor::LoadImages(game, window.images, &why)) platform::stop(kProgram, why);
  pellicor::NewBoard(game, random);
  game.Screen = pellicor::kComputerGame;
  for (int move = 0; move < 10; ++move) {
    const int player = move % 2 == 0 ? 1 : 2;
    const int colour = pellicor::GreedyMove(game, player);
    if (pellicor::IsAllowed(game, colour)) pellicor::Capture(game, player, colour);
  }
  game.Player = 1;
  window.input.pointer_moved(300, 24);  // over the palette, about to pick a colour
  Shoot(
      "pellicor", window, 2, [&] { pellicor::RunFrame(game, window.input, window.list, random); },
      out + "/pellicor.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: screenshots OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string out = std::filesystem::absolute(argv[1]).string();
  Brindlemark(out);
  Pellicor(out);
  return 0;
}
