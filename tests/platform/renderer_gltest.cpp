// The GL renderer's pixels, read back from a real window under X: the mask threshold, the alpha blending
// formula, tinting, the clip, tiling with negative offsets, fractional positions, the text extent and batching.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/clock.h"
#include "platform/draw_list.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/graphics_probe.h"
#include "platform/image_store.h"
#include "platform/input.h"
#include "png_writer.h"
#include "tests/support/pictures.h"
#include "xdriver.h"

namespace platform {
namespace {

constexpr int kW = 96;
constexpr int kH = 64;
using test_support::Rgba;
// A w × h picture whose pixels a function gives.
const auto picture = test_support::PictureOf;

class Renderer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    clock_ = new SteadyClock;
    graphics_ = new Graphics(*clock_);
    graphics_->set_caption("renderer test");
    if (!graphics_->open_window(kW, kH, 60, {}, &error_)) {
      delete graphics_;
      graphics_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete graphics_;
    delete clock_;
  }
  void SetUp() override {
    ASSERT_NE(graphics_, nullptr) << error_;
    list_.begin_frame();
    // Every test starts from black, drawn opaque.
    list_.set_blend(Blend::Mask);
    list_.set_colour(0, 0, 0);
    list_.draw_rect(0, 0, kW, kH);
    list_.set_colour(255, 255, 255);
  }

  void render() {
    ASSERT_TRUE(probe().render(list_, images_, &error_)) << error_;
    pixels_ = probe().read_pixels();
  }
  Rgba at(int x, int y) const {
    const std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * kW + x) * 4;
    return {p[0], p[1], p[2], 255};
  }
  // The graphics as the tests look inside them: drawn and read back outside the paced present.
  static GraphicsProbe probe() { return GraphicsProbe(*graphics_); }
  static bool near(const Rgba& a, const Rgba& b, int tolerance = 2) {
    for (int i = 0; i < 3; ++i)
      if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
  }

  static inline SteadyClock* clock_ = nullptr;
  static inline Graphics* graphics_ = nullptr;
  static inline std::string error_;
  // One store for the whole suite, as in a program: the renderer keeps what it has uploaded.
  static inline ImageStore images_;
  DrawList list_{images_, kW, kH};
  std::vector<std::uint8_t> pixels_;
};

#define EXPECT_PIXEL(x, y, ...)                                                                                    \
  do {                                                                                                             \
    const Rgba got = at(x, y), want = Rgba{__VA_ARGS__};                                                           \
    EXPECT_TRUE(near(got, want)) << "pixel (" << (x) << ", " << (y) << ") is " << got[0] << ", " << got[1] << ", " \
                                 << got[2];                                                                        \
  } while (0)

TEST_F(Renderer, BothBuffersStartBlackAfterOpening) {
  pixels_ = probe().read_pixels();
  EXPECT_PIXEL(0, 0, 0, 0, 0);
  EXPECT_PIXEL(kW - 1, kH - 1, 0, 0, 0);
}

TEST_F(Renderer, MaskModeDrawsAlphaFromOneHalfUpOpaque) {
  // Columns of alpha 127, 128 and 255 (127/255 is just below one half).
  const Image img = images_.add({picture(3, 1,
                                         [](int x, int) {
                                           return Rgba{200, 40, 40, x == 0 ? 127 : x == 1 ? 128 : 255};
                                         })},
                                false);
  list_.draw_image(img, 0, 10, 10);
  list_.set_alpha(0.49f);  // the current alpha multiplies the picture's
  list_.draw_image(img, 0, 10, 20);
  list_.set_alpha(0.51f);
  list_.draw_image(img, 0, 10, 30);
  render();
  EXPECT_PIXEL(10, 10, 0, 0, 0);
  EXPECT_PIXEL(11, 10, 200, 40, 40);  // drawn opaque, not mixed
  EXPECT_PIXEL(12, 10, 200, 40, 40);
  EXPECT_PIXEL(12, 20, 0, 0, 0);
  EXPECT_PIXEL(11, 30, 0, 0, 0);  // 128/255 × 0.51 < 0.5
  EXPECT_PIXEL(12, 30, 200, 40, 40);
}

