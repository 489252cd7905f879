// The flow of a game begun with --menu; see session.h.
#include "brindlemark/session.h"

#include <utility>

#include "brindlemark/draw.h"
#include "brindlemark/general.h"
#include "brindlemark/pictures.h"
#include "platform/font.h"
#include "online/online_setup.h"
#include "platform/kept_text.h"

namespace brindlemark {

namespace {

// The question's box in the middle of the battle's view, its words and its two plates.
constexpr float kQuestionW = 320;
constexpr float kQuestionH = 84;
constexpr const char* kQuestion = "Leave this battle? Y/N";
// The victory's plates stand at the foot of the view, over the status band that names the winner.
constexpr float kVictoryRise = kPlateHeight + 12;
constexpr float kPlateGap = 24;

float QuestionX(const BattleLook& look) { return (static_cast<float>(ViewWidth(look)) - kQuestionW) / 2; }
float QuestionY(const BattleLook& look) { return (static_cast<float>(ViewHeight(look)) - kQuestionH) / 2; }

// The plate of a pair under (x, y): 0, 1, or -1 for neither.
int PlateAt(PlatePlace (*place)(const BattleLook&, int), const BattleLook& look, int x, int y) {
  for (int which = 0; which < 2; ++which) {
    const PlatePlace plate = place(look, which);
    if (Inside(x, y, plate.x, plate.y, kPlateWidth, kPlateHeight)) return which;
  }
  return -1;
}

// Presses the battle reads, spent while it waits, so that none acts when it goes on.
void SpendBattlePresses(platform::Input& input) {
  input.key_hits(platform::kKeySpace);
  input.mouse_hits(platform::kMouseLeft);
  input.mouse_hits(platform::kMouseRight);
}

// Back to the start screen with the choices as they were; the focus follows the pointer from wherever it is.
void ToStartScreen(Session& session, platform::DrawList& list) {
  session.stage = Stage::Start;
  session.held.reset();
  session.start.message.clear();
  session.start.pointer = PointerWatch{};
  SizeFrame(session, list);
}

// The relay's address the player typed: used from now on, and kept for the next time.
void UseRelay(Session& session) {
  std::optional<platform::RelayAddress> relay = platform::parse_relay_address(session.start.entered, nullptr);
  if (!relay || !session.net) return;
  session.net->relay = *relay;
  std::string why;
  if (!platform::keep_text(platform::KeptKind::Setting, online::kRelayKept, relay->text(), &why)) session.start.message = why;
}

void RunStart(Session& session, platform::Input& input, platform::DrawList& list, platform::Random& random,
              bool* quit) {
  // A player who plays by touch is offered the whole field first: a finger cannot scroll by pointing.
  if (session.touch.shown && !session.start.touch) session.start.choices.whole_field = true;
  session.start.touch = session.touch.shown;
  const StartOutcome outcome = UpdateStartScreen(session.start, input);
  if (outcome == StartOutcome::Quit) *quit = true;
  if (outcome == StartOutcome::Relay) UseRelay(session);
  if (outcome == StartOutcome::Join && session.net) {
    JoinOnline(session, session.start.entered);
    session.start.message.clear();
    RunOnlineFrame(session, input, list, random);
    return;
  }
  if (outcome == StartOutcome::Host && session.net) {
    std::string why;
    if (HostOnline(session, session.start.choices, random, &why)) {
      session.start.message.clear();
      RunOnlineFrame(session, input, list, random);
      return;
    }
    session.start.message = why;
  }
  if (outcome == StartOutcome::Start) {
    std::string why;
    if (BeginBattle(session, session.start.choices, random, &why)) {
      session.start.message.clear();
      SizeFrame(session, list);
      // The battle's first frame is this one, as the first frame without --menu is the first after start-up.
      RunFrame(session.game, input, list, random, BattleTouchFrame(session));
      DrawBattleTouch(session, list);
      return;
    }
    session.start.message = why;
  }
  DrawStartScreen(session.start, session.game.Pictures, session.pictures, list);
}

}  // namespace

void DrawLeaveQuestion(const Session& session, platform::DrawList& list) {
  const BattleLook& look = session.game.Look;
  DrawShade(list, QuestionX(look), QuestionY(look), kQuestionW, kQuestionH, 0.7f);
  const float text_x = QuestionX(look) + (kQuestionW - static_cast<float>(platform::text_width(kQuestion))) / 2;
  DrawLabel(list, kQuestion, text_x, QuestionY(look) + 12, kMenuWhite);
  for (int which = 0; which < 2; ++which)
    DrawPlate(list, session.pictures, kPlatePlain, which == 0 ? "Yes" : "No", QuestionPlate(look, which).x,
              QuestionPlate(look, which).y);
}

// Play again and Menu at the foot of the view, over the band that names the winner; the one with the focus pointed.
void DrawVictoryPlates(const Session& session, platform::DrawList& list, int focus) {
  for (int which = 0; which < 2; ++which)
    DrawPlate(list, session.pictures, which == focus ? kPlatePointed : kPlatePlain, which == 0 ? "Play again" : "Menu",
              VictoryPlate(session.game.Look, which).x, VictoryPlate(session.game.Look, which).y);
}

QuestionAnswer AnswerLeaveQuestion(const Session& session, platform::Input& input) {
  const int clicked = input.mouse_hits(platform::kMouseLeft) > 0
                          ? PlateAt(QuestionPlate, session.game.Look, input.mouse_x(), input.mouse_y())
                          : -1;
  const bool yes = input.key_hits(platform::kKeyY) > 0 || clicked == 0;
  const bool no = input.key_hits(platform::kKeyN) + input.key_hits(platform::kKeyEscape) > 0 || clicked == 1;
  if (yes) return QuestionAnswer::Yes;
  return no ? QuestionAnswer::No : QuestionAnswer::None;
}

int VictoryChoice(const Session& session, platform::Input& input, PointerWatch& pointer, int& focus) {
  const int x = input.mouse_x();
  const int y = input.mouse_y();
  const int pointed = PlateAt(VictoryPlate, session.game.Look, x, y);
  if (pointer.Moved(x, y) && pointed >= 0) focus = pointed;
  const int moves = input.key_hits(platform::kKeyTab) + input.key_hits(platform::kKeyLeft) +
                    input.key_hits(platform::kKeyRight) + input.key_hits(platform::kKeyUp) +
                    input.key_hits(platform::kKeyDown);
  if (moves % 2 == 1) focus = 1 - focus;
  int chosen = ChoiceKeyPressed(input) ? focus : -1;
  if (input.mouse_hits(platform::kMouseLeft) > 0 && pointed >= 0) chosen = pointed;
  if (input.key_hits(platform::kKeyEscape) > 0) chosen = 1;
  return chosen;
}

namespace {

void RunBattle(Session& session, platform::Input& input, platform::DrawList& list, platform::Random& random) {
  // Escape is no command of the battle's, so reading it here takes nothing from it; nor is the Menu plate.
  const bool escape = LeaveAsked(session, input);
  RunFrame(session.game, input, list, random, BattleTouchFrame(session));
  if (session.game.Turn > kRed) {
    session.stage = Stage::Victory;
    session.victory_focus = 0;
    session.victory_pointer.Moved(input.mouse_x(), input.mouse_y());  // from where it rests when the battle ends
    DrawVictoryPlates(session, list, session.victory_focus);  // in the frame that first says who won, with them
    return;
  }
  DrawBattleTouch(session, list);
  if (!escape) return;
  session.stage = Stage::Leaving;
  session.held.emplace(list);
  DrawLeaveQuestion(session, list);
}

void RunLeaving(Session& session, platform::Input& input, platform::DrawList& list) {
  const QuestionAnswer answer = AnswerLeaveQuestion(session, input);
  SpendBattlePresses(input);
  if (answer == QuestionAnswer::Yes) {
    ToStartScreen(session, list);
    DrawStartScreen(session.start, session.game.Pictures, session.pictures, list);
    return;
  }
  list.append(*session.held);
  if (answer == QuestionAnswer::No) {
    session.stage = Stage::Battle;
    session.held.reset();
    return;
  }
  DrawLeaveQuestion(session, list);
}

void RunVictory(Session& session, platform::Input& input, platform::DrawList& list, platform::Random& random) {
  const int chosen = VictoryChoice(session, input, session.victory_pointer, session.victory_focus);
  std::string why;
  if (chosen == 0 && BeginBattle(session, session.playing, random, &why)) {
    session.stage = Stage::Battle;
    SizeFrame(session, list);
    RunFrame(session.game, input, list, random, BattleTouchFrame(session));
    DrawBattleTouch(session, list);
    return;
  }
  if (chosen >= 0) {
    // Menu, or a map that no longer holds the armies: the start screen says why.
    ToStartScreen(session, list);
    session.start.message = why;
    DrawStartScreen(session.start, session.game.Pictures, session.pictures, list);
    return;
  }
  RunFrame(session.game, input, list, random, BattleTouchFrame(session));
  DrawVictoryPlates(session, list, session.victory_focus);
}

// Rooms this player left go on sending the news until the relay has it.
void PollParting(Session& session) {
  for (const auto& room : session.parting) room->poll(0);
  std::erase_if(session.parting, [](const std::unique_ptr<online::RoomClient>& room) { return room->done(); });
}

}  // namespace

PlatePlace QuestionPlate(const BattleLook& look, int which) {
  const float pair = QuestionX(look) + (kQuestionW - 2 * kPlateWidth - kPlateGap) / 2;
  return {pair + static_cast<float>(which) * (kPlateWidth + kPlateGap),
          QuestionY(look) + kQuestionH - kPlateHeight - 12};
}

PlatePlace VictoryPlate(const BattleLook& look, int which) {
  const float pair = (static_cast<float>(ViewWidth(look)) - 2 * kPlateWidth - kPlateGap) / 2;
  return {pair + static_cast<float>(which) * (kPlateWidth + kPlateGap),
          static_cast<float>(ViewHeight(look)) - kVictoryRise};
}

bool OpenSession(Session& session, platform::ImageStore& images, platform::DrawList& list, const MapFolders& folders,
                 const std::string& map_path, const BattleChoices& first, std::string* why) {
  SetUpDrawing(list);
  if (!LoadImages(session.game, images, why) || !LoadMenuPictures(session.pictures, images, why)) return false;
  session.start = OpenStartScreen(images, ListMaps(folders), map_path, first, session.game.Pictures);
  return true;
}

PictureSize SessionPictureSize(const Session& session) {
  if (session.stage == Stage::Start) return {kWindowWidth, kWindowHeight};
  if (session.stage == Stage::Online) {
    const OnlinePlay& play = *session.online;
    const bool lobby = play.stage == OnlineStage::Connecting || play.stage == OnlineStage::Waiting;
    if (!play.built || lobby) return {kWindowWidth, kWindowHeight};
  }
  return {PictureWidth(session.game.Look), PictureHeight(session.game.Look)};
}

void SizeFrame(const Session& session, platform::DrawList& list) {
  const PictureSize size = SessionPictureSize(session);
  if (list.screen_width() != size.width || list.screen_height() != size.height)
    list.set_screen_size(size.width, size.height);
}

BattleLook StartScreenBattleLook(const BattleChoices& choices, platform::Image sides) {
  return {.DimActed = true,
          .StatusInSide = true,
          .SideMarks = sides,
          .WholeField = choices.whole_field,
          .StatusBand = true};
}

bool BeginBattle(Session& session, const BattleChoices& choices, platform::Random& random, std::string* why) {
  // Nothing of the last battle but the pictures it has, and the start screen's look.
  Game game;
  game.Pictures = session.game.Pictures;
  game.Look = StartScreenBattleLook(choices, session.pictures.Sides);
  game.General.Level = choices.level;
  if (choices.computer != kNoSide) EnableComputer(game, choices.computer);
  const std::string path = session.start.maps.at(choices.map).file.path();
  if (!SetUpBattle(game, random, path, &session.notice, why)) return false;
  if (choices.matched) MatchKinds(game, random);
  session.game = std::move(game);
  session.playing = choices;
  session.stage = Stage::Battle;
  return true;
}

namespace {

// The battle a finger may play in this frame: a local one, or an online one under way.
const Game* TouchedBattle(const Session& session) {
  const bool online_battle = session.stage == Stage::Online && session.online &&
                             session.online->stage == OnlineStage::Battle;
  return session.stage == Stage::Battle || online_battle ? &session.game : nullptr;
}

// Where a hold may strike: the battle a finger plays, unless online and the far side is on turn.
const Game* HoldsIn(const Session& session, const Game* battle) {
  const bool far_turn = session.stage == Stage::Online && session.online &&
                        session.game.Turn != session.online->local_side;
  return far_turn ? nullptr : battle;
}

}  // namespace

const platform::TouchFrame* BattleTouchFrame(const Session& session) {
  return session.touch.shown ? &session.touch.frame : nullptr;
}

bool LeaveAsked(const Session& session, platform::Input& input) {
  const platform::TouchFrame* touch = BattleTouchFrame(session);
  return input.key_hits(platform::kKeyEscape) > 0 || (touch && MenuTapped(session.game, *touch));
}

void DrawBattleTouch(const Session& session, platform::DrawList& list) {
  if (session.touch.shown) DrawTouchControls(session.game, session.touch.frame, list);
}

bool RunSessionFrame(Session& session, platform::Input& input, platform::DrawList& list, platform::Random& random) {
  bool quit = false;
  SizeFrame(session, list);
  const Game* battle = TouchedBattle(session);
  ReadTouch(session.touch, input, HoldsIn(session, battle));
  if (!battle) TapsAsClicks(session.touch, input);
  switch (session.stage) {
    case Stage::Start: RunStart(session, input, list, random, &quit); break;
    case Stage::Battle: RunBattle(session, input, list, random); break;
    case Stage::Leaving: RunLeaving(session, input, list); break;
    case Stage::Victory: RunVictory(session, input, list, random); break;
    case Stage::Online: RunOnlineFrame(session, input, list, random); break;
  }
  PollParting(session);
  return !quit && !session.fatal;
}

}  // namespace brindlemark
