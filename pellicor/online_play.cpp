// Pellicor against a friend on another machine; see online_play.h.
#include "pellicor/online_play.h"

#include <algorithm>
#include <utility>

#include "online/online_setup.h"
#include "online/seat_text.h"
#include "pellicor/draw.h"
#include "pellicor/layout.h"
#include "pellicor/online_messages.h"
#include "platform/failure.h"
#include "platform/font.h"
#include "platform/kept_text.h"

namespace pellicor {

namespace {

using online::RoomState;

constexpr float kLineStep = 20;
constexpr float kBoxMargin = 12;
// The widest line a notice holds, with its box's margins inside the screen.
constexpr int kLineMost = kScreenWidth - 4 * static_cast<int>(kBoxMargin);

int FarPlayer(const OnlinePlay& play) { return play.order.LocalPlayer == 1 ? 2 : 1; }

std::string PlayerName(int player) { return "player " + std::to_string(player); }

bool FarPresent(const OnlinePlay& play) { return play.room->state() == RoomState::Seated && play.room->peer_present(); }

std::optional<online::SeatKey> KeptSeat(const OnlineSetup& net) {
  const std::optional<std::string> text = platform::kept_text(platform::KeptKind::State, kSeatKept);
  if (!text) return std::nullopt;
  return online::ReadSeatText(*text, net.relay.text());
}

std::unique_ptr<online::RoomClient> MakeRoom(const OnlineSetup& net, online::Entry entry) {
  return std::make_unique<online::RoomClient>(online::GameId{kOnlineGame, kOnlineEdition}, net.relay, net.make_link,
                                              std::move(entry));
}

online::Entry FirstEntry(const OnlinePlay& play) {
  if (play.hosting) return online::Entry{online::Entry::Kind::Host, EncodeOpening(Opening{play.seed}), "", {}};
  return online::Entry{online::Entry::Kind::Join, "", play.code, {}};
}

OnlinePlay Enter(OnlinePlay play, const std::optional<online::SeatKey>& kept) {
  play.came_back = kept.has_value();
  play.room = MakeRoom(play.net, kept ? online::Entry{online::Entry::Kind::Rejoin, "", "", *kept} : FirstEntry(play));
  return play;
}

void Over(OnlinePlay& play, std::vector<std::string> lines) {
  play.stage = OnlineStage::Over;
  play.over = std::move(lines);
}

// Play cannot go on: before the game began the program ends with `why`, after it the board says so.
void Stop(OnlinePlay& play, const std::string& heading, const std::string& why) {
  if (play.began) {
    play.notice = why;
  } else {
    play.fatal = why;
  }
  Over(play, {heading, why});
}

void KeepSeat(OnlinePlay& play) {
  std::string why;
  // A seat that cannot be kept only costs the way back after a crash: the player is told, and the game goes on.
  if (!platform::keep_text(platform::KeptKind::State, kSeatKept,
                           online::SeatText(play.net.relay.text(), *play.room->seat()), &why))
    play.notice = why + "; this online game cannot be rejoined if this program ends";
}

void ForgetSeat() { platform::forget_text(platform::KeptKind::State, kSeatKept); }

// The room is open: the host's code and link go to standard output (a page shows the link from them), and the
// desktop keeps the relay's address for the next time.
void FirstSeated(OnlinePlay& play) {
  play.seated_once = true;
  if (play.room->own_seat() == 0) {
    const std::string& code = play.room->seat()->code;
    play.announce +=
        "code: " + code + "\nlink: " + platform::site_page(play.net.relay, "pellicor.html?join=" + code) + "\n";
  }
  std::string why;
  if (!play.net.in_page && !platform::keep_text(platform::KeptKind::Setting, online::kRelayKept, play.net.relay.text(), &why))
    play.notice = why;
}

// The room's game, from its opening: the same first board the far machine deals from it.
void BuildGame(Game& game, OnlinePlay& play, const std::string& text) {
  std::string why;
  const std::optional<Opening> opening = DecodeOpening(text, &why);
  if (!opening) return Stop(play, "The host's game is not one this pellicor can play:", why);
  BeginOrder(game, play.order, *opening, static_cast<int>(play.room->own_seat()) + 1);
  play.told_won = 0;
  const bool alone = play.room->own_seat() == 0 && !play.began && !play.room->peer_present();
  play.stage = alone ? OnlineStage::Waiting : OnlineStage::Playing;
}

// A kept message of the game, this machine's own from the room's record or the far machine's, waits its turn.
void TakeMessage(OnlinePlay& play, const online::RoomEvent& event) {
  if (!event.kept || play.order.Board == 0) return;  // pellicor keeps every message it sends
  std::string why;
  const std::optional<OnlineMessage> message = DecodeMessage(event.text, &why);
  if (!message) return Stop(play, "The room holds what this game cannot read:", why);
  const bool own = event.kind == online::RoomEvent::Kind::Own;
  Queue(play.order, own ? play.order.LocalPlayer : FarPlayer(play), *message);
}

void TakeEvents(Game& game, OnlinePlay& play) {
  while (const std::optional<online::RoomEvent> event = play.room->next_event()) {
    switch (event->kind) {
      case online::RoomEvent::Kind::Seated:
        KeepSeat(play);
        if (!play.seated_once) FirstSeated(play);
        break;
      case online::RoomEvent::Kind::Round: BuildGame(game, play, event->text); break;
      case online::RoomEvent::Kind::Own:
      case online::RoomEvent::Kind::Theirs: TakeMessage(play, *event); break;
      case online::RoomEvent::Kind::PeerCame:
      case online::RoomEvent::Kind::PeerWent: break;
      case online::RoomEvent::Kind::PeerLeft:
        ForgetSeat();
        Over(play, {"Player " + std::to_string(FarPlayer(play)) + " has left the game."});
        break;
    }
    if (play.stage == OnlineStage::Over) return;
  }
}

// Where the two games first differ: both say so, and each hands over the room's record for diagnosis.
void Disagree(OnlinePlay& play) {
  const std::string turn = std::to_string(*play.order.Disagreement);
  const std::string code = play.room->seat() ? play.room->seat()->code : "game";
  std::string where, why;
  const bool written = platform::hand_over_file("pellicor-" + code + "-turn" + turn + ".record",
                                                online::EncodeRecord(play.room->record()), &where, &why);
  const std::string heading = "The two games disagree (turn " + turn + ")";
  if (written) {
    play.notice = "the two games disagree (turn " + turn + "); the room's record is in " + where;
    Over(play, {heading, "The room's record is in", where});
  } else {
    play.notice = "the two games disagree (turn " + turn + "); the room's record could not be written: " + why;
    Over(play, {heading, "The room's record could not be written:", why});
  }
}

// A board just won is told on standard output with the hash of its last move, so that a script can compare the
// two machines' ends.
void TellWin(const Game& game, OnlinePlay& play) {
  const MoveOrder& order = play.order;
  if (game.Screen != kGameOver || play.told_won == order.Board) return;
  play.told_won = order.Board;
  const auto hash = order.Hashes.find({order.Board, order.Move});
  if (hash == order.Hashes.end()) return;
  play.announce += "game over: board " + std::to_string(order.Board) + ", hash " + HashText(hash->second) + "\n";
}

// Plays every message that is due, sends what the far machine must have, and stops at a disagreement.
void Settle(Game& game, OnlinePlay& play) {
  if (play.stage == OnlineStage::Over || play.order.Board == 0) return;
  for (const OnlineMessage& message : Advance(game, play.order)) play.room->send(EncodeMessage(message), true);
  if (play.order.Disagreement) return Disagree(play);
  TellWin(game, play);
}

// A room that could not be entered or was lost. A seat kept from the last run may be gone: the host then opens a
// new room and the guest joins by the code, as though nothing had been kept.
void RoomFailed(Game& game, OnlinePlay& play) {
  if (play.came_back && !play.began) {
    play.came_back = false;
    play.room = MakeRoom(play.net, FirstEntry(play));
    play.stage = OnlineStage::Connecting;
    play.order = MoveOrder{};
    game.Screen = kTitleScreen;
    return;
  }
  Stop(play, "The game cannot go on:", play.room->why_failed());
}

// The local player's click, when it makes a move, a deal or the wish for the next board: sent, then played through
// the same queue as every other message.
void TakeClick(Game& game, OnlinePlay& play, int x, int y) {
  const std::optional<OnlineMessage> action = LocalAction(game, play.order, x, y);
  if (!action) return;
  play.room->send(EncodeMessage(*action), true);
  Queue(play.order, play.order.LocalPlayer, *action);
  Settle(game, play);
}

// `text`, shown safely, in lines that fit a notice: broken after a '/' or at a space (a path, a sentence), and cut
// short where no break fits.
std::vector<std::string> FittedLines(const std::string& text) {
  const auto width = [](std::string_view piece) { return platform::text_width(platform::escaped(piece)); };
  std::vector<std::string> lines;
  std::string_view rest = text;
  while (width(rest) > kLineMost) {
    std::size_t cut = 0;
    for (std::size_t at = 1; at < rest.size() && width(rest.substr(0, at)) <= kLineMost; ++at)
      if (rest[at - 1] == '/' || rest[at] == ' ') cut = at;
    if (cut == 0) break;
    lines.push_back(platform::escaped(rest.substr(0, cut)));
    rest.remove_prefix(rest[cut] == ' ' ? cut + 1 : cut);
  }
  lines.push_back(platform::shown_within(rest, kLineMost, [](std::string_view t) { return platform::text_width(t); }));
  return lines;
}

// Lines of text, each centred, in a black box with a white rim in the middle of the screen.
void DrawNotice(platform::DrawList& list, const std::vector<std::string>& texts) {
  std::vector<std::string> lines;
  for (const std::string& text : texts)
    for (std::string& line : FittedLines(text)) lines.push_back(std::move(line));
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, platform::text_width(line));
  const float w = static_cast<float>(widest) + 2 * kBoxMargin;
  const float h = kLineStep * static_cast<float>(lines.size()) + 2 * kBoxMargin - (kLineStep - platform::kGlyphHeight);
  const float x = (kScreenWidth - w) / 2;
  const float y = (kScreenHeight - h) / 2;
  list.set_colour(0, 0, 0);
  list.draw_rect(x, y, w, h);
  list.set_colour(255, 255, 255);
  list.draw_outline(x, y, w, h, 1);
  for (std::size_t i = 0; i < lines.size(); ++i)
    list.draw_text(lines[i], (kScreenWidth - static_cast<float>(platform::text_width(lines[i]))) / 2,
                   y + kBoxMargin + kLineStep * static_cast<float>(i));
}

void DrawNeutralPointer(const Game& game, platform::Input& input, platform::DrawList& list) {
  list.draw_image(game.PointerImage, 0, static_cast<float>(input.mouse_x()), static_cast<float>(input.mouse_y()));
}

// A screen of its own, before there is a board to show: black, the notice, the pointer.
void DrawBlank(const Game& game, platform::Input& input, platform::DrawList& list,
               const std::vector<std::string>& lines) {
  list.set_colour(0, 0, 0);
  list.draw_rect(0, 0, kScreenWidth, kScreenHeight);
  list.set_colour(255, 255, 255);
  DrawNotice(list, lines);
  DrawNeutralPointer(game, input, list);
}

// The board as the two-person game shows it, and its banner once it is won.
void DrawTable(Game& game, platform::Input& input, platform::DrawList& list) {
  DrawBoardScreen(game, input, list);
  if (game.Screen != kGameOver) return;
  DrawBanner(game, list);
  DrawNeutralPointer(game, input, list);
}

// What the player waits for, over the board: the relay, the far player, or the far player's click for the next
// board.
std::optional<std::string> Awaited(const Game& game, const OnlinePlay& play) {
  if (play.room->state() == RoomState::Reconnecting) return "Connecting to the relay again\u2026";
  const std::string far = PlayerName(FarPlayer(play));
  if (!FarPresent(play)) return "Waiting for " + far + " to come back\u2026";
  const MoveOrder& order = play.order;
  if (game.Screen == kGameOver && order.Next[static_cast<std::size_t>(order.LocalPlayer - 1)] &&
      !order.Next[static_cast<std::size_t>(FarPlayer(play) - 1)])
    return "Waiting for " + far + " to click\u2026";
  return std::nullopt;
}

void DrawOnline(Game& game, const OnlinePlay& play, platform::Input& input, platform::DrawList& list) {
  switch (play.stage) {
    case OnlineStage::Connecting:
      return DrawBlank(game, input, list, {"Connecting to " + play.net.relay.text() + "\u2026"});
    case OnlineStage::Waiting:
      return DrawBlank(game, input, list, {"Waiting for a friend: code " + play.room->seat()->code});
    case OnlineStage::Playing: {
      DrawTable(game, input, list);
      if (const std::optional<std::string> awaited = Awaited(game, play)) DrawNotice(list, {*awaited});
      return;
    }
    case OnlineStage::Over: {
      std::vector<std::string> lines = play.over;
      lines.emplace_back("Escape quits");
      if (play.order.Board == 0) return DrawBlank(game, input, list, lines);
      DrawTable(game, input, list);
      return DrawNotice(list, lines);
    }
  }
}

}  // namespace

