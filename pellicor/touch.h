// pellicor by touch and in a page: a tap plays as a click, nudged onto the palette button or corner it was meant
// for, so that a finger's targets are larger than the drawn buttons; in a page, the start-up question's Yes and No
// plates, which a tap or a click chooses, and on a touch screen a small Leave plate that does what Escape does.
#pragma once

#include "pellicor/game.h"
#include "platform/draw_list.h"
#include "platform/input.h"
#include "platform/touch_gestures.h"

namespace pellicor {

// A finger's targets reach beyond the drawn buttons: the palette's row from kTouchPaletteTop to
// kTouchPaletteBottom, the corners from kTouchBottomTop down. Nothing else on the screen takes a click there.
inline constexpr int kTouchPaletteTop = 0;
inline constexpr int kTouchPaletteBottom = kPaletteBottom + 16;
inline constexpr int kTouchBottomTop = kBottomZoneTop - 40;

// Where a tap at (x, y) clicks: inside the zone of the button or corner whose touch target holds it, or where it
// landed.
platform::TouchPoint TouchTarget(int x, int y);

// The Leave plate at the top right corner, and the larger square its touch target is.
struct Box {
  int x, y, w, h;
  bool holds(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};
inline constexpr Box kLeavePlate{kScreenWidth - 52, 2, 48, 20};
inline constexpr Box kLeaveTarget{kScreenWidth - 64, 0, 64, 56};

struct TouchPlay {
  platform::TouchGestures gestures;
  bool shown = false;  // the player plays by touch
};

// The frame's touches, read before the frame's step: a tap becomes a click at its target, or, when the Leave plate
// shows (`leave`) and the tap is on it, Leave; returns true for Leave.
bool ReadTouch(TouchPlay& touch, platform::Input& input, bool leave);
void DrawLeavePlate(platform::DrawList& list);

// The question's two plates under it, Yes and No; and the plate under a click at (x, y).
inline constexpr Box kYesPlate{kQuestionX, kQuestionY + 32, 96, 40};
inline constexpr Box kNoPlate{kQuestionX + 112, kQuestionY + 32, 96, 40};
void DrawAnswerPlates(platform::DrawList& list);
Answer AnswerPlateAt(int x, int y);
// LookForAnswer, and a click on a plate.
Answer LookForAnswerOrPlate(platform::Input& input);

}  // namespace pellicor
