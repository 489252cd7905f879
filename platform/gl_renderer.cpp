// See gl_renderer.h. Texture coordinates are in texels; the shader divides by the page size.
#include "platform/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "platform/failure.h"
#include "platform/font.h"

namespace platform {

namespace {

const char* kVertexShader = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_texel;
layout(location = 2) in vec3 a_colour;
layout(location = 3) in float a_alpha;
uniform vec2 u_screen;
out vec2 v_texel;
out vec4 v_tint;
void main() {
  vec2 ndc = a_pos / u_screen * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
  v_texel = a_texel;
  v_tint = vec4(a_colour.rgb, a_alpha);
}
)";

// Four variants of one fragment shader, chosen per batch: mask or alpha blending, and whether the pixel
// fetches the one texel under it or filters bilinearly. Unfiltered images, and filtered ones lying on whole
// pixels (where bilinear filtering gives the same colours), fetch; the rest filter. Separate programs, not a
// branch, because the software rasterizer runs both sides of a branch for every pixel.
const char* kFragmentShader = R"(
in vec2 v_texel;
in vec4 v_tint;
uniform sampler2D u_page;
uniform vec2 u_texel_size;
out vec4 out_colour;
void main() {
#ifdef BILINEAR
  vec4 c = texture(u_page, v_texel * u_texel_size) * v_tint;
#else
  vec4 c = texelFetch(u_page, ivec2(v_texel), 0) * v_tint;
#endif
#ifdef MASK
  if (c.a < 0.5) discard;
  c.a = 1.0;
#endif
  out_colour = c;
}
)";

// The shaders' first lines: GLSL 3.30 on the desktop; in a browser GLSL ES 3.00, which also wants the
// precision of floats and ints said (high: texel coordinates on a large page must stay exact).
#ifdef __EMSCRIPTEN__
constexpr const char* kShaderVersion = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
constexpr const char* kShaderVersion = "#version 330 core\n";
#endif

GLuint compile(GLenum type, const std::string& defines, const char* source, std::string* why) {
  GLuint shader = glCreateShader(type);
  const std::string text = kShaderVersion + defines + source;
  const char* chars = text.c_str();
  glShaderSource(shader, 1, &chars, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    fail(why, std::string("cannot compile the drawing shader: ") + log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlRenderer::~GlRenderer() {
  if (!vao_) return;
  glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteVertexArrays(1, &vao_);
  for (auto& row : programs_)
    for (Program& p : row) glDeleteProgram(p.id);
}

GLuint GlRenderer::build_program(const std::string& defines, std::string* why) {
  GLuint vs = compile(GL_VERTEX_SHADER, "", kVertexShader, why);
  GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, defines, kFragmentShader, why) : 0;
  if (!vs || !fs) return 0;
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    fail(why, "cannot link the drawing shader");
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

bool GlRenderer::init(std::string* why) {
  for (int mask = 0; mask < 2; ++mask)
    for (int bilinear = 0; bilinear < 2; ++bilinear) {
      Program& p = programs_[mask][bilinear];
      p.id = build_program(std::string(mask ? "#define MASK\n" : "") + (bilinear ? "#define BILINEAR\n" : ""), why);
      if (!p.id) return false;
      p.screen = glGetUniformLocation(p.id, "u_screen");
      p.texel_size = glGetUniformLocation(p.id, "u_texel_size");
    }

  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 3, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, alpha)));
  grow_index_buffer(4096);
  reset_atlas();
  return true;
}

// The white texel for rectangles and the font share the pages with the images.
void GlRenderer::reset_atlas() {
  atlas_ = Atlas();
  slots_.clear();
  glyphs_.clear();
  Pixels white;
  white.width = white.height = 1;
  white.rgba = {255, 255, 255, 255};
  white_ = atlas_.add(white);
  for (int slot = 0; slot < kGlyphSlots; ++slot) glyphs_.push_back(atlas_.add(glyph_picture(slot_code(slot))));
  tiny_digits_.clear();
  for (int digit = 0; digit < 16; ++digit) tiny_digits_.push_back(atlas_.add(tiny_digit_picture(digit)));
}

