// xact DISPLAY TITLE ACTION...: real X input to a program's window, for tests that drive a desktop game from another
// language (the browser tests' node scripts): `move X Y` (in the window's client pixels), `click BUTTON` (1 left,
// 3 right), `key NAME` ("space", "Escape"), `wait-colour X0 Y0 X1 Y1 R G B MS` (waits, up to MS milliseconds, for
// a pixel of that colour in the rectangle; exit code 3 when none came), `pause MS`. Exit code 1 when the window is
// not found within ten seconds.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "xdriver.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: xact DISPLAY TITLE ACTION...\n", stderr);
    return 2;
  }
  e2e::XDriver x(argv[1]);
  const auto window = x.find_window(argv[2], std::chrono::seconds(10));
  if (!x.connected() || !window) return 1;
  for (int i = 3; i < argc; ++i) {
    const std::string action = argv[i];
    const auto number = [&] { return i + 1 < argc ? std::atoi(argv[++i]) : 0; };
    if (action == "move") {
      const int px = number(), py = number();
      x.move_pointer(*window, px, py);
    } else if (action == "click") {
      x.click(number());
    } else if (action == "key") {
      if (i + 1 < argc) x.key(argv[++i]);
    } else if (action == "pause") {
      e2e::pause_ms(number());
    } else if (action == "wait-colour") {
      const int x0 = number(), y0 = number(), x1 = number(), y1 = number();
      const int r = number(), g = number(), b = number(), ms = number();
      bool seen = false;
      for (int waited = 0; !seen && waited <= ms; waited += 50) {
        const e2e::Screenshot shot = x.screenshot(*window);
        for (int py = y0; py < y1 && py < shot.height && !seen; ++py)
          for (int px = x0; px < x1 && px < shot.width && !seen; ++px) seen = shot.at(px, py) == std::array<int, 3>{r, g, b};
        if (!seen) e2e::pause_ms(50);
      }
      if (!seen) return 3;
    } else {
      std::fprintf(stderr, "xact: unknown action '%s'\n", action.c_str());
      return 2;
    }
    x.sync();
  }
  return 0;
}
