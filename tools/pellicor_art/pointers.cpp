// See pointers.h. The arrow's outline reaches the corner pixel, so the visible tip is exactly where the
// game draws the pointer.
#include "pointers.h"

#include "art_palette.h"
#include "lettering.h"
#include "pellicor/layout.h"

namespace pellicor_art {

namespace {

Shape arrow() {
  return polygon({{-0.6f, -0.9f}, {-0.6f, 21}, {4.9f, 16.2f}, {8.6f, 24}, {12.4f, 22.3f}, {8.8f, 14.8f}, {15.4f, 14.8f}});
}

// The tag beside the arrow: "P1" or "P2" in the owner's hue. The neutral pointer carries a gold tag of the
// same shape, because the game-over screen draws it over the last player's pointer and must hide that tag.
Shape tag() { return rounded_rect(19, 15, 45, 31, 8); }

void paint_player_tag(Canvas& canvas, int player) {
  canvas.fill(grown(tag(), 0.5f), owner_contrast(player));
  canvas.fill(grown(tag(), -1.2f), owner_hue(player));
  const TextStyle text{9, 1.9f, 1.2f};
  canvas.fill(centred_text(player == 1 ? "P1" : "P2", 32, 18.5f, text), owner_contrast(player));
}

void paint_neutral_tag(Canvas& canvas) {
  canvas.fill(grown(tag(), 0.5f), kJet);
  canvas.fill(grown(tag(), -1.2f), kGold);
  // Three small cells of the game's colours.
  for (int i = 0; i < 3; ++i) {
    const float cx = 25.5f + 6.5f * static_cast<float>(i);
    canvas.fill(circle(Point{cx, 23}, 2.8f), kJet);
    canvas.fill(circle(Point{cx, 23}, 2.0f), kCellColours[static_cast<std::size_t>(i * 2)]);
  }
}

}  // namespace

Canvas pointer_frame(int which) {
  Canvas canvas(pellicor::kPointerPicture.frame_width, pellicor::kPointerPicture.frame_height);
  const Colour body = which == 0 ? kGold : owner_hue(which);
  const Colour rim = which == 0 ? kJet : owner_contrast(which);
  const Shape shape = arrow();
  canvas.fill(shape, rim);
  canvas.fill(grown(shape, -1.4f), vertical(lighter(body, 0.2f), 0, darker(body, 0.12f), 22));
  if (which == 0) {
    paint_neutral_tag(canvas);
  } else {
    paint_player_tag(canvas, which);
  }
  return canvas;
}

Canvas pointer_strip() {
  const int width = pellicor::kPointerPicture.frame_width;
  Canvas strip(pellicor::kPointerPicture.frames * width, pellicor::kPointerPicture.frame_height);
  for (int which = 0; which < pellicor::kPointerPicture.frames; ++which) {
    strip.draw(pointer_frame(which), which * width, 0);
  }
  return strip;
}

}  // namespace pellicor_art
