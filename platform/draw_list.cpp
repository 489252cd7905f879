// Records draw calls with the drawing state in force; see draw_list.h.
#include "platform/draw_list.h"

#include <bit>

#include "platform/font.h"

namespace platform {

namespace {

// Folds one value into the running hash (a multiply-rotate mix: cheap, and every input bit reaches the result).
std::uint64_t mix(std::uint64_t hash, std::uint64_t value) {
  hash ^= value + 0x9e3779b97f4a7c15u + (hash << 6) + (hash >> 2);
  return std::rotl(hash * 0xff51afd7ed558ccdu, 31);
}

std::uint32_t bits(float value) { return std::bit_cast<std::uint32_t>(value); }
std::uint32_t bits(int value) { return static_cast<std::uint32_t>(value); }

// Two 32-bit values as one word for the mix.
template <typename A, typename B>
std::uint64_t pair(A a, B b) {
  return bits(a) | static_cast<std::uint64_t>(bits(b)) << 32;
}

std::uint64_t mix_command(std::uint64_t h, const DrawCommand& c) {
  h = mix(h, pair(static_cast<int>(c.kind), static_cast<int>(c.blend)));
  h = mix(h, pair(c.image, c.frame));
  h = mix(h, pair(c.x, c.y));
  h = mix(h, pair(c.w, c.h));
  h = mix(h, pair(c.colour.r, c.colour.g));
  h = mix(h, pair(c.colour.b, c.alpha));
  h = mix(h, pair(c.clip.x, c.clip.y));
  h = mix(h, pair(c.clip.w, c.clip.h));
  return mix(h, pair(c.text_offset, c.text_length));
}

}  // namespace

DrawList::DrawList(const ImageStore& images, int screen_width, int screen_height)
    : images_(images), width_(screen_width), height_(screen_height) {
  reset_clip();
}

void DrawList::begin_frame() {
  commands_.clear();
  text_pool_.clear();
  hash_ = 0;
}

void DrawList::record(const DrawCommand& command) {
  commands_.push_back(command);
  hash_ = mix_command(hash_, command);
}

void DrawList::set_screen_size(int width, int height) {
  width_ = width;
  height_ = height;
  reset_clip();
}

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
  record(c);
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
  record(c);
}

void DrawList::draw_text(std::string_view text, float x, float y) {
  DrawCommand c = stamp(DrawKind::Text);
  c.x = x;
  c.y = y;
  c.w = static_cast<float>(text_width(text));
  c.h = static_cast<float>(kGlyphHeight);
  c.text_offset = static_cast<int>(text_pool_.size());
  c.text_length = static_cast<int>(text.size());
  text_pool_.append(text);
  for (char ch : text) hash_ = mix(hash_, static_cast<unsigned char>(ch));
  record(c);
}

int DrawList::text_width(std::string_view text) { return platform::text_width(text); }

std::string_view DrawList::text(const DrawCommand& command) const {
  return std::string_view(text_pool_).substr(static_cast<std::size_t>(command.text_offset),
                                             static_cast<std::size_t>(command.text_length));
}

}  // namespace platform