TEST_F(Renderer, AlphaBlendingMixesSourceByAlpha) {
  list_.set_colour(200, 100, 0);
  list_.draw_rect(0, 0, kW, kH);
  list_.set_blend(Blend::Alpha);
  struct Case {
    float alpha;
    int x;
  };
  for (Case c : {Case{0.4f, 0}, Case{0.2f, 10}, Case{1.0f, 20}, Case{0.0f, 30}}) {
    list_.set_alpha(c.alpha);
    list_.set_colour(0, 50, 250);
    list_.draw_rect(static_cast<float>(c.x), 0, 10, 10);
  }
  render();
  // source × alpha + destination × (1 − alpha)
  EXPECT_PIXEL(5, 5, 120, 80, 100);
  EXPECT_PIXEL(15, 5, 160, 90, 50);
  EXPECT_PIXEL(25, 5, 0, 50, 250);
  EXPECT_PIXEL(35, 5, 200, 100, 0);
}

TEST_F(Renderer, ColourTintsImagesRectanglesAndText) {
  const Image img = images_.add({picture(4, 4, [](int, int) { return Rgba{255, 128, 255, 255}; })}, true);
  list_.set_colour(200, 100, 50);
  list_.draw_image(img, 0, 2, 2);
  list_.draw_rect(10, 2, 4, 4);
  list_.draw_text("##########", 20, 2);  // '#' lights pixels in the middle of its cell
  render();
  EXPECT_PIXEL(3, 3, 200, 50, 50);  // white × tint; 128 × 100 / 255 ≈ 50
  EXPECT_PIXEL(11, 3, 200, 100, 50);
  bool text_tinted = false;
  for (int y = 2; y < 18; ++y)
    for (int x = 20; x < 28; ++x) {
      const Rgba p = at(x, y);
      EXPECT_TRUE(near(p, Rgba{0, 0, 0, 255}) || near(p, Rgba{200, 100, 50, 255}, 3))
          << "text pixel " << x << ", " << y;
      text_tinted |= near(p, Rgba{200, 100, 50, 255}, 3);
    }
  EXPECT_TRUE(text_tinted);
}

TEST_F(Renderer, ClipLimitsEveryDrawUntilReset) {
  list_.set_clip(10, 20, 30, 15);
  list_.set_colour(0, 255, 0);
  list_.draw_rect(0, 0, kW, kH);
  list_.reset_clip();
  list_.set_colour(0, 0, 255);
  list_.draw_rect(80, 60, 50, 50);  // partly off screen
  render();
  EXPECT_PIXEL(10, 20, 0, 255, 0);
  EXPECT_PIXEL(39, 34, 0, 255, 0);
  EXPECT_PIXEL(9, 20, 0, 0, 0);
  EXPECT_PIXEL(40, 34, 0, 0, 0);
  EXPECT_PIXEL(39, 35, 0, 0, 0);
  EXPECT_PIXEL(10, 19, 0, 0, 0);
  EXPECT_PIXEL(95, 63, 0, 0, 255);
}

// A clip with no width or height, or a negative one, draws nothing at all (not a mirrored strip).
TEST_F(Renderer, AnEmptyOrNegativeClipDrawsNothing) {
  const ClipRect clips[] = {{10, 10, 0, 20}, {10, 10, 20, 0}, {40, 10, -20, 20}, {10, 40, 20, -20}, {30, 30, -5, -5}};
  const Image img = images_.add({picture(4, 4, [](int, int) { return Rgba{255, 255, 0, 255}; })}, false);
  for (const ClipRect& clip : clips) {
    SetUp();
    list_.set_clip(clip.x, clip.y, clip.w, clip.h);
    list_.set_colour(0, 255, 0);
    list_.draw_rect(0, 0, kW, kH);
    list_.set_colour(255, 255, 255);
    list_.draw_image(img, 0, 12.5f, 12);
    list_.tile_image(img, 0, 0, 0);
    list_.draw_text("Wide", 5, 5);
    list_.reset_clip();
    render();
    int lit = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) lit += at(x, y) != Rgba{0, 0, 0, 255};
    EXPECT_EQ(lit, 0) << "clip " << clip.x << ", " << clip.y << ", " << clip.w << ", " << clip.h;
  }
}