void GlRenderer::grow_index_buffer(int quads) {
  if (quads <= index_quads_) return;
  index_quads_ = std::max(quads, index_quads_ * 2);
  std::vector<GLuint> indices;
  indices.reserve(static_cast<std::size_t>(index_quads_) * 6);
  for (GLuint q = 0; q < static_cast<GLuint>(index_quads_); ++q) {
    const GLuint v = q * 4;
    indices.insert(indices.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
  }
  glBindVertexArray(vao_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
               GL_STATIC_DRAW);
}

void GlRenderer::sync_images(const ImageStore& images) {
  if (synced_store_ != &images) {  // a program has one store; tests may bring a new one
    if (synced_store_) reset_atlas();
    synced_store_ = &images;
  }
  for (int id = static_cast<int>(slots_.size()); id < images.image_count(); ++id) {
    std::vector<AtlasSlot> frames;
    const Image image{id};
    for (int n = 0; n < images.frame_count(image); ++n) frames.push_back(atlas_.add(images.frame(image, n)));
    slots_.push_back(std::move(frames));
  }
}

// Names a picture that lies on the page, for the player's error line.
std::string GlRenderer::page_owner(const ImageStore& images, int page) const {
  for (std::size_t id = 0; id < slots_.size(); ++id)
    for (const AtlasSlot& slot : slots_[id])
      if (slot.page == page) return images.name(Image{static_cast<int>(id)});
  return "the built-in font";
}

bool GlRenderer::upload_dirty_pages(const ImageStore& images, std::string* why) {
  while (glGetError() != GL_NO_ERROR) {
  }
  auto& pages = atlas_.pages();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (!pages[i].dirty) continue;
    if (i >= textures_.size()) {
      GLuint texture = 0;
      glGenTextures(1, &texture);
      glBindTexture(GL_TEXTURE_2D, texture);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      textures_.push_back(texture);
    }
    glBindTexture(GL_TEXTURE_2D, textures_[i]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pages[i].width, pages[i].height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pages[i].rgba.data());
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
      char code[16];
      std::snprintf(code, sizeof code, "0x%04x", error);
      return fail(why, page_owner(images, static_cast<int>(i)) + ": the graphics card refused its texture of " +
                           std::to_string(pages[i].width) + " x " + std::to_string(pages[i].height) + " (GL error " +
                           code + ")");
    }
    pages[i].dirty = false;
  }
  return true;
}

