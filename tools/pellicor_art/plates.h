// Raised plates and sunken recesses with lettering, the building blocks of the frames' buttons, badges and
// gauges, so every screen shares one look.
#pragma once

#include <string_view>

#include "canvas.h"
#include "lettering.h"

namespace pellicor_art {

struct PlateStyle {
  Colour face{70, 96, 112};
  Colour ink{236, 240, 236};
  Colour rim{10, 14, 20};
  float radius = 5;
};

// A raised plate filling the box (x0, y0)-(x1, y1) with `label` centred on it.
void raised_plate(Canvas& canvas, float x0, float y0, float x1, float y1, std::string_view label,
                  const TextStyle& text, const PlateStyle& style);

// A sunken recess of the given inner colour: a shadow along its upper edge and a lit lip along its lower one.
void sunken_recess(Canvas& canvas, const Shape& shape, Colour inside, Colour surround);

}  // namespace pellicor_art
