// Replays a frame's draw list through OpenGL (3.3 core, or ES 3.0 in a page): every command becomes clipped quads
// in one vertex array, and a new draw call starts only when the texture page, the blend mode or the sampling (one
// texel, or bilinear for a filtered image off the pixel grid) changes. Clipping is done on the quads themselves,
// so a clip change costs no draw call.
#pragma once

#include <string>
#include <vector>

#include "platform/atlas.h"
#include "platform/draw_list.h"
#include "platform/image_store.h"
#include "platform/opengl.h"

namespace platform {

class GlRenderer {
 public:
  GlRenderer() = default;
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Serves one ImageStore, whose images it uploads as they appear. Needs a current GL context (see opengl.h). False,
  // with `why`, if the shaders cannot be built.
  bool init(std::string* why);
  // False, with `why`, when the graphics card refused a texture of the images (nothing is drawn then).
  bool render(const DrawList& list, const ImageStore& images, int screen_width, int screen_height, std::string* why);
  int draw_calls() const { return draw_calls_; }

  struct Vertex {
    float x, y, u, v;
    std::uint8_t r, g, b, padding;  // padding keeps alpha on a 4-byte boundary
    float alpha;
  };

 private:
  struct Batch {
    int page;
    Blend blend;
    bool nearest;
    int first_quad;
    int quads;
  };
  struct Quad {
    float x0, y0, x1, y1;  // screen rectangle
    float u0, v0, u1, v1;  // texel coordinates of its corners
  };

  void batch_commands(const DrawList& list, const ImageStore& images);
  void submit_batches(int screen_width, int screen_height);
  void draw_batch(const Batch& batch);
  void reset_atlas();
  void sync_images(const ImageStore& images);
  bool upload_dirty_pages(const ImageStore& images, std::string* why);
  std::string page_owner(const ImageStore& images, int page) const;
  void emit(const DrawCommand& c, const AtlasSlot& slot, bool nearest, float x, float y, float w, float h);
  void emit_quad(const DrawCommand& c, int page, bool nearest, Quad q, const ClipRect& clip);
  void emit_tiles(const DrawCommand& c, const AtlasSlot& slot, bool nearest);
  void emit_rect(const DrawCommand& c, float x, float y, float w, float h);
  void emit_text(const DrawList& list, const DrawCommand& c);
  ClipRect visible_clip(const ClipRect& clip) const;
  void grow_index_buffer(int quads);

  struct Program {
    GLuint id = 0;
    GLint screen = -1, texel_size = -1;
  };
  GLuint build_program(const std::string& defines, std::string* why);

  Program programs_[2][2];  // [mask][bilinear]
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::vector<GLuint> textures_;
  int index_quads_ = 0;

  Atlas atlas_;
  const ImageStore* synced_store_ = nullptr;   // the store whose images the atlas holds
  std::vector<std::vector<AtlasSlot>> slots_;  // [image id][frame]
  std::vector<AtlasSlot> glyphs_;              // codes 32..127
  std::vector<AtlasSlot> tiny_digits_;         // the stand-ins' digits, 0..15
  AtlasSlot white_;

  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  float screen_w_ = 0, screen_h_ = 0;
  int draw_calls_ = 0;
};

}  // namespace platform
