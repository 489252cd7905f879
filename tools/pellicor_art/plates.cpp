// See plates.h.
#include "plates.h"

namespace pellicor_art {

// Builds the relief of plates and recesses by painting slightly offset shapes over one another, so
// the order of the fills decides which edges stay visible.
void raised_plate(Canvas& canvas, float x0, float y0, float x1, float y1, std::string_view label,
                  const TextStyle& text, const PlateStyle& style) {
  canvas.fill(rounded_rect(x0, y0, x1, y1, style.radius), style.rim);
  canvas.fill(rounded_rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, style.radius - 1), darker(style.face, 0.35f));
  // Ending one pixel higher than the dark layer leaves a dark line at the bottom. For y from 10 to
  // 30, dark covers 11 to 29 and light 11 to 28; the face then starts at 12, leaving a light line
  // on top.
  canvas.fill(rounded_rect(x0 + 1, y0 + 1, x1 - 1, y1 - 2, style.radius - 1), lighter(style.face, 0.35f));
  canvas.fill(rounded_rect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, style.radius - 1.5f),
              vertical(lighter(style.face, 0.1f), y0, darker(style.face, 0.12f), y1));
  // The half pixel balances the shadow one pixel below: between 10 and 30, capitals 9 high span 15
  // to 24 and their shadow ends at 25.
  const float top = (y0 + y1) / 2 - text.cap_height / 2 - 0.5f;
  const Shape letters = centred_text(label, (x0 + x1) / 2, top, text);
  canvas.fill(moved(letters, 0, 1), darker(style.face, 0.45f));
  canvas.fill(letters, style.ink);
}

void sunken_recess(Canvas& canvas, const Shape& shape, Colour inside, Colour surround) {
  canvas.fill(moved(grown(shape, 1), 0, 1), lighter(surround, 0.22f));
  canvas.fill(moved(grown(shape, 1), 0, -1), darker(surround, 0.45f));
  // Covers the middle of both shifted copies, so only the lit lip below and the dark edge above
  // remain.
  canvas.fill(shape, inside);
  // The upper inner edge lies in the recess's own shadow.
  canvas.fill(cut(shape, moved(shape, 0, 2)), darker(inside, 0.4f));
}

}  // namespace pellicor_art
