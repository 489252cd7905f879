// The relay's whole logic, with no network, clock or randomness of its own: rooms of two seats, the players'
// connections to them, and each room's record. Connections are numbers the server gives; each event (a message
// that arrived, a connection that ended, time that passed) returns what to send to which connection and which
// connections to close once that is sent. It never looks inside a game's messages.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "online/relay_protocol.h"

namespace gamehost {

using ConnectionId = std::uint64_t;
using Time = std::chrono::steady_clock::time_point;

// How long a room is kept once both its seats are gone (a seat never taken counts as gone).
inline constexpr std::chrono::minutes kRoomLifetime{10};
// How many codes are drawn for a new room before the relay gives up on finding a free one.
inline constexpr int kCodeDraws = 64;

struct Outgoing {
  ConnectionId to = 0;
  std::string text;  // one protocol message
  friend bool operator==(const Outgoing&, const Outgoing&) = default;
};

// What one event makes the relay do: the messages in the order they go (one connection's keep their order), then
// the connections to close once what is sent to them has gone. `events` are lines for the relay's log: rooms
// opened, seats that came and went, rooms that ended or expired; never a secret.
struct Actions {
  std::vector<Outgoing> sends;
  std::vector<ConnectionId> closes;
  std::vector<std::string> events;
};

// Where a room's names and its seats' secrets come from: the system's random numbers and the relay's key in the
// program, fixed ones in tests.
struct RoomSources {
  std::function<std::string()> code;     // a room code, as the protocol writes one
  std::function<std::string()> room_id;  // a room's identity: 16 lower-case hexadecimal digits
  std::function<std::string(std::string_view room, std::uint32_t seat)> secret;  // the seat's, always the same
};

class Rooms {
 public:
  Rooms(RoomSources sources, std::size_t most_rooms);

  // A whole message from connection `id`; a connection first heard of here is a new one, without a seat.
  Actions Receive(ConnectionId id, std::string_view text, Time now);
  // Refuses connection `id` for a fault the server finds before a message is whole (reason::kTooLarge, or a
  // message that is not text): the error, then the connection closes, and its seat is gone.
  Actions Refuse(ConnectionId id, std::string_view reason, Time now);
  // Connection `id` has ended, whatever the cause. Nothing is sent to it any more.
  Actions Closed(ConnectionId id, Time now);
  // Ends the rooms whose seats have all been gone for kRoomLifetime.
  Actions Expire(Time now);

  std::size_t room_count() const { return rooms_.size(); }

 private:
  struct Seat {
    bool taken = false;  // a player has sat here
    std::optional<ConnectionId> connection;
  };
  struct Room {
    std::string code;
    std::string id;
    online::GameId game;
    online::Record record;  // the whole record: both streams from 0, and the opening
    std::size_t bytes = 0;  // online::RecordBytes(record), kept as the record grows
    std::array<Seat, 2> seats;
    std::optional<Time> empty_since;  // when the last seat went
  };
  struct Connection {
    std::optional<std::string> code;  // the room it sits in, when it has a seat
    std::uint32_t seat = 0;
    bool ended = false;  // refused, replaced or left: nothing it sends counts any more
  };

  Actions Host(ConnectionId id, const online::Message& message, Time now);
  Actions Join(ConnectionId id, const online::Message& message, Time now);
  Actions Rejoin(ConnectionId id, const online::Message& message, Time now);
  Actions Reopen(ConnectionId id, const online::Message& message, Time now);
  Actions Send(ConnectionId id, const online::Message& message, Time now);
  Actions Restart(ConnectionId id, const online::Message& message, Time now);
  Actions Leave(ConnectionId id);

  // Reopen of a room the relay holds: the record's newer round, or the messages it lacks, from `given`.
  Actions Merge(Room& room, std::uint32_t seat, online::Record given, ConnectionId id, Time now);
  // Seats connection `id` in `seat` of `room` (taking over from the connection there), answering `seated` with
  // what a client that holds round `round`, `own` of its own messages and `heard` of the other's lacks.
  void Sit(Room& room, std::uint32_t seat, ConnectionId id, std::uint32_t round, std::uint32_t own, std::uint32_t heard,
           Actions& actions);
  // The error `reason` to `id`, then it closes; its seat is gone.
  Actions Refusal(ConnectionId id, std::string_view reason, Time now);
  // Connection `id` no longer holds its seat: the other seat hears so.
  void Unseat(ConnectionId id, Time now, Actions& actions);

  std::string NewCode() const;
  std::string NewRoomId() const;
  Room* RoomOf(const Connection& connection);
  bool Connected(const Room& room, std::uint32_t seat) const { return room.seats[seat].connection.has_value(); }
  void SendTo(const Room& room, std::uint32_t seat, const online::Message& message, Actions& actions) const;
  void EndRoom(const std::string& code);

  RoomSources sources_;
  std::size_t most_rooms_;
  std::map<std::string, Room> rooms_;  // by code
  std::set<std::string> room_ids_;
  std::unordered_map<ConnectionId, Connection> connections_;
};

}  // namespace gamehost
