// The drawing layer's state and its per-frame command list. Games draw by calling these operations; every call
// is recorded with the state in force, so tests read exactly what a frame drew, and the GL renderer replays it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/colour.h"
#include "platform/image_store.h"

namespace platform {

struct ClipRect {
  float x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const ClipRect&, const ClipRect&) = default;
};

enum class DrawKind {
  Image,  // frame `frame` of `image`, top-left corner at (x, y), size w × h of the frame
  Rect,   // filled rectangle (x, y, w, h) in the colour
  Tile,   // copies of one frame over the whole clip rectangle, on the grid with a copy's corner at (x, y)
  Text,   // built-in font text at (x, y); w is its width, h 16
};

struct DrawCommand {
  DrawKind kind = DrawKind::Rect;
  int image = -1;
  int frame = 0;
  float x = 0, y = 0, w = 0, h = 0;
  Rgb colour;
  float alpha = 1;
  Blend blend = Blend::Mask;
  ClipRect clip;
  int text_offset = 0;  // Text only: where its characters lie in the list's text pool
  int text_length = 0;
  friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

class DrawList {
 public:
  DrawList(const ImageStore& images, int screen_width, int screen_height);

  // Starts a new frame's list; the drawing state carries over from the previous frame.
  void begin_frame();
  // New screen size, after the graphics were opened again; resets the clip to the whole screen.
  void set_screen_size(int width, int height);

  void set_colour(int r, int g, int b) { colour_ = Rgb{r, g, b}; }
  void set_alpha(float alpha) { alpha_ = alpha; }
  void set_blend(Blend blend) { blend_ = blend; }
  void set_clip(float x, float y, float w, float h) { clip_ = ClipRect{x, y, w, h}; }
  void reset_clip() { clip_ = ClipRect{0, 0, static_cast<float>(width_), static_cast<float>(height_)}; }

  Rgb colour() const { return colour_; }
  float alpha() const { return alpha_; }
  Blend blend() const { return blend_; }
  ClipRect clip() const { return clip_; }

  void draw_image(Image image, int frame, float x, float y);
  void draw_rect(float x, float y, float w, float h);
  // The rim of the rectangle (x, y, w, h), `line` wide and inside it: four rectangles, top, bottom, left, right.
  void draw_outline(float x, float y, float w, float h, float line);
  void tile_image(Image image, int frame, float x, float y);
  void draw_text(std::string_view text, float x, float y);
  // Every command of `other`, recorded earlier on the same images, added to this frame as it was drawn there,
  // with its own state: a frame that was kept can be shown again, with more drawn over it. The state in force
  // here does not change.
  void append(const DrawList& other);

  int screen_width() const { return width_; }
  int screen_height() const { return height_; }

  const std::vector<DrawCommand>& commands() const { return commands_; }
  std::string_view text(const DrawCommand& command) const;
  // Every text of the frame, in order; each command's text is a part of it.
  std::string_view texts() const { return text_pool_; }

 private:
  DrawCommand stamp(DrawKind kind) const;
  void add_frame(DrawKind kind, Image image, int frame, float x, float y);

  const ImageStore& images_;
  int width_;
  int height_;
  Rgb colour_;
  float alpha_ = 1;
  Blend blend_ = Blend::Mask;
  ClipRect clip_;
  std::vector<DrawCommand> commands_;
  std::string text_pool_;
};

}  // namespace platform