// The part of the clip rectangle on the screen; empty (no width or no height) when nothing can be drawn,
// which is also what a clip of zero or negative width or height means.
ClipRect GlRenderer::visible_clip(const ClipRect& clip) const {
  const float x0 = std::max(clip.x, 0.0f), y0 = std::max(clip.y, 0.0f);
  const float x1 = std::min(clip.x + std::max(clip.w, 0.0f), screen_w_);
  const float y1 = std::min(clip.y + std::max(clip.h, 0.0f), screen_h_);
  return ClipRect{x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

// Cuts the quad to the clip rectangle, moving its texel coordinates in proportion, and appends it to the
// current batch (or starts a new batch when the page, the blend mode or the sampling differs).
void GlRenderer::emit_quad(const DrawCommand& c, int page, bool nearest, Quad q, const ClipRect& clip) {
  const float cx1 = clip.x + clip.w, cy1 = clip.y + clip.h;
  if (clip.w <= 0 || clip.h <= 0) return;
  if (q.x1 <= clip.x || q.x0 >= cx1 || q.y1 <= clip.y || q.y0 >= cy1 || q.x1 <= q.x0 || q.y1 <= q.y0) return;
  const float du = (q.u1 - q.u0) / (q.x1 - q.x0), dv = (q.v1 - q.v0) / (q.y1 - q.y0);
  if (q.x0 < clip.x) q.u0 += (clip.x - q.x0) * du, q.x0 = clip.x;
  if (q.x1 > cx1) q.u1 -= (q.x1 - cx1) * du, q.x1 = cx1;
  if (q.y0 < clip.y) q.v0 += (clip.y - q.y0) * dv, q.y0 = clip.y;
  if (q.y1 > cy1) q.v1 -= (q.y1 - cy1) * dv, q.y1 = cy1;

  if (batches_.empty() || batches_.back().page != page || batches_.back().blend != c.blend ||
      batches_.back().nearest != nearest)
    batches_.push_back(Batch{page, c.blend, nearest, static_cast<int>(vertices_.size() / 4), 0});
  ++batches_.back().quads;

  const auto channel = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
  const std::uint8_t r = channel(c.colour.r), g = channel(c.colour.g), b = channel(c.colour.b);
  vertices_.push_back(Vertex{q.x0, q.y0, q.u0, q.v0, r, g, b, 0, c.alpha});
  vertices_.push_back(Vertex{q.x1, q.y0, q.u1, q.v0, r, g, b, 0, c.alpha});
  vertices_.push_back(Vertex{q.x0, q.y1, q.u0, q.v1, r, g, b, 0, c.alpha});
  vertices_.push_back(Vertex{q.x1, q.y1, q.u1, q.v1, r, g, b, 0, c.alpha});
}

void GlRenderer::emit(const DrawCommand& c, const AtlasSlot& slot, bool nearest, float x, float y, float w, float h) {
  nearest = nearest || (x == std::floor(x) && y == std::floor(y));  // bilinear at texel centres is one texel
  const Quad q{x,
               y,
               x + w,
               y + h,
               static_cast<float>(slot.x),
               static_cast<float>(slot.y),
               static_cast<float>(slot.x + slot.w),
               static_cast<float>(slot.y + slot.h)};
  emit_quad(c, slot.page, nearest, q, visible_clip(c.clip));
}

// Copies on the grid through (x, y) that touch the clip rectangle; the clip cuts the outer ones.
void GlRenderer::emit_tiles(const DrawCommand& c, const AtlasSlot& slot, bool nearest) {
  const ClipRect clip = visible_clip(c.clip);
  if (clip.w <= 0 || clip.h <= 0 || c.w <= 0 || c.h <= 0) return;
  const float first_x = c.x + std::floor((clip.x - c.x) / c.w) * c.w;
  const float first_y = c.y + std::floor((clip.y - c.y) / c.h) * c.h;
  for (float y = first_y; y < clip.y + clip.h; y += c.h)
    for (float x = first_x; x < clip.x + clip.w; x += c.w) emit(c, slot, nearest, x, y, c.w, c.h);
}

// The centre of the white texel, at every corner: the rectangle is its colour throughout.
void GlRenderer::emit_rect(const DrawCommand& c, float x, float y, float w, float h) {
  const float u = static_cast<float>(white_.x) + 0.5f, v = static_cast<float>(white_.y) + 0.5f;
  emit_quad(c, white_.page, true, Quad{x, y, x + w, y + h, u, v, u, v}, visible_clip(c.clip));
}

void GlRenderer::emit_text(const DrawList& list, const DrawCommand& c) {
  // The bitmap font is drawn unfiltered, crisp at any position; a text off the pixel grid (the diagonal copies of
  // an outline) then stays in the same batch as everything else.
  lay_out_text(list.text(c), [&](char32_t code, int offset, bool stand_in) {
    const float x = c.x + static_cast<float>(offset);
    if (!stand_in) {
      emit(c, glyphs_[static_cast<std::size_t>(glyph_slot(code))], true, x, c.y, kGlyphWidth, kGlyphHeight);
      return;
    }
    for (const StandInMark& m : stand_in_marks(code)) {
      const float mark_x = x + static_cast<float>(m.x), mark_y = c.y + static_cast<float>(m.y);
      if (m.digit < 0) {
        emit_rect(c, mark_x, mark_y, static_cast<float>(m.w), static_cast<float>(m.h));
      } else {
        emit(c, tiny_digits_[static_cast<std::size_t>(m.digit)], true, mark_x, mark_y, kTinyDigitWidth,
             kTinyDigitHeight);
      }
    }
  });
}

bool GlRenderer::render(const DrawList& list, const ImageStore& images, int screen_width, int screen_height,
                        std::string* why) {
  sync_images(images);
  if (!upload_dirty_pages(images, why)) return false;
  screen_w_ = static_cast<float>(screen_width);
  screen_h_ = static_cast<float>(screen_height);
  batch_commands(list, images);
  submit_batches(screen_width, screen_height);
  return true;
}

// The frame's commands as clipped quads in one vertex array, and the batches that share a page, a blend mode
// and a sampling.
void GlRenderer::batch_commands(const DrawList& list, const ImageStore& images) {
  vertices_.clear();
  batches_.clear();
  for (const DrawCommand& c : list.commands()) {
    switch (c.kind) {
      case DrawKind::Image: {
        const AtlasSlot& slot = slots_[c.image][c.frame];
        emit(c, slot, !images.filtered(Image{c.image}), c.x, c.y, c.w, c.h);
        break;
      }
      case DrawKind::Tile: emit_tiles(c, slots_[c.image][c.frame], !images.filtered(Image{c.image})); break;
      case DrawKind::Rect: emit_rect(c, c.x, c.y, c.w, c.h); break;
      case DrawKind::Text: emit_text(list, c); break;
    }
  }
}

// Uploads the vertex array and draws it, one draw call per batch.
void GlRenderer::submit_batches(int screen_width, int screen_height) {
  glViewport(0, 0, screen_width, screen_height);
  glBindVertexArray(vao_);
  glActiveTexture(GL_TEXTURE0);
  draw_calls_ = 0;
  if (vertices_.empty()) return;
  grow_index_buffer(static_cast<int>(vertices_.size() / 4));
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);  // orphan last frame's storage
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
  for (const Batch& batch : batches_) draw_batch(batch);
}

// The batch's quads with its page, its program (blend mode and sampling) and its blending.
void GlRenderer::draw_batch(const Batch& batch) {
  const auto& page = atlas_.pages()[static_cast<std::size_t>(batch.page)];
  const Program& program = programs_[batch.blend == Blend::Mask][!batch.nearest];
  glUseProgram(program.id);
  glUniform2f(program.screen, screen_w_, screen_h_);
  glUniform2f(program.texel_size, 1.0f / static_cast<float>(page.width), 1.0f / static_cast<float>(page.height));
  glBindTexture(GL_TEXTURE_2D, textures_[static_cast<std::size_t>(batch.page)]);
  if (batch.blend == Blend::Alpha) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  glDrawElements(GL_TRIANGLES, batch.quads * 6, GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<std::size_t>(batch.first_quad) * 6 * sizeof(GLuint)));
  ++draw_calls_;
}

}  // namespace platform
