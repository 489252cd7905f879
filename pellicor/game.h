// The colour-territory game's spine: loading its pictures, the start-up question and the window or full screen
// it chooses, and one frame of the four screens (title, two-person game, game over, game against the computer).
// Platform services are handed in, so a frame runs the same with or without a window.
#pragma once

#include <optional>
#include <string>

#include "pellicor/layout.h"
#include "pellicor/state.h"
#include "platform/draw_list.h"
#include "platform/image_store.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/screen.h"

namespace pellicor {

inline constexpr int kFullScreenDepth = 32;
inline constexpr const char* kCaption = "Pellicor 8192b";
inline constexpr const char* kQuestion = "FULLSCREEN Y/N";

// Sets the game's mask colour on `images`, then loads the five pictures of the picture table in order with the
// default flags. The first failure stops the loading; `why` names the file.
[[nodiscard]] bool LoadImages(Game& game, platform::ImageStore& images, std::string* why);

enum class Answer { None, Window, FullScreen };
// One look at the start-up question's keys: N, then Y. Y wins when both were pressed since the last look.
Answer LookForAnswer(platform::Input& input);
// The question, in the current colour at the top left of the black screen.
void DrawQuestion(platform::DrawList& list);

// The 640 × 480 window at `scale`, paced at 60 Hz: where the question is asked, and where the game is played after
// N or a refused full screen.
[[nodiscard]] bool OpenWindow(platform::Screen& screen, platform::WindowScale scale, std::string* why);
// Opens what the answer chose. On Y the 640 × 480 full screen at 32 bits, paced at 30 Hz; when it is refused,
// the window again, and `notice` (when given) tells the player why and that the game plays in the window. On N
// the window stays as it is. False only when the window cannot be opened again.
[[nodiscard]] bool OpenAnsweredScreen(platform::Screen& screen, Answer answer, platform::WindowScale scale,
                                      std::string* notice, std::string* why);

// One frame without presenting it: the current screen's step and drawing, then the look at Escape.
// Returns true when Escape was pressed: the program ends once this frame is shown.
bool RunFrame(Game& game, platform::Input& input, platform::DrawList& list, platform::Random& random);

}  // namespace pellicor
