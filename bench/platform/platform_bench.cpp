// Draws one busy frame (3,000 alpha-blended textured quads of 16 × 16 and 32 × 32, plus 40 short texts) uncapped
// in four ways and prints the median milliseconds and draw calls per frame of each:
//   (a) an empty frame, (b) through our layer, (c) raw GL with one pre-built vertex buffer and one draw call,
//   which is the fill-rate floor of the machine, (d) SDL2's own SDL_Renderer with its OpenGL driver.
// Needs a display (Xvfb serves). The last two lines give the ratios b/c and b/d.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/atlas.h"
#include "platform/clock.h"
#include "platform/draw_list.h"
#include "platform/failure.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/graphics_probe.h"
#include "platform/image_store.h"
#include "support/measure.h"

namespace {

// A benchmark whose pictures the graphics card refused measures nothing: say so and stop.
constexpr const char* kProgram = "platform_bench";

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kQuads = 3000;
constexpr int kTexts = 40;
constexpr int kRounds = 10;          // the four ways take turns, so a busy machine slows each alike
constexpr int kFramesPerRound = 30;  // 300 frames of each in all

using platform::Pixels;

struct Sprite {
  float x, y;
  int size;  // 16 or 32
  std::uint8_t r, g, b;
  float alpha;
};

struct Label {
  std::string text;
  float x, y;
};

struct Scene {
  std::vector<Sprite> sprites;
  std::vector<Label> labels;
};

// A fixed pseudo-random scene, the same for every way of drawing it.
Scene make_scene() {
  Scene scene;
  // The fixed seed makes each run draw the same scene, so figures from separate runs compare the
  // same work.
  std::uint32_t s = 12345;
  auto next = [&s](std::uint32_t n) {
    s = s * 1664525u + 1013904223u;
    // Unsigned overflow wraps, which the generator relies on. The low bits of such a generator
    // repeat after short periods, so the lowest eight are dropped before the remainder is taken.
    return (s >> 8) % n;
  };
  for (int i = 0; i < kQuads; ++i) {
    // Even indices give 32, odd ones 16, so the two sizes alternate, 1,500 of each.
    const int size = (i % 2) ? 16 : 32;
    // Braces fix the order of evaluation from left to right, so the calls to next() always fill x,
    // y, r, g, b and alpha in that order. With a parenthesised call the order would be unspecified
    // and the scene could differ between compilers. Positions are whole numbers that keep the quad
    // inside the window, and alpha runs from 0.30 to 0.99.
    scene.sprites.push_back(
        Sprite{static_cast<float>(next(kWidth - size)), static_cast<float>(next(kHeight - size)), size,
               static_cast<std::uint8_t>(128 + next(128)), static_cast<std::uint8_t>(128 + next(128)),
               static_cast<std::uint8_t>(128 + next(128)), 0.3f + static_cast<float>(next(70)) / 100.0f});
  }
  // A label has 7 to 11 characters, at most 88 pixels at 8 each; x is at most 539, so the longest
  // ends by 627, inside the 640.
  for (int i = 0; i < kTexts; ++i)
    scene.labels.push_back(Label{"Score " + std::to_string(next(100000)), static_cast<float>(next(kWidth - 100)),
                                 static_cast<float>(next(kHeight - 16))});
  return scene;
}

// A hard-edged disc: alpha is 255 inside and 0 outside, while the colour is written everywhere.
// The colour ramp falls by 4 per pixel, so sizes up to 64 stay within a byte; at 32 the last
// column has red 255 - 124 = 131.
Pixels disc(int size) {
  Pixels p;
  p.width = p.height = size;
  p.has_alpha = true;
  p.rgba.resize(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - static_cast<float>(size) / 2;
      const float dy = static_cast<float>(y) + 0.5f - static_cast<float>(size) / 2;
      // Squared distance from the centre over the squared radius, so the edge lies at 1. In a
      // 32-pixel disc the corner pixel has dx = dy = -15.5, giving 480.5 / 256, about 1.88, and is
      // transparent.
      const float d = (dx * dx + dy * dy) / (static_cast<float>(size * size) / 4);
      std::uint8_t* px = p.at(x, y);
      px[0] = static_cast<std::uint8_t>(255 - x * 4);
      px[1] = static_cast<std::uint8_t>(255 - y * 4);
      px[2] = 255;
      px[3] = static_cast<std::uint8_t>(d < 1 ? 255 : 0);
    }
  return p;
}

using support::Median;

// Shows one frame of one way of drawing, and adds its time in ms to `samples`.
void time_frame(const std::function<void()>& frame, std::vector<double>& samples) {
  // The GL calls return before the card has finished, so glFinish has to come before the second
  // clock reading; without it the work would leak into a later frame's time. It acts on whichever
  // context is current, so the frame must leave its own context current.
  const auto start = std::chrono::steady_clock::now();
  frame();
  glFinish();
  samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

// ---- (c) raw GL: the same quads as one static vertex buffer, one draw call ----

struct RawVertex {
  // The layout is repeated as numbers in build_raw: position at byte 0, texel at 8, colour at 16.
  // Moving or adding a field means changing those offsets too.
  float x, y, u, v;
  std::uint8_t r, g, b, a;
};

// Turns pixels with y down into clip space with y up: (0, 0) becomes (-1, 1), the top left, and
// (640, 480) becomes (1, -1). Texel coordinates pass through without being divided by the
// texture's size.
const char* kRawVs = R"(#version 330 core
layout(location = 0) in vec2 p; layout(location = 1) in vec2 t; layout(location = 2) in vec4 c;
uniform vec2 screen; out vec2 vt; out vec4 vc;
void main() { vec2 n = p / screen * 2.0 - 1.0; gl_Position = vec4(n.x, -n.y, 0, 1); vt = t; vc = c; })";
// texelFetch takes whole texel indices, and the cast drops the half that interpolation gives at
// pixel centres. This matches texel to pixel only because the quads sit on whole pixels and are
// drawn at their picture's own size.
const char* kRawFs = R"(#version 330 core
in vec2 vt; in vec4 vc; uniform sampler2D tex; out vec4 o;
void main() { o = texelFetch(tex, ivec2(vt), 0) * vc; })";

