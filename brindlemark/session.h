// A game begun with --menu, frame by frame: the start screen, then a battle, with Escape's question
// "Leave this battle? Y/N" and, after a victory, "Play again" and "Menu", then the start screen again; or, where the
// program offers it, a battle against a friend on another machine (online_play.h).
// One entry a frame, RunSessionFrame, which the desktop program's loop calls and a browser's frame loop can
// call alike; the battles are RunFrame's frames, with the start screen's look added.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brindlemark/game.h"
#include "brindlemark/map_files.h"
#include "brindlemark/menu.h"
#include "brindlemark/online_play.h"
#include "brindlemark/start_screen.h"
#include "brindlemark/touch_play.h"
#include "platform/draw_list.h"
#include "platform/image_store.h"
#include "platform/input.h"
#include "platform/random.h"

namespace brindlemark {

enum class Stage { Start, Battle, Leaving, Victory, Online };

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
  TouchPlay touch;                         // this frame's touches, and whether the touch controls show
  // Online play, where the program offers it (net set): the battle against a friend, rooms left whose news is
  // still going to the relay, and what the program says of it.
  std::optional<OnlineSetup> net;
  std::optional<OnlinePlay> online;
  std::vector<std::unique_ptr<online::RoomClient>> parting;
  bool from_terminal = false;        // online play was asked for on the command line (--host, --join)
  std::optional<std::string> fatal;  // ... and could not begin: the program ends with this line and exit code 1
  std::string announce;              // lines for standard output: the code and the link of the room just opened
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
// Sizes `list` for the picture the session shows now: the graphics take the size from it.
void SizeFrame(const Session& session, platform::DrawList& list);

// How a battle begun from the start screen with `choices` looks: acted units dimmed, each unit marked with
// `sides`, the status line in its band, and the whole battlefield when the choices ask for it.
BattleLook StartScreenBattleLook(const BattleChoices& choices, platform::Image sides);

// A battle with `choices` on a fresh game that keeps the session's pictures. False, with `why`, when the map
// cannot hold it; the game is then as it was.
[[nodiscard]] bool BeginBattle(Session& session, const BattleChoices& choices, platform::Random& random,
                               std::string* why);

// One frame of the session, drawn into `list`, which the caller has begun. False once the player has quit. Touches
// are read first: in a battle they play it (touch_play.h), elsewhere a tap is a click.
bool RunSessionFrame(Session& session, platform::Input& input, platform::DrawList& list, platform::Random& random);

// Where the question's and the victory's plates lie in a battle of `look`, for the pointer: the first (Yes, Play
// again) and the second (No, Menu); the question in the middle of the view, the victory's at its foot.
struct PlatePlace {
  float x, y;
};
PlatePlace QuestionPlate(const BattleLook& look, int which);
PlatePlace VictoryPlate(const BattleLook& look, int which);

// Escape's question over the battle, and the player's answer this frame: Y or a click on Yes, N, Escape or a click
// on No, or none yet.
enum class QuestionAnswer { None, Yes, No };
void DrawLeaveQuestion(const Session& session, platform::DrawList& list);
// The battle's touch controls over its frame, while the player plays by touch.
void DrawBattleTouch(const Session& session, platform::DrawList& list);
// The touches' frame a battle takes its view and orders from: none unless the player plays by touch.
const platform::TouchFrame* BattleTouchFrame(const Session& session);
// Whether the player asks to leave the battle this frame: Escape, or by touch the Menu plate. Reads Escape's count.
bool LeaveAsked(const Session& session, platform::Input& input);
QuestionAnswer AnswerLeaveQuestion(const Session& session, platform::Input& input);
// The victory's plates, Play again and Menu, the one at `focus` pointed; and the player's choice this frame (0 Play
// again, 1 Menu, -1 none yet), with the focus moved by the pointer and the keys.
void DrawVictoryPlates(const Session& session, platform::DrawList& list, int focus);
int VictoryChoice(const Session& session, platform::Input& input, PointerWatch& pointer, int& focus);

}  // namespace brindlemark
