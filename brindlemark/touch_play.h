// brindlemark by touch: what a frame's taps, holds and drags do in a battle (select or walk, strike, pan the
// view, the End turn and Menu plates) and on the menus (a tap is a click), and the touch controls drawn over a
// battle while the player plays by touch: the two plates, the ring of a hold, and the marks of the units the
// selected one can strike, since a finger cannot hover. Nothing of it shows, or acts, until a finger touches.
#pragma once

#include "brindlemark/commands.h"
#include "brindlemark/game.h"
#include "platform/draw_list.h"
#include "platform/input.h"
#include "platform/touch_gestures.h"

namespace brindlemark {

struct TouchPlay {
  platform::TouchGestures gestures;
  platform::TouchFrame frame;  // this frame's gestures
  bool shown = false;          // the player plays by touch: the controls are on show
};

// This frame's touches, read once at its start (which empties Input's queue). `battle`, when given, is the battle
// on show, where a hold may come on a unit of the side on turn's person; elsewhere a long touch is a slow tap.
void ReadTouch(TouchPlay& touch, platform::Input& input, const Game* battle);

// On a menu's frame (the start screen, Escape's question, a victory's plates, online play's notices): a tap is a
// left click where it landed. The tap is spent: a battle that begins in the same frame never takes it too.
void TapsAsClicks(TouchPlay& touch, platform::Input& input);

// The battle's two touch plates: End turn does what Space does, Menu opens Escape's question.
enum class TouchPlate { None, EndTurn, Menu };
struct PlateBox {
  float x, y, w, h;
};
PlateBox TouchPlateBox(const BattleLook& look, TouchPlate plate);
// The plate under game pixel (x, y), or None.
TouchPlate TouchPlateAt(const BattleLook& look, int x, int y);

// The tile under game pixel (x, y) of the battle's view, or (-1, -1) off the view (on the band, off the picture).
platform::TouchPoint TileAt(const Game& game, int x, int y);

// The view by touch: a drag pans the view that follows the pointer (the whole field stays put), and the Cursor
// goes to the tile a finger taps or holds, never to where the pointer rests.
void TouchCamera(Game& game, const platform::TouchFrame& frame);
// The frame's orders by touch, added to `orders` (the keys'): a tap on a tile selects or walks there, a hold
// strikes the unit held, a tap on End turn ends the turn. The Menu plate is no order: see MenuTapped.
void AddTouchOrders(const Game& game, const platform::TouchFrame& frame, TOrders& orders);
// Whether this frame's tap was on the Menu plate.
bool MenuTapped(const Game& game, const platform::TouchFrame& frame);

// The touch controls over a battle's frame: the marks of the units the selected one can strike, the ring of a hold
// under way, and the two plates (End turn alone in a battle without Escape's question: one without --menu).
void DrawTouchControls(const Game& game, const platform::TouchFrame& frame, platform::DrawList& list,
                       bool menu = true);

}  // namespace brindlemark
