// The colour-territory program's command line; see options.h.
#include "pellicor/options.h"

#include <filesystem>

#include "pellicor/layout.h"

namespace pellicor {

namespace {

constexpr const char* kUsage = "usage: pellicor [--scale N|auto]";

std::string Help() {
  return "A colour-territory game for two on a board of 242 hexagonal cells, for two people or against the\n"
         "computer.\n"
         "\n"
         "  --scale N      show the window N times larger, N from 1 to 8; auto: as large as fits the screen\n"
         "                (a full screen always fills the screen)\n"
         "  --help         show this help and exit\n"
         "  --version      show the version and exit\n"
         "\n"
         "Controls:\n"
         "  Y or N         at the start: full screen (Y) or a window (N)\n"
         "  left click     on the title: bottom left plays the computer, bottom right two people\n"
         "                 in a game: a colour of the palette at the top makes your move;\n"
         "                 bottom left deals a new board, bottom right returns to the title\n"
         "  Escape         quit (the window's close box does not)\n"
         "\n"
         "Pictures are read from " +
         (std::filesystem::current_path() / kPictureFolder).string() + "\n";
}

}  // namespace

platform::CommandLine ReadOptions(const std::vector<std::string>& arguments) {
  return platform::read_command_line(arguments, platform::ProgramText{"pellicor", GAME_VERSION, kUsage, Help, {}});
}

}  // namespace pellicor
