// Where mapmaker finds the game's maps, to list them, show one by name and install the player's own: the
// shipped folder where an install puts it beside this program, and the player's own folder, as the game finds it.
#pragma once

#include "brindlemark/map_files.h"

namespace mapmaker {

// The game's maps folder is GAME_MAPS_FROM_MAPMAKER from this program's folder (bin/ to
// lib/games/brindlemark/maps/; the build folder has a link in that place to the game's build), by its real
// name; the player's own comes from the environment as the game reads it.
brindlemark::MapFolders GameMapFolders();

}  // namespace mapmaker