struct RawScene {
  GLuint program = 0, vao = 0, vbo = 0, texture = 0;
  GLsizei vertices = 0;
};

GLuint raw_shader(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  return s;
}

// Works out the whole scene on the processor once and uploads it, so a frame afterwards costs only
// the draw. The window's GL context must be current here and again in draw_raw.
RawScene build_raw(const Scene& scene) {
  platform::Atlas atlas;
  const platform::AtlasSlot big = atlas.add(disc(32)), small = atlas.add(disc(16));
  std::vector<platform::AtlasSlot> glyphs;
  // Slot 0 is the space, character 32, so a character's slot is its code less 32: 'S' is 83 and
  // sits at 51.
  for (int c = 32; c < 128; ++c) glyphs.push_back(atlas.add(platform::glyph_picture(c)));
  // Only this first page is uploaded, so both discs and all 96 glyphs have to fit on it for the
  // single draw call to serve.
  const auto& page = atlas.pages()[0];

  std::vector<RawVertex> v;
  auto quad = [&](float x, float y, const platform::AtlasSlot& s, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                  float alpha) {
    // Adding a half rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. SdlScene::draw rounds
    // the same way, so both blend with equal alpha.
    const auto a = static_cast<std::uint8_t>(alpha * 255.0f + 0.5f);
    // Texel coordinates, fetched one texel per pixel: the cheapest shader that gives these pixels.
    const float u0 = static_cast<float>(s.x), v0 = static_cast<float>(s.y);
    const float u1 = static_cast<float>(s.x + s.w), v1 = static_cast<float>(s.y + s.h);
    const float w = static_cast<float>(s.w), h = static_cast<float>(s.h);
    // Two triangles without an index buffer, so the top right and bottom left corners appear twice
    // and each quad takes six vertices.
    const RawVertex q[6] = {{x, y, u0, v0, r, g, b, a},     {x + w, y, u1, v0, r, g, b, a},
                            {x, y + h, u0, v1, r, g, b, a}, {x, y + h, u0, v1, r, g, b, a},
                            {x + w, y, u1, v0, r, g, b, a}, {x + w, y + h, u1, v1, r, g, b, a}};
    v.insert(v.end(), q, q + 6);
  };
  // GL blends triangles in the order they stand in the buffer, so sprites go in first and the
  // labels end up on top, as in the other ways of drawing.
  for (const Sprite& s : scene.sprites) quad(s.x, s.y, s.size == 32 ? big : small, s.r, s.g, s.b, s.alpha);
  for (const Label& l : scene.labels)
    for (std::size_t i = 0; i < l.text.size(); ++i)
      quad(l.x + 8.0f * static_cast<float>(i), l.y, glyphs[static_cast<std::size_t>(l.text[i] - 32)], 255, 255, 255, 1);

  RawScene raw;
  raw.program = glCreateProgram();
  glAttachShader(raw.program, raw_shader(GL_VERTEX_SHADER, kRawVs));
  glAttachShader(raw.program, raw_shader(GL_FRAGMENT_SHADER, kRawFs));
  glLinkProgram(raw.program);
  glGenVertexArrays(1, &raw.vao);
  glBindVertexArray(raw.vao);
  glGenBuffers(1, &raw.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, raw.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(RawVertex)), v.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(RawVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8));
  glEnableVertexAttribArray(2);
  // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0 and white leaves a texel
  // unchanged.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(16));
  glGenTextures(1, &raw.texture);
  glBindTexture(GL_TEXTURE_2D, raw.texture);
  // The default minifying filter expects mipmaps, and with only level 0 uploaded the texture would
  // be incomplete. texelFetch itself does no filtering.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, page.width, page.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, page.rgba.data());
  raw.vertices = static_cast<GLsizei>(v.size());
  return raw;
}

