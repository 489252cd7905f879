// The recorded draw list: a kept frame appended to a new one, and an outline's rim.
#include "platform/draw_list.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(DrawList, AppendAddsAKeptFrameAsItWasDrawnAndKeepsTheStateInForce) {
  ImageStore images;
  DrawList kept(images, 64, 32);
  kept.set_colour(1, 2, 3);
  kept.set_alpha(0.5f);
  kept.draw_text("kept", 4, 5);
  kept.set_clip(0, 0, 8, 8);
  kept.draw_rect(1, 1, 2, 2);
  kept.draw_text("too", 6, 7);

  DrawList list(images, 64, 32);
  list.begin_frame();
  list.draw_text("new", 0, 0);
  list.set_colour(9, 9, 9);
  list.append(kept);
  list.draw_text("over", 1, 1);

  const auto& commands = list.commands();
  ASSERT_EQ(commands.size(), 5u);
  for (std::size_t i = 0; i < 3; ++i) {
    DrawCommand expected = kept.commands()[i];
    expected.text_offset = commands[1 + i].text_offset;  // texts now lie after this frame's own
    EXPECT_EQ(commands[1 + i], expected) << i;
  }
  EXPECT_EQ(list.text(commands[0]), "new");
  EXPECT_EQ(list.text(commands[1]), "kept");
  EXPECT_EQ(list.text(commands[3]), "too");
  EXPECT_EQ(list.text(commands[4]), "over");
  EXPECT_EQ(list.texts(), "newkepttooover");
  EXPECT_EQ(commands[4].colour, (Rgb{9, 9, 9})) << "the state in force carries on";
  EXPECT_EQ(commands[4].alpha, 1);
  EXPECT_EQ(kept.commands().size(), 3u) << "the kept frame is left as it was";
}

// Every pixel of a 2-pixel rim inside (3, 4, 10, 8) is covered, and none of its middle or outside it.
TEST(DrawList, AnOutlineCoversItsRimInsideTheRectangleAndNothingElse) {
  ImageStore images;
  DrawList list(images, 20, 20);
  list.begin_frame();
  list.draw_outline(3, 4, 10, 8, 2);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      bool covered = false;
      for (const DrawCommand& c : list.commands())
        covered = covered || (c.kind == DrawKind::Rect && px > c.x && px < c.x + c.w && py > c.y && py < c.y + c.h);
      const bool inside = x >= 3 && x < 13 && y >= 4 && y < 12;
      const bool middle = x >= 5 && x < 11 && y >= 6 && y < 10;
      EXPECT_EQ(covered, inside && !middle) << x << ", " << y;
    }
}

}  // namespace
}  // namespace platform
