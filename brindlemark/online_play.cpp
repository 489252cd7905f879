// A battle against a friend on another machine; see online_play.h.
#include "brindlemark/online_play.h"

#include <cstdio>
#include <limits>
#include <utility>

#include "brindlemark/draw.h"
#include "brindlemark/game.h"
#include "brindlemark/general.h"
#include "brindlemark/session.h"
#include "brindlemark/terrain.h"
#include "online/online_setup.h"
#include "online/relay_protocol.h"
#include "online/seat_text.h"
#include "platform/failure.h"
#include "platform/font.h"
#include "platform/kept_text.h"

namespace brindlemark {

namespace {

// Runs a battle between two machines through a room on a relay. HostOnline or JoinOnline puts the
// online state in the session; RunOnlineFrame then polls the room, turns its events into a battle
// or moves in it, and runs the screen of the current stage. Both machines build the battle from
// the same opening, and after that exchange only messages. When a frame returns false, BackToStart
// has destroyed the online state, so no reference to it may be used afterwards.
constexpr float kBoxW = 560;
constexpr float kNoticeH = 72;

std::string SideName(int team) { return team == kBlue ? "Blue" : "Red"; }

// Time is counted in frames run, not read from a clock. Multiplying before dividing keeps the
// rounding error from growing with each frame.
std::int64_t NowMs(const OnlinePlay& play) { return play.ticks * 1000 / kFrameRate; }

// Needs the two sides to be numbered 0 and 1, as BuildBattle does too.
int FarSide(const OnlinePlay& play) { return 1 - play.local_side; }

// Both ends must be up: this machine seated at the relay and the friend in the room. PlayBattle
// passes this on, and DrawAway explains either lack.
bool FarPresent(const OnlinePlay& play) {
  return play.room->state() == online::RoomState::Seated && play.room->peer_present();
}

// The seat this machine keeps for its unfinished game, for the relay in use.
std::optional<online::SeatKey> KeptSeat(const OnlineSetup& net) {
  const std::optional<std::string> text = platform::kept_text(platform::KeptKind::State, net.seat_kept);
  return text ? online::ReadSeatText(*text, net.relay.text()) : std::nullopt;
}

void KeepSeat(Session& session) {
  const OnlinePlay& play = *session.online;
  if (!play.room->seat()) return;
  std::string why;
  // A seat that cannot be kept only costs the way back after a crash: the player is told, and the game goes on.
  if (!platform::keep_text(platform::KeptKind::State, session.net->seat_kept,
                           online::SeatText(session.net->relay.text(), *play.room->seat()), &why))
    session.notice = why + "; this online game cannot be rejoined if this program ends";
}

void ForgetSeat(const Session& session) { platform::forget_text(platform::KeptKind::State, session.net->seat_kept); }

// Whether the room keeps the message is settled here from the message itself, so callers do not
// choose.
void Send(OnlinePlay& play, const BattleMessage& message) {
  play.room->send(EncodeBattleMessage(message), IsKept(message));
}

std::unique_ptr<online::RoomClient> MakeRoom(const Session& session, online::Entry entry) {
  return std::make_unique<online::RoomClient>(online::GameId{kOnlineGame, kOnlineEdition}, session.net->relay,
                                              session.net->make_link, std::move(entry));
}

// The play is moved into the session, so its room, choices and hosting flag must be set before
// this call.
void Begin(Session& session, OnlinePlay play) {
  session.online.emplace(std::move(play));
  session.stage = Stage::Online;
}

// Online play ends: the session is at its start screen, with `message` (empty when all went as the player asked).
// The room is left for both when `leave`; its news goes on being sent while the session runs.
bool BackToStart(Session& session, platform::DrawList& list, const std::string& message, bool leave) {
  OnlinePlay& play = *session.online;
  if (leave) {
    // Leaving comes before the done() test below, since the room may still have that news to send.
    play.room->leave(NowMs(play));
    ForgetSeat(session);
  }
  // An unfinished room moves to the session's parting list, where it outlives the online state
  // destroyed below.
  if (!play.room->done()) session.parting.push_back(std::move(play.room));
  // Reads whether the battle began, so it must stand before the reset. A start from the terminal
  // that never reached a battle makes its message fatal.
  if (session.from_terminal && !play.began && !message.empty()) session.fatal = message;
  session.online.reset();
  session.stage = Stage::Start;
  session.start.message = message;
  // A fresh watch starts at (-1, -1), so a pointer already over the window counts as moved at its
  // next look.
  session.start.pointer = PointerWatch{};
  SizeFrame(session, list);
  DrawStartScreen(session.start, session.game.Pictures, session.pictures, list);
  return false;
}

void Over(OnlinePlay& play, std::vector<std::string> lines) {
  play.stage = OnlineStage::Over;
  play.over = std::move(lines);
}

// The battle of the room's round, from its opening: the same battle the far machine builds from it.
void BuildBattle(Session& session, const std::string& text) {
  OnlinePlay& play = *session.online;
  std::string why;
  const std::optional<BattleOpening> opening = DecodeOpening(text, &why);
  if (!opening) return Over(play, {"The host's battle is not one this brindlemark can play:", why});
  // Seat 0 is the host's and takes the side the opening names; the other seat takes the remaining
  // one. With HostSide 1, the guest plays side 1 - 1 = 0.
  play.local_side = play.room->own_seat() == 0 ? opening->HostSide : 1 - opening->HostSide;
  // The battle is built apart and moved into the session only once it is whole, so a refused
  // opening leaves the earlier game as it was.
  Game game;
  game.Pictures = session.game.Pictures;
  game.Look = StartScreenBattleLook(play.choices, session.pictures.Sides);
  game.TurnTexts = OnlineTurnTexts(play.local_side);
  // From this seed on, both machines must draw the same random numbers in the same order: first
  // the armies' setting up, then the matching of kinds. An extra draw on one side alone would part
  // the two games.
  play.random.seed(opening->Seed);
  if (!SetUpBattleOn(game, play.random, opening->Terrain, opening->MapName, &why))
    return Over(play, {"The host's battlefield cannot hold the armies:", why});
  if (opening->Matched) MatchKinds(game, play.random);
  session.game = std::move(game);
  play.opening = *opening;
  // A rematch starts with an empty lockstep, so no check or disagreement of the last battle
  // carries over.
  play.step = Lockstep{};
  play.step.LocalSide = play.local_side;
  play.built = true;
  play.again_own = play.again_far = false;
  // The kept picture shows the old battle and must not be repeated under the new one.
  play.last.reset();
  // Only a host whose friend has not yet come waits in the lobby. A guest, or either player in a
  // rematch, goes straight to the battle.
  play.stage = play.hosting && !play.began && !play.room->peer_present() ? OnlineStage::Waiting : OnlineStage::Battle;
  Send(play, Arrival(session.game, play.step));
}

// A message of the battle, this machine's own from the record or the far machine's.
void TakeBattleMessage(Session& session, const online::RoomEvent& event) {
  OnlinePlay& play = *session.online;
  std::string why;
  const std::optional<BattleMessage> message = DecodeBattleMessage(event.text, &why);
  if (!message) return Over(play, {"The far game sent what this one cannot read:", why});
  const bool own = event.kind == online::RoomEvent::Kind::Own;
  // Taken before the test for a built battle, because the wish to play again belongs to the room
  // and not to a move in the game.
  if (std::holds_alternative<PlayAgain>(*message)) {
    (own ? play.again_own : play.again_far) = true;
    return;
  }
  if (!play.built) return;
  // This machine's own message comes back from the record, so it is only noted in the lockstep and
  // nothing is sent in answer.
  if (own) return TakeRecordedMessage(play.step, *message);
  // The last argument tells a live message from one replayed out of the record. An answer goes out
  // only when the lockstep gives one.
  if (const auto answer = TakeFarMessage(session.game, play.step, *message, !event.replayed)) Send(play, *answer);
}

// The room is open: a host says its code and link on standard output (a page shows the link from it), and the
// desktop keeps the relay's address for the next time.
void FirstSeated(Session& session) {
  OnlinePlay& play = *session.online;
  play.seated_once = true;
  const std::string& code = play.room->seat()->code;
  if (play.hosting)
    session.announce =
        "code: " + code + "\nlink: " + platform::site_page(session.net->relay, "brindlemark.html?join=" + code);
  std::string why;
  if (!session.net->in_page &&
      !platform::keep_text(platform::KeptKind::Setting, online::kRelayKept, session.net->relay.text(), &why))
    session.notice = why;
}

void TakeEvents(Session& session) {
  OnlinePlay& play = *session.online;
  while (const std::optional<online::RoomEvent> event = play.room->next_event()) {
    switch (event->kind) {
      case online::RoomEvent::Kind::Seated:
        KeepSeat(session);
        // Being seated again after a lost connection renews the kept seat but does not announce
        // the code a second time.
        if (!play.seated_once) FirstSeated(session);
        // The arrival goes out again whenever either end comes back, telling the far game where
        // this one stands.
        if (play.built) Send(play, Arrival(session.game, play.step));
        break;
      case online::RoomEvent::Kind::Round: BuildBattle(session, event->text); break;
      case online::RoomEvent::Kind::Own:
      case online::RoomEvent::Kind::Theirs: TakeBattleMessage(session, *event); break;
      case online::RoomEvent::Kind::PeerCame:
        if (play.built) Send(play, Arrival(session.game, play.step));
        break;
      case online::RoomEvent::Kind::PeerWent: break;
      case online::RoomEvent::Kind::PeerLeft:
        ForgetSeat(session);
        // A battle that is already over keeps its first reason.
        if (play.stage != OnlineStage::Over) Over(play, {SideName(FarSide(play)) + " has left the battle."});
        break;
    }
    // Stops at once when an event ended the battle, so that later ones do not act on it in this
    // frame.
    if (play.stage == OnlineStage::Over) return;
  }
}

// Where the two games first disagree: both say so, and each writes the game's record for diagnosis.
void Disagree(Session& session) {
  OnlinePlay& play = *session.online;
  // The caller must have seen a disagreement, for the turn is read from it without a test.
  const std::string turn = std::to_string(*play.step.Disagreement);
  const std::string code = play.room->seat() ? play.room->seat()->code : "game";
  std::string where, why;
  std::string note;
  if (platform::hand_over_file("brindlemark-" + code + "-turn" + turn + ".replay",
                               online::EncodeRecord(play.room->record()), &where, &why))
    note = "Its record is in " + where;
  else
    note = "Its record could not be written: " + why;
  session.notice = "the two games disagree (turn " + turn + "); " + (note.empty() ? "" : note);
  Over(play, {"The two games disagree (turn " + turn + ")", note});
}

// What the host's room is opened with, or a new game in it: the choices, the map as it is now, a new seed.
bool MakeOpening(const Session& session, const BattleChoices& choices, platform::Random& random, BattleOpening* opening,
                 std::string* why) {
  // A choice outside the list of maps throws here rather than reading past its end.
  const MapChoice& map = session.start.maps.at(choices.map);
  TerrainGrid terrain{};
  const platform::FileProblem problem = ReadMap(terrain, map.file.path());
  if (problem.status == platform::FileStatus::NotRegular) return platform::fail(why, NotAMapFile(map.file.path()));
  if (!CheckArmyRoom(terrain, map.file.path(), why)) return false;
  // The opening is written only after the checks above, so a refusal leaves the caller's as it
  // was.
  opening->Seed = OpeningSeed(random);
  // The host takes the side the computer does not: Red when the computer has Blue, and Blue in
  // every other case.
  opening->HostSide = choices.computer == kBlue ? kRed : kBlue;
  opening->Matched = choices.matched;
  opening->MapName = map.file.name;
  opening->Terrain = terrain;
  return true;
}

// The box of a notice in the middle of a picture `width` × `height`: its lines, the first as a heading.
void DrawNotice(platform::DrawList& list, const std::vector<std::string>& lines, float width, float height,
                float box_h = kNoticeH) {
  const float x = (width - kBoxW) / 2;
  const float y = (height - box_h) / 2;
  DrawShade(list, x, y, kBoxW, box_h, 0.8f);
  float line_y = y + 12;
  for (std::size_t i = 0; i < lines.size(); ++i, line_y += 20) {
    // Long lines, such as one with a file's path, are cut to the 560 - 32 = 528 pixels between the
    // margins.
    const std::string shown = platform::shown_within(lines[i], static_cast<std::size_t>(kBoxW - 32),
                                                     [](std::string_view t) { return platform::text_width(t); });
    DrawLabel(list, shown, x + 16, line_y, i == 0 ? kMenuHeading : kMenuWhite);
  }
}

void DrawLobby(const Session& session, platform::DrawList& list, const std::vector<std::string>& lines, float box_h) {
  list.set_alpha(1);
  list.tile_image(session.game.Pictures.GrassImage, 0, 0, 0);
  const float title_x = static_cast<float>(kWindowWidth - session.pictures.TitleWidth) / 2;
  list.draw_image(session.pictures.Title, 0, title_x, 6);
  DrawNotice(list, lines, kWindowWidth, kWindowHeight, box_h);
}

// The code, its characters spaced so that it reads aloud.
std::string SpacedCode(const std::string& code) {
  std::string text;
  // The first character gets no gap before it, so "ABC" becomes "A  B  C".
  for (const char c : code) text += (text.empty() ? "" : "  ") + std::string(1, c);
  return text;
}

bool RunLobby(Session& session, platform::Input& input, platform::DrawList& list) {
  OnlinePlay& play = *session.online;
  // A finger has no Escape: by touch a tap cancels.
  const bool tapped = input.mouse_hits(platform::kMouseLeft) > 0 && session.touch.shown;
  const std::string cancel = session.touch.shown ? "Tap: cancel" : "Escape: cancel";
  // The answer is dropped on purpose: Enter and Space do nothing here, and their presses should
  // not reach the battle that follows.
  ChoiceKeyPressed(input);
  if (input.key_hits(platform::kKeyEscape) > 0 || tapped) return BackToStart(session, list, "", true);
  if (play.stage == OnlineStage::Connecting || !play.room->seat()) {
    DrawLobby(session, list, {"Online", "Connecting to " + session.net->relay.text() + "\u2026", cancel},
              kNoticeH + 8);
    return true;
  }
  std::vector<std::string> lines{"Your game's code", SpacedCode(play.room->seat()->code),
                                 "Your friend chooses Join with a code and types it"};
  if (session.net->in_page) lines.emplace_back("or opens the link under the game");
  lines.emplace_back("Waiting for your friend\u2026");
  lines.emplace_back(cancel);
  DrawLobby(session, list, lines, 24 + 20 * static_cast<float>(lines.size()));
  return true;
}

// Reads the orders and drops them, so that presses made now do not act later.
void SpendPresses(const Game& game, platform::Input& input) { ReadOrders(game, input); }

// The battle's frames that are due, the view following the far side's moves on its turn.
void PlayBattle(Session& session, platform::Input& input, platform::DrawList& list) {
  OnlinePlay& play = *session.online;
  Game& game = session.game;
  // Taken once, so that the frames played and the presses spent below go by the same answer.
  const bool present = FarPresent(play);
  const platform::TouchFrame* touch = BattleTouchFrame(session);
  if (game.Turn == FarSide(play)) {
    FollowUnit(game, game.Selected);
  } else {
    ViewFromPerson(game, input, touch);
  }
  bool read = false;
  std::vector<BattleMessage> told;
  // Called from PlayDueFrames when it wants this player's orders. The flag tells the code below
  // whether the presses were already taken.
  const auto live = [&] {
    read = true;
    return TakeOrders(game, input, touch);
  };
  const int played = PlayDueFrames(game, play.step, present, live, list, play.random, told);
  // Presses made on the far side's turn, or while the far player is away, are spent without effect; on this side's
  // turn, while only the far machine's news is awaited (a moment), they wait for the frame that takes them.
  const bool own_turn = game.Turn == play.local_side && present;
  if (!read && !own_turn) SpendPresses(game, input);
  // Sent after the due frames have run, in the order the frames gave them.
  for (const BattleMessage& message : told) Send(play, message);
  if (played > 0) {
    // Kept before the callers add touch controls, notices or plates, so that a repeated picture
    // does not show old ones.
    play.last.emplace(list);
  } else if (play.last) {
    // No frame was due or could be played, so the last picture is shown again instead of an empty
    // screen.
    list.append(*play.last);
  } else {
    list.tile_image(game.Pictures.GrassImage, 0, 0, 0);
  }
}

void DrawAway(const Session& session, platform::DrawList& list) {
  const OnlinePlay& play = *session.online;
  if (FarPresent(play)) return;
  // Tells apart this machine's own lost connection from a friend who is away.
  const std::string what = play.room->state() == online::RoomState::Reconnecting
                               ? "Connecting to the relay again\u2026"
                               : "Waiting for " + SideName(FarSide(play)) + " to come back\u2026";
  const char* leave = session.touch.shown ? "Menu: leave the battle" : "Escape: leave the battle";
  DrawNotice(list, {what, leave}, static_cast<float>(ViewWidth(session.game.Look)),
             static_cast<float>(ViewHeight(session.game.Look)), 56);
}

bool RunBattleStage(Session& session, platform::Input& input, platform::DrawList& list) {
  OnlinePlay& play = *session.online;
  const bool escape = LeaveAsked(session, input);
  const bool present = FarPresent(play);
  // Set at the first frame with both players there, and not cleared in this battle's stages. From
  // then on a lost room ends on a screen with the reason instead of going straight to the start.
  if (present) play.began = true;
  // With nobody at the far end there is no question to ask: Escape leaves at once, as the notice
  // of DrawAway says.
  if (escape && !present) return BackToStart(session, list, "", true);
  PlayBattle(session, input, list);
  DrawBattleTouch(session, list);
  // Tested before the victory, so that a win the two games do not agree on is not announced.
  if (play.step.Disagreement) {
    Disagree(session);
    return true;
  }
  DrawAway(session, list);
  if (session.game.Turn > kRed) {
    // Said on standard output too, with the rules' hash there, so that the two players' (and a test) can compare.
    if (!play.step.OwnChecks.empty()) {
      // The checks are ordered by key, so the last entry is the latest turn.
      const TurnCheck& last = play.step.OwnChecks.rbegin()->second;
      // Sixteen hexadecimal digits and the closing zero.
      char hash[17];
      std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(last.Hash));
      // Taking kBlueWins from the finished game's turn gives the number of the side that won.
      session.announce = "battle over: " + SideName(session.game.Turn - kBlueWins) + " won in turn " +
                         std::to_string(last.Turn) + "; the rules' hash " + hash;
    }
    play.stage = OnlineStage::Victory;
    play.victory_focus = 0;
    // Called only to remember where the pointer is, so that one at rest does not take the focus
    // from the first plate on the next frame.
    play.victory_pointer.Moved(input.mouse_x(), input.mouse_y());
    DrawVictoryPlates(session, list, play.victory_focus);
    return true;
  }
  if (escape) {
    play.stage = OnlineStage::Leaving;
    DrawLeaveQuestion(session, list);
  }
  return true;
}

bool RunLeavingStage(Session& session, platform::Input& input, platform::DrawList& list) {
  OnlinePlay& play = *session.online;
  const QuestionAnswer answer = AnswerLeaveQuestion(session, input);
  // After the answer has been read, or the press that gives it would be spent first. No battle
  // frame is played here while the question stands.
  SpendPresses(session.game, input);
  if (answer == QuestionAnswer::Yes) return BackToStart(session, list, "", true);
  if (play.last) list.append(*play.last);
  if (answer == QuestionAnswer::No) {
    play.stage = OnlineStage::Battle;
    return true;
  }
  DrawLeaveQuestion(session, list);
  return true;
}

void PlayAgainIfBoth(Session& session, platform::Random& random) {
  OnlinePlay& play = *session.online;
  // Both players must have asked, and only the host restarts the room. The guest's new battle
  // comes to it as a round event.
  if (!play.again_own || !play.again_far || !play.hosting) return;
  std::string why;
  // Starts from the opening just played, so its battlefield, sides and matching stay even if the
  // map's file has changed since. Only the seed is taken from the fresh one.
  BattleOpening opening = play.opening;
  BattleOpening fresh;
  // A new seed for the same battlefield and choices: the armies are placed afresh.
  if (MakeOpening(session, play.choices, random, &fresh, &why)) opening.Seed = fresh.Seed;
  else opening.Seed ^= 0x9E3779B97F4A7C15ULL;
  // Cleared before the restart, so that the next frame does not ask for a second one.
  play.again_own = play.again_far = false;
  play.room->restart(EncodeOpening(opening));
}

bool RunVictoryStage(Session& session, platform::Input& input, platform::DrawList& list, platform::Random& random) {
  OnlinePlay& play = *session.online;
  const int chosen = VictoryChoice(session, input, play.victory_pointer, play.victory_focus);
  if (chosen == 1) return BackToStart(session, list, "", true);
  // The wish is sent once, however often the plate is chosen while the friend decides.
  if (chosen == 0 && !play.again_own) {
    play.again_own = true;
    Send(play, PlayAgain{});
  }
  PlayAgainIfBoth(session, random);
  if (play.stage != OnlineStage::Victory) return true;  // a new battle began
  // The battle goes on being run and drawn under the plates.
  PlayBattle(session, input, list);
  DrawVictoryPlates(session, list, play.victory_focus);
  if (play.again_own && !play.again_far)
    DrawNotice(list, {"Waiting for " + SideName(FarSide(play)) + " to choose Play again\u2026"},
               static_cast<float>(ViewWidth(session.game.Look)), static_cast<float>(ViewHeight(session.game.Look)) / 2,
               36);
  DrawAway(session, list);
  return true;
}

bool RunOverStage(Session& session, platform::Input& input, platform::DrawList& list) {
  OnlinePlay& play = *session.online;
  // A battle that was never built has no view to measure, so the notice is centred in the window.
  const float width = play.built ? static_cast<float>(ViewWidth(session.game.Look)) : kWindowWidth;
  const float height = play.built ? static_cast<float>(ViewHeight(session.game.Look)) : kWindowHeight;
  // Added rather than joined with ||, so that keys and button are all read and none of their
  // presses reaches the start screen.
  const bool chosen = ChoiceKeyPressed(input) + (input.key_hits(platform::kKeyEscape) > 0) +
                          (input.mouse_hits(platform::kMouseLeft) > 0) >
                      0;
  SpendPresses(session.game, input);
  // The choice between the two texts makes a string of its own, which outlives the online state
  // that BackToStart destroys.
  if (chosen) return BackToStart(session, list, play.over.empty() ? "" : play.over.front(), true);
  if (play.last) list.append(*play.last);
  else list.tile_image(session.game.Pictures.GrassImage, 0, 0, 0);
  std::vector<std::string> lines = play.over;
  lines.emplace_back("Enter: back to the start screen");
  DrawNotice(list, lines, width, height, 24 + 20 * static_cast<float>(lines.size()));
  return true;
}

// A room that could not be entered or was lost: back to the start screen with why, or, for a host coming back to
// a game that is gone, a new room.
bool RoomFailed(Session& session, platform::Input& input, platform::DrawList& list, platform::Random& random) {
  OnlinePlay& play = *session.online;
  const std::string why = play.room->why_failed();
  if (play.host_came_back && !play.began) {
    ForgetSeat(session);
    std::string ignored;
    const BattleChoices choices = play.choices;
    session.online.reset();
    if (HostOnline(session, choices, random, &ignored)) return RunOnlineFrame(session, input, list, random);
    return BackToStart(session, list, ignored, false);
  }
  // The battle never started, so there is nothing to show but the reason. The room has already
  // failed and is not asked to leave.
  if (!play.began) return BackToStart(session, list, why, false);
  // The room is lost for good, so its seat is forgotten and a later start will not try to rejoin
  // it.
  ForgetSeat(session);
  Over(play, {"The game cannot go on:", why});
  return true;
}

}  // namespace

