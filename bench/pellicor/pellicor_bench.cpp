// Times the colour-territory game and prints the figures: ComputerMove on fresh and late-game boards, each
// level's answer on positions from self-play against the 50 ms a move may take, Capture, and the board screen
// drawn uncapped (render + swap per frame, draw calls, and the game's own share of the frame: its logic and the
// recording of its draw list). Without a display the frame part is skipped with the reason, and the logic
// figures are still printed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pellicor/board.h"
#include "pellicor/computer.h"
#include "pellicor/game.h"
#include "pellicor/layout.h"
#include "pellicor/lookahead.h"
#include "platform/clock.h"
#include "platform/draw_list.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/graphics_probe.h"
#include "platform/image_store.h"
#include "platform/input.h"
#include "platform/random.h"
#include "support/measure.h"
#include "support/plain_pictures.h"
#include "tools/pellicor_selfplay/selfplay.h"

namespace {

// A benchmark whose pictures the graphics card refused measures nothing: say so and stop.
constexpr const char* kProgram = "pellicor_bench";

using Clock = std::chrono::steady_clock;
using pellicor::Game;

constexpr int kBoards = 40;
constexpr int kCallsPerBoard = 100;
constexpr int kWarmFrames = 60;
constexpr int kFrames = 600;
constexpr double kComputerTargetMicros = 50;
// The levels' answers: positions from this many self-play boards (two games each), and the most a move may take
// at the 99th percentile.
constexpr int kLevelBoards = 30;
constexpr std::uint64_t kLevelFirstSeed = 4000;
constexpr double kLevelTargetMillis = 50;

using support::Median;
using support::Micros;

// Times `run` once per call, with `prepare` untimed before each.
void Sample(std::vector<double>& samples, int calls, const std::function<void()>& prepare,
            const std::function<void()>& run) {
  for (int i = 0; i < calls; ++i) {
    prepare();
    const auto start = Clock::now();
    run();
    samples.push_back(Micros(Clock::now() - start));
  }
}

void Deal(Game& game, platform::Random& random) {
  pellicor::NewBoard(game, random);
  game.Screen = pellicor::kComputerGame;
  game.Player = 2;
}

// Both players move greedily in turn until one is close to winning: the computer's late-game position.
void PlayToLateGame(Game& game) {
  for (int player = 1;; player = 3 - player) {
    pellicor::CountCells(game);
    if (std::max(game.Cells1, game.Cells2) >= 100) break;
    const int colour = pellicor::GreedyMove(game, player);
    if (!pellicor::IsAllowed(game, colour)) break;
    pellicor::Capture(game, player, colour);
  }
  game.Screen = pellicor::kComputerGame;
  game.Player = 2;
}

struct LogicFigures {
  double computer_fresh = 0;
  double computer_late = 0;
  double capture_fresh = 0;
  double capture_chain = 0;
  double computer_chain = 0;
  int late_cells1 = 0;
  int late_cells2 = 0;
};

LogicFigures TimeLogic() {
  LogicFigures figures;
  platform::SeededRandom random(20240601);
  std::vector<double> fresh, late, capture, chain;
  for (int board = 0; board < kBoards; ++board) {
    Game game;
    Deal(game, random);
    Sample(
        fresh, kCallsPerBoard, [] {}, [&] { pellicor::ComputerMove(game); });

    const Game real = game;
    const int colour = pellicor::ComputerMove(game);
    const auto restore = [&] {
      game.CellOwner = real.CellOwner;
      game.CellColour = real.CellColour;
    };
    Sample(capture, kCallsPerBoard, restore, [&] { pellicor::Capture(game, 2, colour); });

    game = real;
    PlayToLateGame(game);
    pellicor::CountCells(game);
    figures.late_cells1 += game.Cells1;
    figures.late_cells2 += game.Cells2;
    Sample(
        late, kCallsPerBoard, [] {}, [&] { pellicor::ComputerMove(game); });
  }
  figures.late_cells1 /= kBoards;
  figures.late_cells2 /= kBoards;

  // The slowest capture for the sweeps: a chain of 119 cells winding up and down through every even column,
  // met at the end that runs against both sweeps.
  Game winding;
  Deal(winding, random);
  for (auto& column : winding.CellColour)
    std::replace_if(
        column.begin(), column.end(), [](int c) { return c > 0; }, 1);
  for (int column = 2; column <= 20; column += 2) {
    for (int row = 1; row <= 11; ++row) winding.CellColour[column][row] = 3;
    if (column < 20) winding.CellColour[column + 1][(column / 2) % 2 == 1 ? 12 : 1] = 3;
  }
  winding.CellColour[pellicor::kHome1.column][pellicor::kHome1.row] = 4;
  winding.CellColour[pellicor::kHome2.column][pellicor::kHome2.row] = 2;
  const Game start = winding;
  const auto rewind = [&] {
    winding.CellOwner = start.CellOwner;
    winding.CellColour = start.CellColour;
  };
  Sample(chain, kBoards * kCallsPerBoard, rewind, [&] { pellicor::Capture(winding, 2, 3); });

  std::vector<double> chain_move;
  Sample(chain_move, kBoards * kCallsPerBoard, rewind, [&] { pellicor::ComputerMove(winding); });

  figures.computer_chain = Median(chain_move);
  figures.computer_fresh = Median(fresh);
  figures.computer_late = Median(late);
  figures.capture_fresh = Median(capture);
  figures.capture_chain = Median(chain);
  return figures;
}

// Positions as the levels meet them: every position of games between level 3 and a player who takes the most
// cells each move, with the player to move; a board's first position is its fresh deal.
struct Turn {
  Game game;
  int player;
};

void CollectTurns(std::vector<Turn>& fresh, std::vector<Turn>& later) {
  namespace sp = pellicor_selfplay;
  for (int board = 0; board < kLevelBoards; ++board) {
    for (const int first : {1, 2}) {
      bool first_move = true;
      sp::Play({kLevelFirstSeed + static_cast<std::uint64_t>(board), first}, sp::PersonLike(), sp::Level(3),
               [&](const Game& game, int player) {
                 (first_move ? fresh : later).push_back({game, player});
                 first_move = false;
               });
    }
  }
}

// Each position timed once, after one untimed answer on the first position to warm the caches.
std::vector<double> TimeLevel(int level, const std::vector<Turn>& turns) {
  std::vector<double> millis;
  pellicor::LevelMove(turns.front().game, turns.front().player, level);
  for (const Turn& turn : turns) {
    const auto start = Clock::now();
    pellicor::LevelMove(turn.game, turn.player, level);
    millis.push_back(Micros(Clock::now() - start) / 1000);
  }
  return millis;
}

void TimeLevels() {
  std::vector<Turn> fresh, later;
  CollectTurns(fresh, later);
  std::printf("Each level's answer, ms, over %zu fresh deals and %zu later positions from self-play:\n", fresh.size(),
              later.size());
  std::printf("  level   fresh median    fresh p99   later median    later p99    all p99   under %.0f ms at p99\n",
              kLevelTargetMillis);
  for (int level = 1; level <= pellicor::kLevels; ++level) {
    const std::vector<double> at_start = TimeLevel(level, fresh);
    const std::vector<double> afterwards = TimeLevel(level, later);
    std::vector<double> all = at_start;
    all.insert(all.end(), afterwards.begin(), afterwards.end());
    const double p99 = support::Percentile(all, 0.99);
    std::printf("  %5d %14.3f %12.3f %14.3f %12.3f %10.3f   %s\n", level, Median(at_start),
                support::Percentile(at_start, 0.99), Median(afterwards),
                support::Percentile(afterwards, 0.99), p99, p99 < kLevelTargetMillis ? "met" : "MISSED");
  }
}

std::vector<platform::Pixels> Frames(int count, int width, int height) {
  return support::PlainFrames(count, width, height, platform::Rgb{200, 200, 200});
}

// The real pictures when they can be read from the pictures folder in `folder`, as the game reads them, else
// plain ones of the sizes in the picture table. Returns which.
std::string LoadPictures(Game& game, platform::ImageStore& images, const std::string& folder) {
  std::error_code failed;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder, failed);
  if (!failed) {
    const bool loaded = pellicor::LoadImages(game, images, nullptr);
    std::filesystem::current_path(previous, failed);
    if (loaded) return "the game's pictures from " + folder + "/" + pellicor::kPictureFolder;
  }
  for (const pellicor::PictureFile& picture : pellicor::kPictures) {
    game.*picture.image = images.add(Frames(picture.frames, picture.frame_width, picture.frame_height), true);
  }
  return "hand-made pictures of the right sizes (no readable " + std::string(pellicor::kPictureFolder) + "/ in " +
         folder + ")";
}