OnlinePlay HostOnline(OnlineSetup net, std::uint64_t seed) {
  OnlinePlay play;
  play.net = std::move(net);
  play.hosting = true;
  play.seed = seed;
  std::optional<online::SeatKey> kept = KeptSeat(play.net);
  if (kept && kept->seat != 0) kept.reset();  // a guest's seat: this command hosts a game of its own
  return Enter(std::move(play), kept);
}

OnlinePlay JoinOnline(OnlineSetup net, const std::string& code) {
  OnlinePlay play;
  play.net = std::move(net);
  play.code = code;
  std::optional<online::SeatKey> kept = KeptSeat(play.net);
  // The kept seat of this code, either seat's: a host's page that was reloaded comes back through its join link.
  if (kept && kept->code != code) kept.reset();
  return Enter(std::move(play), kept);
}

void PollOnline(Game& game, OnlinePlay& play, std::int64_t now_ms) {
  play.room->poll(now_ms);
  if (play.leave_by || play.stage == OnlineStage::Over) return;
  TakeEvents(game, play);
  Settle(game, play);
  if (play.stage == OnlineStage::Over) return;
  if (play.room->state() == RoomState::Failed) return RoomFailed(game, play);
  if (play.stage == OnlineStage::Waiting && play.room->peer_present()) play.stage = OnlineStage::Playing;
  if (play.stage == OnlineStage::Playing && FarPresent(play)) play.began = true;
}

