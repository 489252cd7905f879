// A game begun with --menu, frame by frame: the start screen, then a battle, with Escape's question
// "Leave this battle? Y/N" and, after a victory, "Play again" and "Menu", then the start screen again.
// One entry a frame, RunSessionFrame, which the desktop program's loop calls and a browser's frame loop can
// call alike; the battles are RunFrame's frames, with the start screen's look added.
#pragma once

#include <optional>
#include <string>

#include "brindlemark/game.h"
#include "brindlemark/map_files.h"
#include "brindlemark/menu.h"
#include "brindlemark/start_screen.h"
#include "platform/draw_list.h"
#include "platform/image_store.h"
#include "platform/input.h"
#include "platform/random.h"

namespace brindlemark {

enum class Stage { Start, Battle, Leaving, Victory };

struct Session {
  Game game;  // the battle under way; its pictures stay loaded from one battle to the next
  MenuPictures pictures;
  StartScreen start;
  Stage stage = Stage::Start;
  BattleChoices playing;  // the choices of the battle under way, which Play again repeats
  int victory_focus = 0;  // 0 Play again, 1 Menu
  PointerWatch victory_pointer;
  std::optional<platform::DrawList> held;  // the battle's picture as Escape found it, under the question
  std::string notice;                      // a line for the terminal: a map that could not be read
};

// After the window is open: the drawing state, the battlefield's and the start screen's pictures, and the start
// screen with every map of `folders`, the map at `map_path` and the other choices of `first` chosen. False, with
// `why`, when a picture cannot be loaded.
[[nodiscard]] bool OpenSession(Session& session, platform::ImageStore& images, platform::DrawList& list,
                               const MapFolders& folders, const std::string& map_path, const BattleChoices& first,
                               std::string* why);

// The size of the picture the session shows now: the start screen's, the window's; a battle's, as its look has
// it (the whole battlefield or the view, and the status band).
struct PictureSize {
  int width, height;
  friend bool operator==(const PictureSize&, const PictureSize&) = default;
};
PictureSize SessionPictureSize(const Session& session);

// How a battle begun from the start screen with `choices` looks: acted units dimmed, each unit marked with
// `sides`, the status line in its band, and the whole battlefield when the choices ask for it.
BattleLook StartScreenBattleLook(const BattleChoices& choices, platform::Image sides);

// A battle with `choices` on a fresh game that keeps the session's pictures. False, with `why`, when the map
// cannot hold it; the game is then as it was.
[[nodiscard]] bool BeginBattle(Session& session, const BattleChoices& choices, platform::Random& random,
                               std::string* why);

// One frame of the session, drawn into `list`, which the caller has begun. False once the player has quit.
bool RunSessionFrame(Session& session, platform::Input& input, platform::DrawList& list, platform::Random& random);

// Where the question's and the victory's plates lie in a battle of `look`, for the pointer: the first (Yes, Play
// again) and the second (No, Menu); the question in the middle of the view, the victory's at its foot.
struct PlatePlace {
  float x, y;
};
PlatePlace QuestionPlate(const BattleLook& look, int which);
PlatePlace VictoryPlate(const BattleLook& look, int which);

}  // namespace brindlemark
