// Packing frames into texture pages: no two frames overlap, each frame's border repeats its own edge, a frame
// too large to share a page gets one of its own, and frames fill pages before new ones open.
#include "platform/atlas.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/pictures.h"

namespace platform {
namespace {

// A w × h frame whose every pixel says which frame and which pixel it is.
Pixels Frame(int w, int h, int id) {
  return test_support::PictureOf(w, h, [id](int x, int y) { return test_support::Rgba{id, x % 256, y % 256, 255}; });
}

const std::uint8_t* PageTexel(const Atlas::Page& page, int x, int y) {
  return page.rgba.data() + (static_cast<std::size_t>(y) * page.width + x) * 4;
}

struct Placed {
  AtlasSlot slot;
  Pixels frame;
};

TEST(Atlas, FramesNeverOverlapAndEachBorderRepeatsItsOwnEdge) {
  Atlas atlas(64);
  std::vector<Placed> placed;
  const int sizes[][2] = {{10, 7}, {30, 30}, {5, 20}, {16, 16}, {40, 3}, {1, 1}, {20, 25}, {9, 9}, {62, 10}, {3, 40}};
  for (int i = 0; i < 10; ++i) {
    Pixels frame = Frame(sizes[i][0], sizes[i][1], i + 1);
    placed.push_back({atlas.add(frame), frame});
  }
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const AtlasSlot& a = placed[i].slot;
    const Atlas::Page& page = atlas.pages()[static_cast<std::size_t>(a.page)];
    // The frame and its ring lie inside the page.
    ASSERT_GE(a.x - kAtlasBorder, 0);
    ASSERT_GE(a.y - kAtlasBorder, 0);
    ASSERT_LE(a.x + a.w + kAtlasBorder, page.width);
    ASSERT_LE(a.y + a.h + kAtlasBorder, page.height);
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const AtlasSlot& b = placed[j].slot;
      if (a.page != b.page) continue;
      const bool apart =
          a.x + a.w + kAtlasBorder <= b.x - kAtlasBorder || b.x + b.w + kAtlasBorder <= a.x - kAtlasBorder ||
          a.y + a.h + kAtlasBorder <= b.y - kAtlasBorder || b.y + b.h + kAtlasBorder <= a.y - kAtlasBorder;
      EXPECT_TRUE(apart) << "frames " << i << " and " << j << " overlap";
    }
    // Every texel of the frame and of its ring shows the frame's own nearest pixel.
    const Pixels& frame = placed[i].frame;
    for (int y = -kAtlasBorder; y < a.h + kAtlasBorder; ++y)
      for (int x = -kAtlasBorder; x < a.w + kAtlasBorder; ++x) {
        const std::uint8_t* got = PageTexel(page, a.x + x, a.y + y);
        const std::uint8_t* want = frame.at(std::clamp(x, 0, a.w - 1), std::clamp(y, 0, a.h - 1));
        ASSERT_TRUE(std::equal(got, got + 4, want)) << "frame " << i << " at " << x << ", " << y;
      }
  }
}

TEST(Atlas, AFrameLargerThanAPageGetsAPageOfItsOwnAndTheSharedPageStaysOpen) {
  Atlas atlas(64);
  const AtlasSlot small = atlas.add(Frame(10, 10, 1));
  const AtlasSlot big = atlas.add(Frame(100, 20, 2));
  const AtlasSlot after = atlas.add(Frame(10, 10, 3));
  ASSERT_EQ(atlas.pages().size(), 2u);
  EXPECT_NE(big.page, small.page);
  EXPECT_EQ(atlas.pages()[static_cast<std::size_t>(big.page)].width, 100 + 2 * kAtlasBorder);
  EXPECT_EQ(atlas.pages()[static_cast<std::size_t>(big.page)].height, 20 + 2 * kAtlasBorder);
  EXPECT_EQ(after.page, small.page) << "later frames still share the first page";
}

TEST(Atlas, PagesFillBeforeNewOnesOpen) {
  struct Case {
    int frames, side;
    std::size_t pages;
  };
  // With the border, a 30 × 30 frame takes 32 × 32: four to a page of 64.
  const Case cases[] = {{1, 30, 1}, {4, 30, 1}, {5, 30, 2}, {9, 30, 3}, {16, 14, 1}, {17, 14, 2}};
  for (const Case& c : cases) {
    Atlas atlas(64);
    for (int i = 0; i < c.frames; ++i) atlas.add(Frame(c.side, c.side, i));
    EXPECT_EQ(atlas.pages().size(), c.pages) << c.frames << " frames of " << c.side;
  }
}

}  // namespace
}  // namespace platform