TEST_F(Renderer, TilingCoversTheClipOnTheGridThroughAnyPoint) {
  // Each texel of a 4 × 4 picture has its own colour, so a pixel tells which texel it shows.
  const Image img = images_.add({picture(4, 4, [](int x, int y) { return Rgba{x * 60, y * 60, 100, 255}; })}, false);
  list_.set_clip(8, 8, 24, 24);
  list_.tile_image(img, 0, -3, -5);
  list_.reset_clip();
  render();
  for (int y = 8; y < 32; ++y)
    for (int x = 8; x < 32; ++x) {
      const int tx = (x + 3) % 4, ty = (y + 5) % 4;
      ASSERT_TRUE(near(at(x, y), Rgba{tx * 60, ty * 60, 100, 255})) << x << ", " << y;
    }
  EXPECT_PIXEL(7, 8, 0, 0, 0);
  EXPECT_PIXEL(32, 31, 0, 0, 0);
}

TEST_F(Renderer, FractionalPositionsAreNotRounded) {
  list_.set_colour(255, 255, 255);
  list_.draw_rect(10.45f, 10.45f, 1.2f, 1.2f);  // covers the pixel centres 10.5 and 11.5
  // A filtered picture a quarter pixel off the grid mixes neighbouring texels; an unfiltered one does not.
  // Every sample lies a quarter texel from any texel edge, where GPUs of every precision agree.
  const auto black_white = [](int x, int) { return x == 0 ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255}; };
  const Image filtered = images_.add({picture(2, 1, black_white)}, true);
  const Image unfiltered = images_.add({picture(2, 1, black_white)}, false);
  list_.draw_image(filtered, 0, 30.25f, 20);
  list_.draw_image(unfiltered, 0, 40.25f, 20);
  render();
  EXPECT_PIXEL(10, 10, 255, 255, 255);
  EXPECT_PIXEL(11, 11, 255, 255, 255);
  EXPECT_PIXEL(12, 11, 0, 0, 0);
  EXPECT_PIXEL(9, 10, 0, 0, 0);
  EXPECT_PIXEL(31, 20, 191, 191, 191);  // three quarters of the way from the black texel to the white one
  EXPECT_PIXEL(40, 20, 0, 0, 0);        // the unfiltered picture shows whole texels
  EXPECT_PIXEL(41, 20, 255, 255, 255);
  EXPECT_PIXEL(42, 20, 0, 0, 0);  // its right edge, 42.25, is not rounded up to cover pixel 42
}

TEST_F(Renderer, TextCoversEightPixelsPerDrawableCharacterAndSixteenRows) {
  list_.draw_text("W\x01M\x80|", 20, 30);  // three drawable characters
  render();
  int left = kW, right = -1, top = kH, bottom = -1;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (at(x, y)[0] > 60) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  EXPECT_GE(left, 20);
  EXPECT_LT(right, 20 + 3 * 8);
  EXPECT_GE(right, 20 + 2 * 8) << "the third glyph lands in the third cell";
  EXPECT_GE(top, 30);
  EXPECT_LT(bottom, 30 + 16);
  EXPECT_EQ(text_width("W\x01M\x80|"), 24);
}

