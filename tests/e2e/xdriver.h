// Drives real programs under an X server for end-to-end tests: starts them, finds their windows, moves the
// pointer, clicks and types through the XTEST extension (real X input, as a player's), takes screenshots and
// raises the close request the way a window manager's close box does, and resizes windows as a player would.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// A started program; its stdout and stderr go to files that the test can read.
class Process {
 public:
  // Runs in `folder` when one is given, else in the test's own working folder.
  Process(const std::string& program, const std::vector<std::string>& args, const std::string& display,
          const std::string& folder = "");
  ~Process();  // kills the program if it still runs
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // The exit code once the program has ended by itself within `timeout`; nothing if it still runs.
  std::optional<int> wait(std::chrono::milliseconds timeout);
  bool running();
  std::string stdout_text() const;
  std::string stderr_text() const;

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::string stdout_path_;
  std::string stderr_path_;
};

// A private X server, for tests that need a screen of their own size (a full screen of 640 × 480).
class Xvfb {
 public:
  Xvfb(int width, int height);
  ~Xvfb();
  // ":N" once the server is ready; empty when it did not start within ten seconds.
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // top row first
  std::array<int, 3> at(int x, int y) const;
  bool save_png(const std::string& path) const;
  // A part of the shot (the picture inside a border).
  Screenshot crop(int x, int y, int w, int h) const;
  // One pixel of every factor × factor block: an enlarged picture back at its own size.
  Screenshot shrunk(int factor) const;
  // How many factor × factor blocks are not of one colour throughout (0 for a crisp enlargement).
  int mixed_blocks(int factor) const;
};

class XDriver {
 public:
  explicit XDriver(const std::string& display);
  ~XDriver();
  XDriver(const XDriver&) = delete;
  XDriver& operator=(const XDriver&) = delete;
  bool connected() const { return display_ != nullptr; }

  // The first top-level window whose title is `title`, waiting up to `timeout` for it to be mapped.
  std::optional<Window> find_window(const std::string& title, std::chrono::milliseconds timeout);
  std::string title(Window w);
  // The width and height of the icon the window shows the desktop (_NET_WM_ICON); nothing without one.
  std::optional<std::array<int, 2>> icon_size(Window w);
  std::array<int, 2> size(Window w);
  std::array<int, 2> screen_size();

  void move_pointer(Window w, int x, int y);  // in the window's client pixels
  void click(int button);                      // 1 left, 3 right (X numbering)
  void press_button(int button);
  void release_button(int button);
  void key(const std::string& keysym_name);   // "space", "Escape", "n", "y"
  void close_box(Window w);                    // WM_DELETE_WINDOW, as a window manager sends it
  // Gives the window a new client size, as a player dragging its edge would (no window manager needed), with
  // its top-left corner at the screen's, so that a screenshot can still take all of it.
  void resize(Window w, int width, int height);
  Screenshot screenshot(Window w);
  void sync();

 private:
  Display* display_ = nullptr;
};

// Sleeps for `ms` milliseconds: a few frames for the program to react.
void pause_ms(int ms);

}  // namespace e2e