std::uint64_t OpeningSeed(platform::Random& random) { return online::DrawnSeed(random); }

// The order is Blue's turn, Red's turn, Blue's win, Red's win. For a player on Red they read
// "Blue's turn (you are Red)", "Your turn (Red)", "Blue wins!" and "You win! (Red)".
std::array<std::string, 4> OnlineTurnTexts(int local_side) {
  const auto turn = [&](int side) {
    return side == local_side ? "Your turn (" + SideName(side) + ")"
                              : SideName(side) + "'s turn (you are " + SideName(local_side) + ")";
  };
  const auto win = [&](int side) {
    return side == local_side ? "You win! (" + SideName(side) + ")" : SideName(side) + " wins!";
  };
  return {turn(kBlue), turn(kRed), win(kBlue), win(kRed)};
}

bool HostOnline(Session& session, const BattleChoices& choices, platform::Random& random, std::string* why) {
  OnlinePlay play;
  play.hosting = true;
  play.choices = choices;
  // A kept host's seat, number 0, means an unfinished game, which is rejoined before a new one is
  // opened. Its battle then comes from the room's round, so no opening is made from the choices
  // here.
  if (const std::optional<online::SeatKey> seat = KeptSeat(*session.net); seat && seat->seat == 0) {
    play.host_came_back = true;
    play.room = MakeRoom(session, online::Entry{online::Entry::Kind::Rejoin, "", "", *seat});
    Begin(session, std::move(play));
    return true;
  }
  // Fails before Begin, so the session stays at its start screen with the reason in why.
  if (!MakeOpening(session, choices, random, &play.opening, why)) return false;
  play.room = MakeRoom(session, online::Entry{online::Entry::Kind::Host, EncodeOpening(play.opening), "", {}});
  Begin(session, std::move(play));
  return true;
}

