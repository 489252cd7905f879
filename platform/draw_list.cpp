// Records draw calls with the drawing state in force; see draw_list.h.
#include "platform/draw_list.h"

#include "platform/font.h"

namespace platform {

// The list keeps a reference to `images`, so the store must outlive it. The clip is set in the
// body because reset_clip reads width_ and height_.
DrawList::DrawList(const ImageStore& images, int screen_width, int screen_height)
    : images_(images), width_(screen_width), height_(screen_height) {
  reset_clip();
}

// Both are emptied together, since Text commands hold offsets into the pool. Views obtained
// earlier from text() or texts() must not be used after this.
void DrawList::begin_frame() {
  commands_.clear();
  text_pool_.clear();
}

void DrawList::set_screen_size(int width, int height) {
  width_ = width;
  height_ = height;
  reset_clip();
}

// The state is copied by value, so a later set_colour or set_clip leaves commands already recorded
// unchanged.
DrawCommand DrawList::stamp(DrawKind kind) const {
  DrawCommand c;
  c.kind = kind;
  c.colour = colour_;
  c.alpha = alpha_;
  c.blend = blend_;
  c.clip = clip_;
  return c;
}

void DrawList::draw_image(Image image, int frame, float x, float y) { add_frame(DrawKind::Image, image, frame, x, y); }

void DrawList::draw_rect(float x, float y, float w, float h) {
  DrawCommand c = stamp(DrawKind::Rect);
  c.x = x;
  c.y = y;
  c.w = w;
  c.h = h;
  commands_.push_back(c);
}

void DrawList::draw_outline(float x, float y, float w, float h, float line) {
  draw_rect(x, y, w, line);
  // Subtracting `line` keeps the bar inside: y = 10, h = 50, line = 2 puts it at 58 to 60.
  draw_rect(x, y + h - line, w, line);
  draw_rect(x, y, line, h);
  draw_rect(x + w - line, y, line, h);
}

void DrawList::tile_image(Image image, int frame, float x, float y) { add_frame(DrawKind::Tile, image, frame, x, y); }

// A frame that does not exist draws nothing, like "no image".
void DrawList::add_frame(DrawKind kind, Image image, int frame, float x, float y) {
  if (!image || frame < 0 || frame >= images_.frame_count(image)) return;
  DrawCommand c = stamp(kind);
  c.image = image.id;
  c.frame = frame;
  c.x = x;
  c.y = y;
  c.w = static_cast<float>(images_.width(image));
  c.h = static_cast<float>(images_.height(image));
  commands_.push_back(c);
}

void DrawList::draw_text(std::string_view text, float x, float y) {
  DrawCommand c = stamp(DrawKind::Text);
  c.x = x;
  c.y = y;
  c.w = static_cast<float>(text_width(text));
  c.h = static_cast<float>(kGlyphHeight);
  // Taken before the append, so it marks where this text starts: "AB" then "CDE" in an empty pool
  // get offsets 0 and 2. An offset stays valid when the pool reallocates, as a pointer would not.
  c.text_offset = static_cast<int>(text_pool_.size());
  c.text_length = static_cast<int>(text.size());
  text_pool_.append(text);
  commands_.push_back(c);
}

void DrawList::append(const DrawList& other) {
  // Read before the pools are joined: with 5 characters here, a text at offset 2 in `other` moves
  // to 7.
  const int offset = static_cast<int>(text_pool_.size());
  text_pool_.append(other.text_pool_);
  for (DrawCommand c : other.commands_) {
    if (c.kind == DrawKind::Text) c.text_offset += offset;
    commands_.push_back(c);
  }
}

// `command` must come from this list's current frame, as its offset is meaningful only in this
// pool. Kinds other than Text keep length 0 and give an empty view.
std::string_view DrawList::text(const DrawCommand& command) const {
  return std::string_view(text_pool_)
      .substr(static_cast<std::size_t>(command.text_offset), static_cast<std::size_t>(command.text_length));
}

}  // namespace platform