void TimeFrames(const std::string& folder) {
  platform::SteadyClock clock;
  platform::Graphics graphics(clock);
  graphics.set_caption("pellicor benchmark");
  if (std::string why;
      !graphics.open_window(pellicor::kScreenWidth, pellicor::kScreenHeight, pellicor::kWindowRate, {}, &why)) {
    std::printf("board screen frame: skipped, %s\n", why.c_str());
    return;
  }
  platform::Input window_events;  // keeps the window answering; the game reads its own, quiet input
  graphics.attach_input(window_events);
  platform::GraphicsProbe probe(graphics);

  platform::ImageStore images;
  Game game;
  const std::string pictures = LoadPictures(game, images, folder);
  platform::DrawList list(images, pellicor::kScreenWidth, pellicor::kScreenHeight);
  platform::Input input;
  input.pointer_moved(320, 240);
  platform::SeededRandom random(7);
  Deal(game, random);
  PlayToLateGame(game);
  game.Screen = pellicor::kTwoPersonGame;
  game.Player = 1;

  std::vector<double> render_ms, game_us;
  int draw_calls = 0;
  for (int frame = 0; frame < kWarmFrames + kFrames; ++frame) {
    window_events.close_requested();
    list.begin_frame();
    const auto start = Clock::now();
    pellicor::RunFrame(game, input, list, random);
    const auto recorded = Clock::now();
    if (std::string why; !probe.render(list, images, &why)) platform::stop(kProgram, why);
    probe.swap();
    const auto shown = Clock::now();
    if (frame < kWarmFrames) continue;
    game_us.push_back(Micros(recorded - start));
    render_ms.push_back(Micros(shown - recorded) / 1000);
    draw_calls = probe.draw_calls();
  }
  std::printf("board screen frame (%s, %zu commands):\n", pictures.c_str(), list.commands().size());
  std::printf("  render + swap, uncapped:          %8.3f ms median over %d frames\n", Median(render_ms), kFrames);
  std::printf("  draw calls per frame:             %8d\n", draw_calls);
  std::printf("  game's share (logic + recording): %8.2f us median\n", Median(game_us));
}

}  // namespace

