// See banners.h. The game draws the banner in mask mode, so the ribbon is solid and its edges are
// smoothed toward a dark rim rather than faded.
#include "banners.h"

#include <string>

#include "art_palette.h"
#include "lettering.h"
#include "pellicor/layout.h"

namespace pellicor_art {

namespace {

// One folded end of the ribbon, tucked behind the band, with a notch cut into its outer end.
void paint_tail(Canvas& canvas, bool left, Colour hue, Colour ink) {
  const Colour back = mix(hue, ink, 0.3f);
  const float outer = left ? 14 : 626;
  const float inner = left ? 74 : 566;
  const float notch = left ? outer + 16 : outer - 16;
  const Shape tail = polygon({{inner, 92}, {outer, 92}, {notch, 130}, {outer, 168}, {inner, 168}});
  canvas.fill(grown(tail, 1.5f), kTray);
  canvas.fill(tail, vertical(back, 92, darker(back, 0.25f), 168));
  // The fold's shadowed triangle joins the tail to the band.
  const float fold = left ? 74 : 566;
  const float edge = left ? 56 : 584;
  canvas.fill(polygon({{fold, 168}, {edge, 168}, {fold, 184}}), darker(back, 0.5f));
}

void paint_band(Canvas& canvas, Colour hue, Colour ink) {
  const Shape band = rounded_rect(56, 68, 584, 184, 6);
  canvas.fill(grown(band, 2), kTray);
  canvas.fill(band, vertical(lighter(hue, 0.12f), 68, darker(hue, 0.16f), 184));
  // Gold edging, inset, frames the words.
  const Shape inset = rounded_rect(64, 76, 576, 176, 4);
  canvas.fill(outline(inset, 2.2f), kGold);
  canvas.fill(outline(grown(inset, -3.5f), 1.0f), mix(hue, ink, 0.35f));
}

void paint_words(Canvas& canvas, int player, Colour hue, Colour ink) {
  const std::string words = player == 1 ? "PLAYER 1 WINS" : "PLAYER 2 WINS";
  const TextStyle big{34, 6.5f, 1.5f};
  const Shape letters = centred_text(words, 320, 98, big);
  canvas.fill(moved(letters, 2, 3), mix(hue, ink, 0.25f));
  canvas.fill(letters, vertical(ink, 98, mix(ink, hue, 0.2f), 132));
  const TextStyle small{9, 1.6f, 1.6f};
  canvas.fill(centred_text("CLICK TO CONTINUE", 320, 152, small), mix(hue, ink, 0.6f));
}

}  // namespace

Canvas banner_frame(int player) {
  Canvas canvas(pellicor::kBannerPicture.frame_width, pellicor::kBannerPicture.frame_height);
  const Colour hue = owner_hue(player);
  const Colour ink = owner_contrast(player);
  paint_tail(canvas, true, hue, ink);
  paint_tail(canvas, false, hue, ink);
  paint_band(canvas, hue, ink);
  paint_words(canvas, player, hue, ink);
  return canvas;
}

Canvas banner_strip() {
  const int height = pellicor::kBannerPicture.frame_height;
  Canvas strip(pellicor::kBannerPicture.frame_width, pellicor::kBannerPicture.frames * height);
  strip.draw(banner_frame(1), 0, 0);
  strip.draw(banner_frame(2), 0, height);
  return strip;
}

}  // namespace pellicor_art
