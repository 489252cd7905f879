// The hexagon of a cell, cut to the game's board layout (pellicor/layout.h) so that the cells of neighbouring
// columns meet edge to edge.
#pragma once

#include "pellicor/layout.h"
#include "shapes.h"

namespace pellicor_art {

// The flat-topped hexagon of a cell frame whose top-left corner is (x, y): its slanted sides fill the outer
// pixels by which a frame overlaps the next column's, so neighbouring columns meet edge to edge.
Shape cell_hexagon(float x, float y);

}  // namespace pellicor_art
