// A battle against a friend on another machine, as this machine plays it, one stage of the session: the room on the
// relay (hosting with the start screen's choices, joining with a code, or coming back to an unfinished game), the
// code to give the friend, the battle in lockstep with the far machine (lockstep.h), the notices of a friend away or
// of a relay lost, Escape's question, Play again (which both players must choose) and Menu, and a fault shown as
// soon as the two battles differ, with the game's record written for diagnosis.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brindlemark/battle_messages.h"
#include "brindlemark/lockstep.h"
#include "brindlemark/menu.h"
#include "brindlemark/start_screen.h"
#include "online/room_client.h"
#include "platform/draw_list.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/relay_link.h"

namespace brindlemark {

struct Session;

// Where this machine keeps the seat of its unfinished online game, to come back to it (platform/kept_text.h).
inline constexpr const char* kSeatKept = "brindlemark-seat";

// Where online play goes: the relay, and the way to make links to it (connect_relay; a test's own).
struct OnlineSetup {
  platform::RelayAddress relay;
  platform::LinkMaker make_link;
  bool in_page = false;               // the page shows the link to send beside the game
  std::string seat_kept = kSeatKept;  // the kept text that holds the seat (tests give each player its own)
};


enum class OnlineStage {
  Connecting,  // the first contact with the relay
  Waiting,     // the host's room is open: its code shows until the friend comes
  Battle,
  Leaving,  // Escape's question over the battle
  Victory,  // Play again or Menu
  Over,     // the battle cannot go on: the friend left, the two games disagree, the room is lost
};

struct OnlinePlay {
  std::unique_ptr<online::RoomClient> room;
  OnlineStage stage = OnlineStage::Connecting;
  bool hosting = false;
  bool host_came_back = false;  // the host's unfinished game is tried first; a new room when it is gone
  BattleChoices choices;        // the host's (map, armies, side); the view is each player's own
  BattleOpening opening;        // the host's, to open the room with and to play again from
  bool seated_once = false;     // the relay has seated this player in the room
  bool built = false;           // the room's battle is built
  bool began = false;           // both players have been in the battle: failures are told on it from now on
  Lockstep step;
  platform::SeededRandom random;  // the battle's, from the host's seed
  int local_side = 0;
  bool again_own = false;
  bool again_far = false;
  std::vector<std::string> over;  // Over: what happened, a line each
  int victory_focus = 0;
  PointerWatch victory_pointer;
  std::optional<platform::DrawList> last;  // the battle's last picture, shown again while no frame is due
  std::int64_t ticks = 0;                  // frames since online play began: its clock for the room
};

// Opens a room with the start screen's `choices` (comes back to the unfinished game this player hosted, if there
// is one): the session's stage is then Online. False, with `why`, when the chosen map cannot be played.
[[nodiscard]] bool HostOnline(Session& session, const BattleChoices& choices, platform::Random& random,
                              std::string* why);
// Joins the friend's game `code` (comes back to it, when this player was in it).
void JoinOnline(Session& session, const std::string& code);

// One frame of online play. False once it is over and the session is back at its start screen, whose message says
// why when something went wrong.
bool RunOnlineFrame(Session& session, platform::Input& input, platform::DrawList& list, platform::Random& random);

// The seed of a battle the host opens, drawn from the host's random numbers (so --seed gives the same battle).
std::uint64_t OpeningSeed(platform::Random& random);

// The texts of the status band in a battle against a friend: whose turn, which side is this player's.
std::array<std::string, 4> OnlineTurnTexts(int local_side);

}  // namespace brindlemark