// Sets its program, bindings and blending afresh each frame, because the layer's own frames are
// drawn in the same context between rounds and need not leave this state in place.
void draw_raw(const RawScene& raw) {
  glViewport(0, 0, kWidth, kHeight);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glUseProgram(raw.program);
  glUniform2f(glGetUniformLocation(raw.program, "screen"), kWidth, kHeight);
  glBindVertexArray(raw.vao);
  glBindTexture(GL_TEXTURE_2D, raw.texture);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLES, 0, raw.vertices);
}

// ---- (d) SDL_Renderer with its OpenGL driver ----

struct SdlScene {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  platform::AtlasSlot big, small;
  std::vector<platform::AtlasSlot> glyphs;

  // On failure returns false with whatever was created left in the fields for the destructor to
  // release. The atlas is needed only until its page is uploaded; the slots are kept for copying.
  bool open() {
    // The hint is read when the renderer is created, so it has to be set before
    // SDL_CreateRenderer.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    window = SDL_CreateWindow("bench (SDL_Renderer)", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    // SDL_RENDERER_PRESENTVSYNC is left out so that presenting is not asked to wait for the
    // display, which would hide the drawing time.
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) return false;
    platform::Atlas atlas;
    big = atlas.add(disc(32));
    small = atlas.add(disc(16));
    for (int c = 32; c < 128; ++c) glyphs.push_back(atlas.add(platform::glyph_picture(c)));
    const auto& page = atlas.pages()[0];
    // ABGR8888 names a packed 32-bit value; on a little-endian machine its bytes lie in memory as
    // r, g, b, a, the order of the page's pixels.
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, page.width, page.height);
    SDL_UpdateTexture(texture, nullptr, page.rgba.data(), page.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return true;
  }
  // The texture goes first because destroying the renderer frees its textures too, which would
  // leave this pointer dangling.
  ~SdlScene() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
  int copies = 0;  // per frame; SDL 2.26's OpenGL driver issues one draw call per copy (counted with apitrace)

  void copy(const platform::AtlasSlot& s, float x, float y) {
    ++copies;
    const SDL_Rect src{s.x, s.y, s.w, s.h};
    const SDL_FRect dst{x, y, static_cast<float>(s.w), static_cast<float>(s.h)};
    SDL_RenderCopyF(renderer, texture, &src, &dst);
  }
  void draw(const Scene& scene) {
    copies = 0;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const Sprite& s : scene.sprites) {
      // The tint and alpha belong to the texture, not to the copy, so they must be set before each
      // sprite's copy.
      SDL_SetTextureColorMod(texture, s.r, s.g, s.b);
      SDL_SetTextureAlphaMod(texture, static_cast<std::uint8_t>(s.alpha * 255.0f + 0.5f));
      copy(s.size == 32 ? big : small, s.x, s.y);
    }
    // Without this reset the labels would take the last sprite's tint and alpha.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    for (const Label& l : scene.labels)
      for (std::size_t i = 0; i < l.text.size(); ++i)
        copy(glyphs[static_cast<std::size_t>(l.text[i] - 32)], l.x + 8.0f * static_cast<float>(i), l.y);
    SDL_RenderPresent(renderer);
  }
};

}  // namespace