// A character the font lacks is drawn as its stand-in, pixel for pixel, in the text's colour: a box round its
// code point in small digits, one cell wide, or two beyond U+FFFF; the next character follows it.
TEST_F(Renderer, CharactersTheFontLacksAreDrawnAsTheirStandIns) {
  const std::string text =
      "\xc3\xa9\xf0\x9f\x98\x80"
      "A";  // U+00E9, U+1F600, then a glyph of the font
  list_.set_colour(255, 200, 0);
  list_.draw_text(text, 10, 20);
  render();
  ASSERT_EQ(text_width(text), 32);
  for (int y = 0; y < kGlyphHeight; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool lit = x < 8    ? stand_in_pixel(0xE9, x, y)
                       : x < 24 ? stand_in_pixel(0x1F600, x - 8, y)
                                : glyph_pixel('A', x - 24, y);
      EXPECT_TRUE(near(at(10 + x, 20 + y), lit ? Rgba{255, 200, 0, 255} : Rgba{0, 0, 0, 255})) << x << ", " << y;
    }
}

// The renderer's promise: a new draw call only when the texture page, the blend mode or the sampling changes;
// colour, alpha, clip and the kind of command never start one.
TEST_F(Renderer, DrawCallsStartOnlyWhereThePageTheBlendModeOrTheSamplingChanges) {
  const Image small = images_.add({picture(8, 8, [](int, int) { return Rgba{255, 0, 0, 255}; })}, true);
  const Image other = images_.add({picture(8, 8, [](int, int) { return Rgba{0, 0, 255, 255}; })}, false);
  // Wider than a shared page (2048), so it gets a page of its own.
  const Image wide = images_.add({picture(2100, 2, [](int, int) { return Rgba{0, 255, 0, 255}; })}, false);
  struct Case {
    const char* name;
    std::function<void(DrawList&)> draw;  // after the black background, drawn in mask mode
    int calls;
  };
  const Case cases[] = {
      {"the background alone", [](DrawList&) {}, 1},
      {"rectangles, text and images of the shared page",
       [&](DrawList& l) {
         l.draw_rect(1, 1, 5, 5);
         l.draw_text("mixed", 10, 10);
         l.draw_image(small, 0, 20, 20);
         l.draw_image(other, 0, 30, 20);
         l.tile_image(small, 0, 0, 0);
       },
       1},
      {"colour, alpha and clip changes",
       [&](DrawList& l) {
         for (int i = 0; i < 20; ++i) {
           l.set_colour(i * 10, 255 - i * 10, 0);
           l.set_alpha(static_cast<float>(i) / 20.0f);
           l.set_clip(static_cast<float>(i), 0, 30, 30);
           l.draw_image(small, 0, static_cast<float>(i), 5);
         }
         l.reset_clip();
       },
       1},
      {"mask, alpha, mask",
       [&](DrawList& l) {
         l.set_blend(Blend::Alpha);
         l.draw_rect(0, 0, 4, 4);
         l.set_blend(Blend::Mask);
         l.draw_rect(0, 0, 4, 4);
       },
       3},
      {"a filtered image off the pixel grid between whole-pixel draws",
       [&](DrawList& l) {
         l.draw_image(small, 0, 10.5f, 10);
         l.draw_rect(0, 0, 4, 4);
       },
       3},
      {"an image on a page of its own",
       [&](DrawList& l) {
         l.draw_image(wide, 0, 0, 40);
         l.draw_rect(0, 0, 4, 4);
       },
       3},
  };
  for (const Case& c : cases) {
    SetUp();
    list_.set_blend(Blend::Mask);
    c.draw(list_);
    render();
    EXPECT_EQ(probe().draw_calls(), c.calls) << c.name;
  }
}

TEST_F(Renderer, ThousandsOfQuadsFromOneTextureAreOneDrawCall) {
  const Image a = images_.add({picture(16, 16, [](int, int) { return Rgba{255, 0, 0, 255}; })}, true);
  const Image b = images_.add({picture(32, 32, [](int, int) { return Rgba{0, 255, 0, 160}; })}, false);
  list_.set_blend(Blend::Alpha);
  for (int i = 0; i < 5000; ++i) {
    list_.set_alpha(static_cast<float>(i % 10) / 10.0f);
    list_.set_colour(i % 256, 255, 128);
    if (i % 7 == 0) list_.set_clip(static_cast<float>(i % 50), 0, 40, 40);
    list_.draw_image(i % 2 ? a : b, 0, static_cast<float>(i % 90), static_cast<float>(i % 60));
    if (i % 100 == 0) list_.draw_text("12", 1, 1);
    if (i % 100 == 50) list_.draw_rect(3, 3, 4, 4);
  }
  list_.reset_clip();
  render();
  // The black background went out in mask mode, everything after in alpha mode.
  EXPECT_EQ(probe().draw_calls(), 2);

  list_.begin_frame();
  list_.set_blend(Blend::Mask);
  list_.draw_rect(0, 0, 4, 4);
  list_.set_blend(Blend::Alpha);
  list_.draw_rect(0, 0, 4, 4);
  list_.set_blend(Blend::Mask);
  list_.draw_rect(0, 0, 4, 4);
  render();
  EXPECT_EQ(probe().draw_calls(), 3) << "each change of blend mode starts a draw call";
}

