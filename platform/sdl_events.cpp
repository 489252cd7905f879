// See sdl_events.h.
#include "platform/sdl_events.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>

namespace platform {

int key_code_from_sdl(int sdl_key) {
  if (sdl_key >= 'a' && sdl_key <= 'z') return sdl_key - 'a' + 'A';
  if (sdl_key > 0 && sdl_key < 128) return sdl_key;
  switch (sdl_key) {
    case SDLK_LEFT: return kKeyLeft;
    case SDLK_RIGHT: return kKeyRight;
    case SDLK_UP: return kKeyUp;
    case SDLK_DOWN: return kKeyDown;
    case SDLK_HOME: return kKeyHome;
    case SDLK_END: return kKeyEnd;
    case SDLK_PAGEUP: return kKeyPageUp;
    case SDLK_PAGEDOWN: return kKeyPageDown;
    case SDLK_KP_ENTER: return kKeyEnter;  // the keypad's Enter is the same key to a player
    default: return -1;
  }
}

namespace {

int button_number(Uint8 sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT: return kMouseLeft;
    case SDL_BUTTON_RIGHT: return kMouseRight;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return -1;
  }
}

void window_event(Input& input, PresentGate& gate, const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      gate.spoil();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      input.focus_changed();
      break;
    case SDL_WINDOWEVENT_CLOSE:  // the close box: only a request, the window stays
      input.close_box();
      break;
    default:
      break;
  }
}

// What a key gives the typed text besides what SDL types: Backspace, repeats and all, and a paste (Ctrl+V).
void typing_key(Input& input, const SDL_Keysym& key) {
  if (key.sym == SDLK_BACKSPACE) input.text_typed("\b");
  if (key.sym == SDLK_v && (key.mod & KMOD_CTRL) && SDL_HasClipboardText()) {
    char* pasted = SDL_GetClipboardText();
    if (pasted) input.text_typed(pasted);
    SDL_free(pasted);
  }
}

// A finger's place, which SDL gives as a fraction of the window's size, in output pixels, then in game pixels.
void finger_event(Input& input, const Viewport& viewport, const SDL_TouchFingerEvent& e) {
  const auto output = [](float fraction, int size) {
    return static_cast<int>(std::floor(fraction * static_cast<float>(size)));
  };
  const int x = viewport.to_game_x(output(e.x, viewport.output_w));
  const int y = viewport.to_game_y(output(e.y, viewport.output_h));
  const auto finger = static_cast<std::int64_t>(e.fingerId);
  if (e.type == SDL_FINGERDOWN) input.finger_down(finger, x, y);
  if (e.type == SDL_FINGERMOTION) input.finger_moved(finger, x, y);
  if (e.type == SDL_FINGERUP) input.finger_up(finger, x, y);
}

}  // namespace

// The pointer where it now is, through the viewport as it now is.
void place_pointer_again(Input& input, const Viewport& viewport) {
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  input.pointer_moved(viewport.to_game_x(x), viewport.to_game_y(y));
}

void pump_sdl_events(Input& input, const Viewport& viewport, PresentGate& gate, const std::function<void()>& refit) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_KEYDOWN:
        input.key_down(key_code_from_sdl(e.key.keysym.sym), e.key.repeat != 0);
        typing_key(input, e.key.keysym);
        break;
      case SDL_TEXTINPUT:
        input.text_typed(e.text.text);
        break;
      case SDL_KEYUP:
        input.key_up(key_code_from_sdl(e.key.keysym.sym));
        break;
      // SDL also plays a touch as the mouse; the games read the fingers themselves, so those are left out.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID) input.button_down(button_number(e.button.button));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID) input.button_up(button_number(e.button.button));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.pointer_moved(viewport.to_game_x(e.motion.x), viewport.to_game_y(e.motion.y));
        input.mouse_moved_by_hand();
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        finger_event(input, viewport, e.tfinger);
        break;
      case SDL_MOUSEWHEEL:
        // SDL's y is positive away from the player. A "natural" scrolling setting (SDL_MOUSEWHEEL_FLIPPED) is
        // kept as the player set it, as every other program that scrolls honours it.
        input.wheel_turned(e.wheel.x - e.wheel.y);
        break;
      case SDL_WINDOWEVENT:
        window_event(input, gate, e.window);
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          refit();
          if (SDL_GetMouseFocus()) place_pointer_again(input, viewport);
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace platform
