// The X driver itself: a window that is gone by the time it is asked about, as a game's window is for a moment
// after the game ends, is passed over instead of ending the test program.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>

// After gtest: Xlib's macros (None, Bool) would change its names.
#include "xdriver.h"

namespace {

using namespace std::chrono_literals;

TEST(XDriver, AWindowThatIsGoneIsPassedOver) {
  const char* name = std::getenv("DISPLAY");
  ASSERT_NE(name, nullptr) << "the end-to-end tests run on an X display";
  e2e::XDriver x(name);
  ASSERT_TRUE(x.connected());
  Display* other = XOpenDisplay(name);
  ASSERT_NE(other, nullptr);
  const Window gone = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 16, 16, 0, 0, 0);
  XDestroyWindow(other, gone);
  XSync(other, False);
  XCloseDisplay(other);

  EXPECT_EQ(x.size(gone), (std::array<int, 2>{0, 0}));
  EXPECT_EQ(x.title(gone), "");
  EXPECT_EQ(x.icon_size(gone), std::nullopt);
  EXPECT_FALSE(x.find_window("no window has this title", 100ms).has_value());
}

}  // namespace