// A frame with something of everything: filtered and unfiltered images off the pixel grid, alpha, text.
void draw_busy_frame(DrawList& list, ImageStore& images) {
  const Image gradient = images.add({picture(16, 16,
                                             [](int x, int y) {
                                               return Rgba{x * 16, y * 16, 255 - x * 8, 255};
                                             })},
                                    true);
  list.set_blend(Blend::Alpha);
  list.draw_image(gradient, 0, 3.5f, 2.25f);
  list.draw_image(gradient, 0, 60, 30);
  list.set_alpha(0.5f);
  list.set_colour(40, 220, 90);
  list.draw_rect(20, 10, 30, 40);
  list.set_alpha(1);
  list.set_colour(255, 255, 255);
  list.draw_text("Ab1", 40.7f, 44);
}

// Every output pixel is the frame's pixel under it: the enlargement repeats each game pixel exactly.
void expect_enlarged(const std::vector<std::uint8_t>& frame, const std::vector<std::uint8_t>& output,
                     const Viewport& v) {
  ASSERT_EQ(output.size(), static_cast<std::size_t>(v.output_w) * v.output_h * 4);
  int wrong = 0;
  for (int y = 0; y < v.output_h; ++y)
    for (int x = 0; x < v.output_w; ++x) {
      const std::uint8_t* got = output.data() + (static_cast<std::size_t>(y) * v.output_w + x) * 4;
      const int gx = v.to_game_x(x), gy = v.to_game_y(y);
      const bool inside = gx >= 0 && gy >= 0 && gx < v.picture_w && gy < v.picture_h && x < v.x + v.w && y < v.y + v.h;
      std::uint8_t black[4] = {0, 0, 0, 255};
      const std::uint8_t* want = inside ? frame.data() + (static_cast<std::size_t>(gy) * v.picture_w + gx) * 4 : black;
      wrong += std::equal(got, got + 3, want) ? 0 : 1;
    }
  EXPECT_EQ(wrong, 0) << "of " << v.output_w * v.output_h << " output pixels";
}

TEST_F(Renderer, EnlargedWindowsRepeatEveryGamePixelAsASharpBlock) {
  draw_busy_frame(list_, images_);
  render();
  const std::vector<std::uint8_t> plain = pixels_;
  for (int factor : {2, 3}) {
    ASSERT_TRUE(graphics_->open_window(kW, kH, 60, WindowScale{false, factor}, &error_)) << error_;
    const Viewport& v = graphics_->viewport();
    EXPECT_EQ((std::array<int, 2>{v.output_w, v.output_h}), (std::array<int, 2>{kW * factor, kH * factor}));
    ASSERT_TRUE(probe().render(list_, images_, &error_)) << error_;
    EXPECT_EQ(probe().read_pixels(), plain) << "the game's own picture is the same at factor " << factor;
    probe().compose();
    expect_enlarged(plain, probe().read_output_pixels(), v);
  }
  ASSERT_TRUE(graphics_->open_window(kW, kH, 60, {}, &error_)) << error_;
  EXPECT_TRUE(graphics_->viewport().direct());
}