int main(int argc, char** argv) {
  std::string why;
  if (!platform::enter_program_folder(&why)) {
    std::fprintf(stderr, "pellicor_bench: %s\n", why.c_str());
    return 1;
  }
  // The game's own build folder, which holds its gfx/, lies two levels up beside the benchmarks.
  const std::string folder = argc > 1 ? argv[1] : "../../pellicor";
#ifdef NDEBUG
  std::printf("pellicor benchmark (optimised build)\n");
#else
  std::printf("pellicor benchmark (DEBUG build: figures are not representative)\n");
#endif
  const LogicFigures f = TimeLogic();
  std::printf("ComputerMove, fresh board:          %8.2f us median over %d boards x %d calls\n", f.computer_fresh,
              kBoards, kCallsPerBoard);
  std::printf("ComputerMove, late-game board:      %8.2f us median (on average %d and %d cells owned)\n",
              f.computer_late, f.late_cells1, f.late_cells2);
  std::printf("ComputerMove, winding-chain board:  %8.2f us median (its slowest capture among the trials)\n",
              f.computer_chain);
  const double slowest = std::max({f.computer_fresh, f.computer_late, f.computer_chain});
  const bool met = slowest < kComputerTargetMicros;
  std::printf("  target under %.0f us: %s\n", kComputerTargetMicros, met ? "met" : "MISSED");
  std::printf("Capture, the computer's move on a fresh board: %8.2f us median\n", f.capture_fresh);
  std::printf("Capture, a winding chain of 119 cells:        %8.2f us median\n", f.capture_chain);
  TimeLevels();
  TimeFrames(folder);
  return 0;
}
