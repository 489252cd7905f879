// Telling a frame from the one on the window: an identical draw list is skipped; a list that differs in any
// one thing, or a window whose content was spoiled, or a half-second without a real present, is shown.
#include "platform/present_gate.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/plain_pictures.h"

namespace platform {
namespace {

class Gate : public ::testing::Test {
 protected:
  void SetUp() override {
    strip_ = images_.add({support::PlainPicture(4, 4, Rgb{9, 9, 9}), support::PlainPicture(4, 4, Rgb{1, 2, 3})}, true);
    other_ = images_.add({support::PlainPicture(4, 4, Rgb{9, 9, 9}), support::PlainPicture(4, 4, Rgb{1, 2, 3})}, true);
  }

  // A frame with one of each kind of command, and `middle` recorded among them.
  void Record(DrawList& list, const std::function<void(DrawList&)>& middle = {}) {
    list.begin_frame();
    list.set_blend(Blend::Alpha);
    list.set_colour(200, 100, 80);
    list.set_alpha(0.5f);
    list.draw_rect(1, 2, 3, 4);
    if (middle) middle(list);
    list.set_clip(0, 0, 50, 40);
    list.tile_image(strip_, 0, -3, -5);
    list.reset_clip();
    list.draw_image(strip_, 1, 10.5f, 20);
    list.draw_text("Blue's turn", 240, 16);
  }

  ImageStore images_;
  Image strip_, other_;
};

TEST_F(Gate, AnIdenticalFrameIsSkippedAndAnyDifferenceIsShown) {
  DrawList shown(images_, 640, 400);
  Record(shown);
  PresentGate gate;
  ASSERT_TRUE(gate.must_present(shown, images_, 0)) << "nothing is on the window yet";
  gate.presented(shown, images_, 0);

  DrawList same(images_, 640, 400);
  Record(same);
  EXPECT_FALSE(gate.must_present(same, images_, 16));

  // Each case records one command in the middle of the frame, as it was and with one thing changed.
  struct Case {
    const char* name;
    std::function<void(DrawList&)> original, changed;
  };
  const auto rect = [](DrawList& l) { l.draw_rect(5, 6, 7, 8); };
  const Case cases[] = {
      {"a position", rect, [](DrawList& l) { l.draw_rect(5, 6.25f, 7, 8); }},
      {"a colour", rect,
       [](DrawList& l) {
         l.set_colour(200, 100, 81);
         l.draw_rect(5, 6, 7, 8);
       }},
      {"an alpha", rect,
       [](DrawList& l) {
         l.set_alpha(0.51f);
         l.draw_rect(5, 6, 7, 8);
       }},
      {"a blend mode", rect,
       [](DrawList& l) {
         l.set_blend(Blend::Mask);
         l.draw_rect(5, 6, 7, 8);
       }},
      {"a clip", rect,
       [](DrawList& l) {
         l.set_clip(0, 0, 640, 399);
         l.draw_rect(5, 6, 7, 8);
       }},
      {"a frame index", [this](DrawList& l) { l.draw_image(strip_, 1, 7, 7); },
       [this](DrawList& l) { l.draw_image(strip_, 0, 7, 7); }},
      {"an image", [this](DrawList& l) { l.draw_image(strip_, 1, 7, 7); },
       [this](DrawList& l) { l.draw_image(other_, 1, 7, 7); }},
      {"a text character", [](DrawList& l) { l.draw_text("Red's turm", 240, 16); },
       [](DrawList& l) { l.draw_text("Red's turn", 240, 16); }},
  };
  for (const Case& c : cases) {
    DrawList original(images_, 640, 400), changed(images_, 640, 400), again(images_, 640, 400);
    Record(original, c.original);
    Record(again, c.original);
    Record(changed, c.changed);
    PresentGate g;
    g.presented(original, images_, 0);
    EXPECT_FALSE(g.must_present(again, images_, 1)) << c.name << ": the same frame again";
    EXPECT_TRUE(g.must_present(changed, images_, 1)) << c.name;
  }
}

TEST_F(Gate, ASpoiledWindowAnotherStoreOrHalfASecondBringsARealPresent) {
  DrawList list(images_, 640, 400);
  Record(list);
  PresentGate gate;
  gate.presented(list, images_, 1000);
  EXPECT_FALSE(gate.must_present(list, images_, 1499));
  EXPECT_TRUE(gate.must_present(list, images_, 1500)) << "the safety net";
  gate.presented(list, images_, 1500);
  gate.spoil();
  EXPECT_TRUE(gate.must_present(list, images_, 1501)) << "a spoiled window";
  gate.presented(list, images_, 1501);
  EXPECT_FALSE(gate.must_present(list, images_, 1502));
  ImageStore elsewhere;
  DrawList same_elsewhere(elsewhere, 640, 400);
  same_elsewhere.begin_frame();
  EXPECT_TRUE(gate.must_present(same_elsewhere, elsewhere, 1502));
}

// A page's canvas keeps its picture: there an unchanged frame is never shown again, however long the game waits,
// while a change or a spoiled canvas still is.
TEST_F(Gate, WithoutTheSafetyNetAnUnchangedFrameStaysUnshownForever) {
  DrawList list(images_, 640, 400);
  Record(list);
  PresentGate gate(PresentGate::kNever);
  EXPECT_TRUE(gate.must_present(list, images_, 0)) << "nothing shown yet";
  gate.presented(list, images_, 1000);
  EXPECT_FALSE(gate.must_present(list, images_, 1000 + 3'600'000));
  gate.spoil();
  EXPECT_TRUE(gate.must_present(list, images_, 1000 + 3'600'000));
}

}  // namespace
}  // namespace platform