// A filled window at a scale between whole factors: the picture, enlarged by the whole factor just above and
// reduced smoothly into place, keeps every stripe of one game pixel plain (a white column stays near white, a
// black one near black), where enlarging straight by the fraction would blur some stripes into grey.
TEST_F(Renderer, AFilledWindowKeepsEveryOnePixelStripeAtAScaleBetweenWholeFactors) {
  ASSERT_TRUE(graphics_->open_window(kW, kH, 60, WindowScale{true, 1, true}, &error_)) << error_;
  for (int x = 0; x < kW; x += 2) list_.draw_rect(static_cast<float>(x), 0, 1, kH);
  e2e::XDriver x(std::getenv("DISPLAY"));
  const auto window = x.find_window("renderer test", std::chrono::seconds(5));
  ASSERT_TRUE(window.has_value());
  x.resize(*window, kW * 5 / 4, kH * 5 / 4 + 6);
  for (int tries = 0; tries < 50 && graphics_->viewport().output_w != kW * 5 / 4; ++tries) {
    usleep(20'000);
    SDL_PumpEvents();  // as a game's input does at each query
    ASSERT_TRUE(graphics_->present(list_, images_, &error_)) << error_;  // takes the window's new size
  }
  const Viewport v = graphics_->viewport();
  ASSERT_DOUBLE_EQ(v.scale, 1.25);
  EXPECT_EQ(v.y, 3) << "centred";
  ASSERT_TRUE(probe().render(list_, images_, &error_)) << error_;
  probe().compose();
  const std::vector<std::uint8_t> out = probe().read_output_pixels();
  const int row = v.y + v.h / 2;
  for (int gx = 0; gx < kW; ++gx) {
    const bool white = gx % 2 == 0;
    int best = white ? 0 : 255;
    for (int ox = v.x; ox < v.x + v.w; ++ox) {
      if (static_cast<int>((ox - v.x + 0.5) / v.scale) != gx) continue;  // the game pixel under its centre
      const int red = out[(static_cast<std::size_t>(row) * v.output_w + ox) * 4];
      best = white ? std::max(best, red) : std::min(best, red);
    }
    if (white) {
      EXPECT_GE(best, 204) << "white stripe " << gx;
    } else {
      EXPECT_LE(best, 51) << "black stripe " << gx;
    }
  }
  ASSERT_TRUE(graphics_->open_window(kW, kH, 60, {}, &error_)) << error_;
}

// A display without a mode of the picture's size: the desktop's full screen, the picture at the largest
// whole factor in the middle, black all around.
TEST_F(Renderer, AFullScreenOfAnotherSizeCentresTheEnlargedPictureOnBlack) {
  draw_busy_frame(list_, images_);
  render();
  const std::vector<std::uint8_t> plain = pixels_;
  ASSERT_TRUE(graphics_->open_full_screen(kW, kH, 32, 30, &error_)) << error_;
  const Viewport v = graphics_->viewport();
  ASSERT_GT(v.output_w, kW) << "the test display is larger than the picture";
  EXPECT_EQ(v.scale, std::floor(std::min(v.output_w / double{kW}, v.output_h / double{kH})));
  EXPECT_EQ(v.x, (v.output_w - v.w) / 2);
  EXPECT_EQ(v.y, (v.output_h - v.h) / 2);
  EXPECT_EQ(graphics_->rate(), 30);
  ASSERT_TRUE(probe().render(list_, images_, &error_)) << error_;
  probe().compose();
  expect_enlarged(plain, probe().read_output_pixels(), v);
  ASSERT_TRUE(graphics_->open_window(kW, kH, 60, {}, &error_)) << error_;
}

// A waiting game presents the same frame again and again: it is shown once, then only paced, until something
// may have spoiled the window (each window event below, or opening the graphics again) brings a real present.
// The window shows the frame throughout.
TEST_F(Renderer, AnUnchangedFrameIsShownOnceUntilTheWindowIsSpoiled) {
  Input input;
  graphics_->attach_input(input);
  draw_busy_frame(list_, images_);
  render();
  std::vector<std::uint8_t> expected_rgb;
  for (std::size_t i = 0; i < pixels_.size(); ++i)
    if (i % 4 != 3) expected_rgb.push_back(pixels_[i]);
  // What the X server shows in the window, as a player would see it.
  e2e::XDriver x(std::getenv("DISPLAY"));
  const auto window = x.find_window("renderer test", std::chrono::seconds(5));
  ASSERT_TRUE(window.has_value());
  const auto on_screen = [&] {
    x.sync();
    return x.screenshot(*window).rgb;
  };
  const auto present_and_count = [&] {
    const int before = probe().presented_frames();
    EXPECT_TRUE(graphics_->present(list_, images_, &error_)) << error_;
    EXPECT_EQ(on_screen(), expected_rgb) << "the window shows the frame";
    return probe().presented_frames() - before;
  };
  EXPECT_EQ(present_and_count(), 1) << "drawn outside present(): shown for real";
  EXPECT_EQ(present_and_count(), 0) << "the same frame again is skipped";
  const int skipped = probe().skipped_frames();
  EXPECT_EQ(present_and_count(), 0);
  EXPECT_EQ(probe().skipped_frames(), skipped + 1);

  const std::pair<const char*, Uint8> events[] = {
      {"exposed", SDL_WINDOWEVENT_EXPOSED},   {"shown", SDL_WINDOWEVENT_SHOWN},
      {"restored", SDL_WINDOWEVENT_RESTORED}, {"size changed", SDL_WINDOWEVENT_SIZE_CHANGED},
      {"resized", SDL_WINDOWEVENT_RESIZED},   {"moved to a display", SDL_WINDOWEVENT_DISPLAY_CHANGED},
  };
  for (const auto& [name, event] : events) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    input.mouse_x();  // a query processes the window's events, as every frame's do
    EXPECT_EQ(present_and_count(), 1) << name << " brings a real present";
    EXPECT_EQ(present_and_count(), 0) << name << ": and then skipping again";
  }
  ASSERT_TRUE(graphics_->open_window(kW, kH, 60, {}, &error_)) << error_;
  EXPECT_EQ(present_and_count(), 1) << "the first frame after opening";
  EXPECT_EQ(present_and_count(), 0);
}

