// When the computer answers and how the player sees its colour, once a level was asked for: a pause before the
// answer and the colour marked on the palette after it, both counted in frames of the loop's rate, so they last
// as long in the window as full screen. Without a level the answer comes as designed, a frame after the person.
#pragma once

#include "pellicor/state.h"
#include "platform/draw_list.h"

namespace pellicor {

inline constexpr int kAnswerPauseMillis = 500;
inline constexpr int kMarkMillis = 1000;

// The frames of the loop, at game.FrameRate, that last `millis`: at least one.
int FramesLasting(const Game& game, int millis);

// Counts a frame that begins with the computer to move; true when it answers in this frame.
bool AnswersNow(Game& game);

// The colour the computer answers with: ComputerMove without a level, else LevelMove's for its level (level 1's
// is ComputerMove's, tried on a copy). With a level, the colour is marked from this frame on.
int ComputerAnswer(Game& game);

// No answer is pending and nothing is marked: for a new board, and once the person has moved.
void ForgetAnswer(Game& game);

// Draws the mark, if one shows: the computer's cell of the colour it named, in that colour's place on the
// palette (the button itself is left out while the computer holds the colour), in a white frame. Leaves the
// drawing colour white.
void DrawAnswerMark(const Game& game, platform::DrawList& list);

// At the end of a frame of the game against the computer: the mark has shown for one more frame.
void AgeMark(Game& game);

}  // namespace pellicor
