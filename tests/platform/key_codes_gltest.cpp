// Our key codes for SDL's keys. It needs no display, but only this test program links SDL for its key names.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/sdl_events.h"

namespace platform {
namespace {

TEST(KeyCodes, LettersAsCapitalsAsciiAsItselfArrowsAndPagingKeysAboveAscii) {
  struct Case {
    int sdl;
    int ours;
  };
  const Case cases[] = {
      {SDLK_a, 'A'},
      {SDLK_y, kKeyY},
      {SDLK_n, kKeyN},
      {SDLK_5, '5'},
      {SDLK_ESCAPE, kKeyEscape},
      {SDLK_SPACE, kKeySpace},
      {SDLK_TAB, kKeyTab},
      {SDLK_RETURN, kKeyEnter},
      {SDLK_KP_ENTER, kKeyEnter},
      {SDLK_LEFT, kKeyLeft},
      {SDLK_RIGHT, kKeyRight},
      {SDLK_UP, kKeyUp},
      {SDLK_DOWN, kKeyDown},
      {SDLK_HOME, kKeyHome},
      {SDLK_END, kKeyEnd},
      {SDLK_PAGEUP, kKeyPageUp},
      {SDLK_PAGEDOWN, kKeyPageDown},
      {SDLK_F1, -1},
      {SDLK_LSHIFT, -1},
      {0, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(key_code_from_sdl(c.sdl), c.ours) << SDL_GetKeyName(c.sdl);
}

// Each arrow and paging key is a key of its own that Input counts: inside its range, and no ASCII key's code.
TEST(KeyCodes, EachArrowAndPagingKeyIsCountedAsAKeyOfItsOwn) {
  const int arrows[] = {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN, SDLK_HOME, SDLK_END, SDLK_PAGEUP, SDLK_PAGEDOWN};
  for (const int pressed : arrows) {
    Input input;
    input.key_down(key_code_from_sdl(pressed), false);
    for (const int arrow : arrows) EXPECT_EQ(input.key_hits(key_code_from_sdl(arrow)), arrow == pressed ? 1 : 0);
    for (int ascii = 0; ascii < 128; ++ascii) EXPECT_EQ(input.key_hits(ascii), 0);
  }
}

}  // namespace
}  // namespace platform