bool RunOnlineFrame(Game& game, OnlinePlay& play, platform::Input& input, platform::DrawList& list,
                    std::int64_t now_ms) {
  PollOnline(game, play, now_ms);
  // Looked at every frame, so a click made while it is not this player's turn is spent without effect.
  const bool clicked = input.mouse_hits(platform::kMouseLeft) > 0;
  if (clicked && !play.leave_by && play.stage == OnlineStage::Playing && FarPresent(play))
    TakeClick(game, play, input.mouse_x(), input.mouse_y());
  DrawOnline(game, play, input, list);
  // The close box never ends the program, only Escape does; reading the request keeps it from lingering.
  input.close_requested();
  return input.key_hits(platform::kKeyEscape) > 0;
}

void LeaveOnline(OnlinePlay& play, std::int64_t now_ms) {
  if (play.leave_by) return;
  play.room->leave(now_ms);
  if (play.seated_once) ForgetSeat();
  // The room gives the news kLeaveWaitMs at most; a little more lets its last poll run.
  play.leave_by = now_ms + online::kLeaveWaitMs + 250;
}

bool LeftOnline(const OnlinePlay& play, std::int64_t now_ms) {
  return play.leave_by && (play.room->done() || now_ms >= *play.leave_by);
}

}  // namespace pellicor