// The atlas rings each frame with a one-texel border, so a picture two texels narrower than the card's largest
// texture is the widest that can be drawn; one texel wider is refused with one line when it is loaded, instead
// of drawing black.
TEST_F(Renderer, APictureWiderThanTheGraphicsCardHoldsIsRefusedWhenLoaded) {
  const int limit = graphics_->max_texture_size();
  ASSERT_GT(limit, 2);
  if (limit - 1 > 16384) GTEST_SKIP() << "the PNG decoder refuses such a picture before the card's limit matters";
  const auto folder = std::filesystem::temp_directory_path() / ("renderer_gltest-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const auto strip = [&](int width) {
    const std::string path = (folder / ("wide-" + std::to_string(width) + ".png")).string();
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * 3, 0);
    for (std::size_t i = 0; i < rgb.size(); i += 3) rgb[i] = 200;
    EXPECT_TRUE(pngwrite::save(path, pngwrite::encode_rgb(width, 1, rgb)));
    return path;
  };
  ImageStore store;
  store.set_max_texture_size(limit);
  const std::string too_wide = strip(limit - 1);
  std::string why;
  EXPECT_FALSE(store.load(too_wide, kImageDefault, &why));
  EXPECT_EQ(why.rfind(too_wide + ": ", 0), 0u) << why;
  const std::string most = std::to_string(limit - 2);
  EXPECT_NE(why.find("at most " + most + " x " + most), std::string::npos) << why;
  EXPECT_EQ(why.find('\n'), std::string::npos);

  const Image widest = store.load(strip(limit - 2), kImageDefault, &why);
  ASSERT_TRUE(widest) << why;
  DrawList list(store, kW, kH);
  list.draw_image(widest, 0, 0, 5);
  ASSERT_TRUE(probe().render(list, store, &error_)) << error_;
  pixels_ = probe().read_pixels();
  EXPECT_PIXEL(kW - 1, 5, 200, 0, 0);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform
