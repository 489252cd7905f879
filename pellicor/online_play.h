// Pellicor against a friend on another machine, as this machine plays it: the room on the relay (hosting with a
// seed, joining with a code, or coming back to an unfinished game with the seat kept from the last run), the code
// to give the friend, the boards played in the one order of move_order.h, the notices of a friend away or of the
// relay lost, the next board once both players have clicked, leaving, and a disagreement shown as soon as the two
// games differ, with the room's record written for diagnosis. The game's own state stays in Game; this is the part
// beside it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/room_client.h"
#include "pellicor/move_order.h"
#include "pellicor/state.h"
#include "platform/draw_list.h"
#include "platform/input.h"
#include "platform/relay_link.h"

namespace pellicor {

// Where online play goes: the relay, and the way to make links to it (connect_relay; a test's own).
struct OnlineSetup {
  platform::RelayAddress relay;
  platform::LinkMaker make_link;
  bool in_page = false;  // the page shows the link to send beside the game, and keeps no relay of its own
};

// The seat of this machine's unfinished online game, kept to come back to it, and the relay's address the player
// last used, which brindlemark shares (platform/kept_text.h).
inline constexpr const char* kSeatKept = "pellicor-seat";

enum class OnlineStage {
  Connecting,  // until the relay has seated this player and the game is dealt
  Waiting,     // the host's room is open: its code shows until the friend comes
  Playing,
  Over,  // play has stopped: the friend left, the two games disagree, or the room was lost
};

struct OnlinePlay {
  OnlineSetup net;
  std::unique_ptr<online::RoomClient> room;
  OnlineStage stage = OnlineStage::Connecting;
  bool hosting = false;
  std::uint64_t seed = 0;  // hosting: the room's opening
  std::string code;        // joining: the code asked for
  bool came_back = false;  // entered with the kept seat: when it is gone, a new room (host) or a plain join (guest)
  bool seated_once = false;
  bool began = false;         // both players have been in the game: failures are shown on the board from now on
  std::int32_t told_won = 0;  // the last board whose end was told on standard output
  MoveOrder order;
  std::vector<std::string> over;  // Over: what happened, a line each
  // What the program is to tell: lines for standard output (the room's code and link, a board's end), a line for
  // standard error, and the line it ends with when the game cannot begin.
  std::string announce;
  std::string notice;
  std::optional<std::string> fatal;
  std::optional<std::int64_t> leave_by;  // leaving: the program ends once the room is done, or by then
};

// Opens a room whose game deals from `seed`, or comes back to the unfinished game this machine hosted.
OnlinePlay HostOnline(OnlineSetup net, std::uint64_t seed);
// Joins the friend's game `code` (as the protocol writes it), or comes back to it when this machine was in it.
OnlinePlay JoinOnline(OnlineSetup net, const std::string& code);

// Moves the room on and plays what came, once a frame from the start-up question on; `now_ms` is the clock's.
void PollOnline(Game& game, OnlinePlay& play, std::int64_t now_ms);

// One frame of online play once the question is answered: the room polled, the local player's click taken when it
// is that player's turn, and the screen drawn. True when Escape asks the program to end (LeaveOnline).
bool RunOnlineFrame(Game& game, OnlinePlay& play, platform::Input& input, platform::DrawList& list,
                    std::int64_t now_ms);

// The player leaves: the room ends for both, the far player is told, and the seat is forgotten.
void LeaveOnline(OnlinePlay& play, std::int64_t now_ms);
// Whether a player who is leaving may go: the news has gone, or has had its time.
bool LeftOnline(const OnlinePlay& play, std::int64_t now_ms);

}  // namespace pellicor