void JoinOnline(Session& session, const std::string& code) {
  OnlinePlay play;
  play.choices = session.start.choices;
  const std::optional<online::SeatKey> seat = KeptSeat(*session.net);
  // Typing the code of the game this machine holds a seat in takes that seat back; any other code
  // asks for a new one.
  if (seat && seat->code == code)
    play.room = MakeRoom(session, online::Entry{online::Entry::Kind::Rejoin, "", "", *seat});
  else
    play.room = MakeRoom(session, online::Entry{online::Entry::Kind::Join, "", code, {}});
  Begin(session, std::move(play));
}

bool RunOnlineFrame(Session& session, platform::Input& input, platform::DrawList& list, platform::Random& random) {
  OnlinePlay& play = *session.online;
  // The tick comes before the poll, so the room sees time pass in each frame, even while nothing
  // is played.
  ++play.ticks;
  play.room->poll(NowMs(play));
  TakeEvents(session);
  // Events are taken first, so news that came before the failure still counts. A battle that is
  // already over keeps its own reason on the screen.
  if (play.room->state() == online::RoomState::Failed && play.stage != OnlineStage::Over)
    return RoomFailed(session, input, list, random);
  // The friend's coming ends the host's wait, and the battle's first frame runs in this same call.
  if (play.stage == OnlineStage::Waiting && play.room->peer_present()) play.stage = OnlineStage::Battle;
  // Sized after the stage may have changed, so the frame fits the screen drawn below.
  SizeFrame(session, list);
  switch (play.stage) {
    case OnlineStage::Connecting:
    case OnlineStage::Waiting: return RunLobby(session, input, list);
    case OnlineStage::Battle: return RunBattleStage(session, input, list);
    case OnlineStage::Leaving: return RunLeavingStage(session, input, list);
    case OnlineStage::Victory: return RunVictoryStage(session, input, list, random);
    case OnlineStage::Over: return RunOverStage(session, input, list);
  }
  return true;
}

}  // namespace brindlemark
