// One player's seat in a room of the relay, as a game sees it: entered by hosting, joining or coming back, kept
// through a link that breaks and comes back (a relay restarted, a laptop woken), with the room's record held here
// too, so that a restarted relay gets the room back from it. Polled once a frame; the game reads what the far
// seat sent as events, in order, and never sees the protocol.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "online/relay_protocol.h"
#include "platform/relay_link.h"

namespace online {

// How a player enters a room.
struct Entry {
  enum class Kind { Host, Join, Rejoin };
  Kind kind = Kind::Host;
  std::string opening;  // Host: what the game must know before its first move
  std::string code;     // Join: the room's code, as the protocol writes it
  SeatKey seat;         // Rejoin: the seat the player had
};

enum class RoomState {
  Connecting,    // the first contact with the relay
  Seated,        // in the room, the link open
  Reconnecting,  // the link broke; it is made again and again until the room is back
  Ended,         // the room is over: this player left, or the other did
  Failed,        // no room: why_failed() says why, in a line for the player
};

struct RoomEvent {
  enum class Kind {
    Seated,    // the relay has seated this player, at first or again after a break: seat() holds the seat
    Round,     // a game begins in the room (the first, or a new one): `text` is its opening; all before is past
    Own,       // a kept message of this seat's, from the record: sent by an earlier run of the game
    Theirs,    // a message of the far seat's: `kept` when it is part of the record
    PeerCame,  // the far seat's player is connected
    PeerWent,  // ... and no longer
    PeerLeft,  // the far seat's player left: the room is over
  };
  Kind kind = Kind::Round;
  std::string text;
  bool kept = false;
  // Own and Theirs: the message comes from the room's record as the relay gave it on seating this player, not as
  // news the far seat sends now.
  bool replayed = false;
  std::uint32_t round = 0;  // Round: the game's number in the room
  friend bool operator==(const RoomEvent&, const RoomEvent&) = default;
};

// When a broken link is made again: soon at first, then less often, never more than kRetryMost apart.
inline constexpr std::int64_t kRetryFirstMs = 250;
inline constexpr std::int64_t kRetryMostMs = 4000;
// How long leaving waits for the relay to take the news before the link goes.
inline constexpr std::int64_t kLeaveWaitMs = 1000;

class RoomClient {
 public:
  RoomClient(GameId game, platform::RelayAddress relay, platform::LinkMaker make_link, Entry entry);

  // Moves the room on: the link's news, a new link when one is due. Call once a frame with the clock's time.
  void poll(std::int64_t now_ms);

  RoomState state() const { return state_; }
  const std::string& why_failed() const { return why_failed_; }
  // Once seated: the seat, which a player needs to come back to the room (the game keeps it).
  const std::optional<SeatKey>& seat() const { return seat_; }
  // This seat's number: 0 for the host, 1 for the guest (for Rejoin, the seat's).
  std::uint32_t own_seat() const { return own_seat_; }
  bool peer_present() const { return peer_present_; }
  const platform::RelayAddress& relay() const { return relay_; }

  // The next event, in order; nothing when none waits.
  std::optional<RoomEvent> next_event();

  // Sends a game message to the far seat. A kept one enters the record at once and reaches the far seat however
  // often the link breaks; one that is not kept reaches it only if both are connected now. A message the game
  // sends before it has taken the Round event of a new game belongs to the game that is over, and goes nowhere.
  void send(std::string text, bool keep);
  // Begins a new game in the room with `opening` (a Round event follows); only while seated.
  bool restart(std::string opening);
  // Leaves the room for both players. The relay is told as soon as the link allows; poll on for kLeaveWaitMs
  // at most (until done() is true) to give the news the time to go.
  void leave(std::int64_t now_ms);
  // Whether nothing more can happen: ended or failed, and a leave's news gone or given up on.
  bool done() const;

  // The room's record as this player holds it: the round, the opening and both seats' kept messages.
  const Record& record() const { return record_; }

 private:
  void open_link(std::int64_t now_ms);
  void read(const Message& message, std::int64_t now_ms);
  void seated(const Message& message);
  void take_record_part(const Record& part, std::uint32_t mine);
  void forwarded(const Message& message);
  void refused(const Message& message);
  void link_closed(std::int64_t now_ms);
  void fail(std::string why);
  void emit(RoomEvent::Kind kind, std::string text = {}, bool kept = false, bool replayed = false,
            std::uint32_t round = 0);
  void set_peer(bool present);
  std::uint32_t far_seat() const { return 1 - own_seat_; }
  std::string code_shown() const;

  GameId game_;
  platform::RelayAddress relay_;
  platform::LinkMaker make_link_;
  Entry entry_;
  std::unique_ptr<platform::RelayLink> link_;
  RoomState state_ = RoomState::Connecting;
  std::string why_failed_;
  std::optional<SeatKey> seat_;
  std::uint32_t own_seat_ = 0;
  bool peer_present_ = false;
  bool peer_seen_ = false;      // a player has sat in the far seat: a room brought back keeps that seat theirs
  bool has_round_ = false;      // the record holds a round (and its opening)
  bool reopen_next_ = false;    // the relay had no room: the next link brings it back from the record
  bool link_seated_ = false;    // the present link has been answered with `seated`
  std::int64_t retry_at_ = 0;   // when the next link is made, while reconnecting
  std::int64_t retry_wait_ = kRetryFirstMs;
  std::optional<std::int64_t> leave_until_;  // leaving: when to give up on the news going
  Record record_;
  std::uint32_t game_round_ = 0;  // the round of the last Round event the game took
  std::deque<RoomEvent> events_;
};

}  // namespace online