int main() {
  const Scene scene = make_scene();
  platform::SteadyClock clock;
  platform::Graphics graphics(clock);
  graphics.set_caption("platform bench");
  if (std::string why; !graphics.open_window(kWidth, kHeight, 60, {}, &why)) platform::stop(kProgram, why);
  platform::GraphicsProbe probe(graphics);
  platform::ImageStore images;
  const platform::Image big = images.add({disc(32)}, true), small = images.add({disc(16)}, true);
  platform::DrawList list(images, kWidth, kHeight);
  // Built before sdl.open(), while the layer's context is still current; creating the SDL renderer
  // switches to another context, where these GL names would mean nothing.
  const RawScene raw = build_raw(scene);
  SdlScene sdl;
  if (!sdl.open()) {
    std::fprintf(stderr, "platform_bench: SDL_Renderer unavailable: %s\n", SDL_GetError());
    return 1;
  }

  int empty_calls = 0, our_calls = 0;
  // The layer's fixed cost: clearing, rendering an empty list and swapping. The other figures can
  // be read against it.
  const auto empty = [&] {
    list.begin_frame();
    probe.clear();
    if (std::string why; !probe.render(list, images, &why)) platform::stop(kProgram, why);
    probe.swap();
    empty_calls = probe.draw_calls();
  };
  const auto ours = [&] {
    list.begin_frame();
    probe.clear();
    list.set_blend(platform::Blend::Alpha);
    for (const Sprite& s : scene.sprites) {
      list.set_colour(s.r, s.g, s.b);
      list.set_alpha(s.alpha);
      list.draw_image(s.size == 32 ? big : small, 0, s.x, s.y);
    }
    // The list keeps its colour and alpha between commands, so both return to full white before
    // the text.
    list.set_colour(255, 255, 255);
    list.set_alpha(1);
    for (const Label& l : scene.labels) list.draw_text(l.text, l.x, l.y);
    if (std::string why; !probe.render(list, images, &why)) platform::stop(kProgram, why);
    probe.swap();
    our_calls = probe.draw_calls();
  };
  const auto floor = [&] {
    draw_raw(raw);
    probe.swap();
  };

  std::vector<double> empty_ms, ours_ms, floor_ms, sdl_ms;
  for (int round = -1; round < kRounds; ++round) {  // round -1 warms every path up
    const bool keep = round >= 0;
    std::vector<double> ignored;
    // Creating the SDL renderer, and each round's SDL frames, leave that renderer's context
    // current. The three ways below need the layer's context back.
    probe.make_current();
    for (int i = 0; i < kFramesPerRound; ++i) time_frame(empty, keep ? empty_ms : ignored);
    for (int i = 0; i < kFramesPerRound; ++i) time_frame(ours, keep ? ours_ms : ignored);
    for (int i = 0; i < kFramesPerRound; ++i) time_frame(floor, keep ? floor_ms : ignored);
    for (int i = 0; i < kFramesPerRound; ++i) time_frame([&] { sdl.draw(scene); }, keep ? sdl_ms : ignored);
  }

  const double a = Median(empty_ms), b = Median(ours_ms), c = Median(floor_ms), d = Median(sdl_ms);
  std::printf("(a) empty frame            %7.3f ms/frame  %d draw calls\n", a, empty_calls);
  std::printf("(b) our layer              %7.3f ms/frame  %d draw call(s)\n", b, our_calls);
  std::printf("(c) raw GL, one buffer     %7.3f ms/frame  1 draw call\n", c);
  // The count is that of the last frame: 3,000 sprites and one copy per character, so between
  // 3,280 and 3,440 with labels of 7 to 11 characters.
  std::printf("(d) SDL_Renderer (opengl)  %7.3f ms/frame  %d draw calls (one per copy)\n", d, sdl.copies);
  // Medians keep a few stalled frames from moving the ratios. 1.50 here would mean the layer takes
  // half as long again as the floor; below 1 in the next line means it beats SDL_Renderer.
  std::printf("ours/floor %.2f\n", b / c);
  std::printf("ours/sdl_renderer %.2f\n", b / d);
  return 0;
}
