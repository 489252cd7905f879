// Quiet surface textures for the frames: a fixed pseudo-random grain and a faint embossed honeycomb, both
// pure functions of the position so every run paints the same bytes.
#pragma once

#include "canvas.h"

namespace pellicor_art {

// A value in [−1, 1] that looks random but depends only on (x, y) and the seed.
float grain(int x, int y, unsigned seed);

// Paints the whole canvas with `paint`, then adds grain of the given strength (in colour steps) and a
// honeycomb of hexagons `cell` pixels tall whose edges are lifted by `emboss` (0..1).
void paint_textured(Canvas& canvas, const Paint& paint, float grain_strength, float cell, float emboss);

}  // namespace pellicor_art
