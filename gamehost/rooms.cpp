// The relay's rooms; see rooms.h. The rules are the protocol's (docs/relay-protocol.md, "Rooms and seats" and
// "Refusals"); what a rule leaves open is said where it is decided.
#include "gamehost/rooms.h"

#include <algorithm>
#include <utility>

#include "gamehost/secrets.h"

namespace gamehost {

namespace {

using online::Message;
using online::Record;
using online::Verb;
namespace reason = online::reason;

std::uint32_t Count(const Record& record, std::uint32_t seat) {
  return static_cast<std::uint32_t>(record.seats[seat].size());
}

bool SameGame(const online::GameId& game, const Message& message) {
  return game.name == message.game && game.edition == message.edition;
}

std::string SeatName(std::uint32_t seat) { return seat == 0 ? "the host" : "the guest"; }

// What a client lacks of `record` when it holds round `round` with `own` of its seat's messages and `heard` of
// the other's: always the opening, and each stream from the first message it lacks. A client of another round
// (one that missed a restart, or one whose newer round a restarted relay never had back) gets the whole record
// of the relay's round, which its `seated` names.
Record Lacking(const Record& record, std::uint32_t seat, std::uint32_t round, std::uint32_t own, std::uint32_t heard) {
  std::array<std::uint32_t, 2> held{};
  if (round == record.round) {
    held[seat] = own;
    held[1 - seat] = heard;
  }
  Record part;
  part.round = record.round;
  part.opening = record.opening;
  for (std::uint32_t s = 0; s < 2; ++s) {
    part.first[s] = std::min(held[s], Count(record, s));
    part.seats[s].assign(record.seats[s].begin() + part.first[s], record.seats[s].end());
  }
  return part;
}

// The bytes a record grows by when it takes `given`'s messages beyond its own, in each stream.
std::size_t BytesBeyond(const Record& record, const Record& given) {
  std::size_t bytes = 0;
  for (std::uint32_t s = 0; s < 2; ++s)
    for (std::size_t i = record.seats[s].size(); i < given.seats[s].size(); ++i)
      bytes += given.seats[s][i].size() + online::kEntryBytes;
  return bytes;
}

}  // namespace

Rooms::Rooms(RoomSources sources, std::size_t most_rooms) : sources_(std::move(sources)), most_rooms_(most_rooms) {}

Actions Rooms::Receive(ConnectionId id, std::string_view text, Time now) {
  Connection& connection = connections_[id];
  if (connection.ended) return {};
  if (text.size() > online::kMaxMessageBytes) return Refusal(id, reason::kTooLarge, now);
  // A client of another version is told the relay's, even when the rest of its message means nothing here.
  const std::optional<std::uint32_t> claimed = online::ClaimedVersion(text);
  if (claimed && *claimed != online::kProtocolVersion) return Refusal(id, reason::kVersion, now);
  const std::optional<Message> message = online::Decode(text, nullptr);
  if (!message) return Refusal(id, reason::kMalformed, now);
  const Verb verb = message->verb;
  const bool first = verb == Verb::Host || verb == Verb::Join || verb == Verb::Rejoin || verb == Verb::Reopen;
  const bool in_room = verb == Verb::Send || verb == Verb::Restart || verb == Verb::Leave;
  // The relay's own verbs, which no client sends.
  if (!first && !in_room) return Refusal(id, reason::kMalformed, now);
  // A first message from a connection that has a seat, or a seat's message from one that has none.
  if (first == connection.code.has_value()) return Refusal(id, reason::kNotNow, now);
  switch (verb) {
    case Verb::Host: return Host(id, *message, now);
    case Verb::Join: return Join(id, *message, now);
    case Verb::Rejoin: return Rejoin(id, *message, now);
    case Verb::Reopen: return Reopen(id, *message, now);
    case Verb::Send: return Send(id, *message, now);
    case Verb::Restart: return Restart(id, *message, now);
    case Verb::Leave: return Leave(id);
    default: return {};  // every other verb was refused above
  }
}

Actions Rooms::Refuse(ConnectionId id, std::string_view why, Time now) {
  if (connections_[id].ended) return {};
  return Refusal(id, why, now);
}

Actions Rooms::Closed(ConnectionId id, Time now) {
  Actions actions;
  if (!connections_.contains(id)) return actions;
  Unseat(id, now, actions);
  connections_.erase(id);
  return actions;
}

Actions Rooms::Expire(Time now) {
  Actions actions;
  for (auto at = rooms_.begin(); at != rooms_.end();) {
    const Room& room = at->second;
    if (!room.empty_since || now - *room.empty_since < kRoomLifetime) {
      ++at;
      continue;
    }
    actions.events.push_back("room " + room.code + " expired");
    room_ids_.erase(room.id);
    at = rooms_.erase(at);
  }
  return actions;
}

Actions Rooms::Host(ConnectionId id, const Message& message, Time now) {
  if (rooms_.size() >= most_rooms_) return Refusal(id, reason::kBusy, now);
  if (message.body.size() + online::kEntryBytes > online::kMaxRecordBytes) return Refusal(id, reason::kRecordFull, now);
  const std::string code = NewCode();
  const std::string room_id = NewRoomId();
  if (code.empty() || room_id.empty()) return Refusal(id, reason::kBusy, now);
  Room& room = rooms_[code];
  room.code = code;
  room.id = room_id;
  room.game = {message.game, message.edition};
  room.record.opening = message.body;
  room.bytes = online::RecordBytes(room.record);
  room_ids_.insert(room_id);
  Actions actions;
  actions.events.push_back("room " + code + " opened for " + message.game + " (edition " +
                           std::to_string(message.edition) + ")");
  Sit(room, 0, id, 0, 0, 0, actions);
  return actions;
}

Actions Rooms::Join(ConnectionId id, const Message& message, Time now) {
  const auto found = rooms_.find(message.code);
  if (found == rooms_.end()) return Refusal(id, reason::kUnknownRoom, now);
  Room& room = found->second;
  if (!SameGame(room.game, message)) return Refusal(id, reason::kWrongGame, now);
  if (room.seats[1].taken) return Refusal(id, reason::kRoomFull, now);
  Actions actions;
  actions.events.push_back("room " + room.code + ": the guest came");
  Sit(room, 1, id, room.record.round, 0, 0, actions);
  return actions;
}

Actions Rooms::Rejoin(ConnectionId id, const Message& message, Time now) {
  const auto found = rooms_.find(message.code);
  if (found == rooms_.end()) return Refusal(id, reason::kUnknownRoom, now);
  Room& room = found->second;
  if (!SameGame(room.game, message)) return Refusal(id, reason::kWrongGame, now);
  if (!SameSecret(message.secret, sources_.secret(room.id, message.seat))) return Refusal(id, reason::kNotAllowed, now);
  Actions actions;
  actions.events.push_back("room " + room.code + ": " + SeatName(message.seat) + " came back");
  Sit(room, message.seat, id, message.round, message.own, message.heard, actions);
  return actions;
}

Actions Rooms::Reopen(ConnectionId id, const Message& message, Time now) {
  // Read without the record's bound, so that a record too large to keep is told apart from a malformed one.
  std::optional<Record> given = online::DecodeRecord(message.body, nullptr, SIZE_MAX);
  if (!given || !given->opening || given->first != std::array<std::uint32_t, 2>{})
    return Refusal(id, reason::kMalformed, now);
  if (online::RecordBytes(*given) > online::kMaxRecordBytes) return Refusal(id, reason::kRecordFull, now);
  if (!SameSecret(message.secret, sources_.secret(message.room, message.seat)))
    return Refusal(id, reason::kNotAllowed, now);
  const std::uint32_t seat = message.seat;
  if (const auto found = rooms_.find(message.code); found != rooms_.end()) {
    Room& room = found->second;
    if (room.id != message.room) return Refusal(id, reason::kRoomTaken, now);
    if (!SameGame(room.game, message)) return Refusal(id, reason::kWrongGame, now);
    return Merge(room, seat, std::move(*given), id, now);
  }
  // The same room under another code would be two rooms with one identity, and so the same secrets.
  if (room_ids_.contains(message.room)) return Refusal(id, reason::kRoomTaken, now);
  if (rooms_.size() >= most_rooms_) return Refusal(id, reason::kBusy, now);
  Room& room = rooms_[message.code];
  room.code = message.code;
  room.id = message.room;
  room.game = {message.game, message.edition};
  room.record = std::move(*given);
  room.bytes = online::RecordBytes(room.record);
  // The host always sat; the guest's seat is taken when the host says a guest came (peer=1), the record holds its
  // messages, or it is the one back. Otherwise the room can still be joined: no guest has its secret yet.
  room.seats[1 - seat].taken = seat == 1 || message.peer || !room.record.seats[1].empty();
  room_ids_.insert(room.id);
  Actions actions;
  actions.events.push_back("room " + room.code + " reopened from " + SeatName(seat) + "'s record");
  Sit(room, seat, id, room.record.round, Count(room.record, seat), Count(room.record, 1 - seat), actions);
  return actions;
}

Actions Rooms::Merge(Room& room, std::uint32_t seat, Record given, ConnectionId id, Time now) {
  Actions actions;
  const std::uint32_t other = 1 - seat;
  const std::uint32_t own = Count(given, seat), heard = Count(given, other), round = given.round;
  if (given.round > room.record.round) {
    // The player's round is newer: it replaces the relay's, and the other seat hears of it as of a restart,
    // followed by the messages the player's stream holds in it.
    room.record = std::move(given);
    room.bytes = online::RecordBytes(room.record);
    SendTo(room, other, online::RestartedMessage(room.record.round, *room.record.opening), actions);
    for (std::uint32_t i = 0; i < own; ++i)
      SendTo(room, other, online::ForwardedMessage(i, room.record.seats[seat][i], room.record.round), actions);
  } else if (given.round == room.record.round) {
    const std::size_t added = BytesBeyond(room.record, given);
    if (room.bytes + added > online::kMaxRecordBytes) return Refusal(id, reason::kRecordFull, now);
    for (std::uint32_t s = 0; s < 2; ++s) {
      auto& stream = room.record.seats[s];
      for (std::uint32_t i = Count(room.record, s); i < Count(given, s); ++i) {
        stream.push_back(std::move(given.seats[s][i]));
        // The player's own messages are news to the other seat; the other seat's own are not.
        if (s == seat) SendTo(room, other, online::ForwardedMessage(i, stream.back(), room.record.round), actions);
      }
    }
    room.bytes += added;
  }
  actions.events.push_back("room " + room.code + ": " + SeatName(seat) + " came back with its record");
  Sit(room, seat, id, round, own, heard, actions);
  return actions;
}

Actions Rooms::Send(ConnectionId id, const Message& message, Time now) {
  const Connection& connection = connections_[id];
  Room& room = *RoomOf(connection);
  const std::uint32_t seat = connection.seat;
  Actions actions;
  // Sent before its sender heard of a new game: it belongs to the game that is over.
  if (message.round != room.record.round) return actions;
  if (!message.keep) {
    SendTo(room, 1 - seat, online::ForwardedMessage(std::nullopt, message.body, room.record.round), actions);
    return actions;
  }
  const std::size_t bytes = message.body.size() + online::kEntryBytes;
  if (room.bytes + bytes > online::kMaxRecordBytes) return Refusal(id, reason::kRecordFull, now);
  const std::uint32_t index = Count(room.record, seat);
  room.record.seats[seat].push_back(message.body);
  room.bytes += bytes;
  SendTo(room, 1 - seat, online::ForwardedMessage(index, message.body, room.record.round), actions);
  return actions;
}

Actions Rooms::Restart(ConnectionId id, const Message& message, Time now) {
  const Connection& connection = connections_[id];
  Room& room = *RoomOf(connection);
  if (message.body.size() + online::kEntryBytes > online::kMaxRecordBytes || room.record.round + 1 >= online::kMaxCount)
    return Refusal(id, reason::kRecordFull, now);
  const std::uint32_t round = room.record.round + 1;
  room.record = Record{};
  room.record.round = round;
  room.record.opening = message.body;
  room.bytes = online::RecordBytes(room.record);
  Actions actions;
  SendTo(room, 1 - connection.seat, online::RestartedMessage(round, message.body), actions);
  return actions;
}

Actions Rooms::Leave(ConnectionId id) {
  Connection& connection = connections_[id];
  const std::string code = *connection.code;
  const std::uint32_t seat = connection.seat;
  Room& room = rooms_.at(code);
  Actions actions;
  if (const std::optional<ConnectionId> other = room.seats[1 - seat].connection) {
    actions.sends.push_back({*other, online::Encode(online::LeftMessage())});
    // The other player keeps its connection, now without a seat: it may host or join another room on it.
    connections_[*other].code.reset();
  }
  connection.code.reset();
  connection.ended = true;
  actions.closes.push_back(id);
  actions.events.push_back("room " + code + " ended: " + SeatName(seat) + " left");
  EndRoom(code);
  return actions;
}

void Rooms::Sit(Room& room, std::uint32_t seat, ConnectionId id, std::uint32_t round, std::uint32_t own,
                std::uint32_t heard, Actions& actions) {
  Seat& place = room.seats[seat];
  const std::optional<ConnectionId> before = place.connection;
  if (before) {
    actions.sends.push_back({*before, online::Encode(online::ErrorMessage(reason::kReplaced))});
    actions.closes.push_back(*before);
    Connection& replaced = connections_[*before];
    replaced.code.reset();
    replaced.ended = true;
  }
  place = {true, id};
  room.empty_since.reset();
  Connection& connection = connections_[id];
  connection.code = room.code;
  connection.seat = seat;
  const online::SeatKey key{room.code, room.id, seat, sources_.secret(room.id, seat)};
  const Record part = Lacking(room.record, seat, round, own, heard);
  actions.sends.push_back(
      {id, online::Encode(online::SeatedMessage(key, room.record.round, Count(room.record, seat),
                                                Connected(room, 1 - seat), online::EncodeRecord(part)))});
  // A seat taken over from another connection of the same player never went, as the other seat sees it.
  if (!before) SendTo(room, 1 - seat, online::PeerMessage(true), actions);
}

Actions Rooms::Refusal(ConnectionId id, std::string_view why, Time now) {
  Actions actions;
  const std::uint32_t relay = why == reason::kVersion ? online::kProtocolVersion : 0;
  actions.sends.push_back({id, online::Encode(online::ErrorMessage(why, relay))});
  actions.closes.push_back(id);
  Unseat(id, now, actions);
  connections_[id].ended = true;
  return actions;
}

void Rooms::Unseat(ConnectionId id, Time now, Actions& actions) {
  const auto found = connections_.find(id);
  if (found == connections_.end()) return;
  Connection& connection = found->second;
  Room* room = RoomOf(connection);
  const std::uint32_t seat = connection.seat;
  connection.code.reset();
  if (!room || room->seats[seat].connection != id) return;
  room->seats[seat].connection.reset();
  SendTo(*room, 1 - seat, online::PeerMessage(false), actions);
  if (!Connected(*room, 0) && !Connected(*room, 1)) room->empty_since = now;
  actions.events.push_back("room " + room->code + ": " + SeatName(seat) + " went");
}

std::string Rooms::NewCode() const {
  for (int draw = 0; draw < kCodeDraws; ++draw)
    if (std::string code = sources_.code(); !rooms_.contains(code)) return code;
  return {};
}

std::string Rooms::NewRoomId() const {
  for (int draw = 0; draw < kCodeDraws; ++draw)
    if (std::string id = sources_.room_id(); !room_ids_.contains(id)) return id;
  return {};
}

Rooms::Room* Rooms::RoomOf(const Connection& connection) {
  if (!connection.code) return nullptr;
  const auto found = rooms_.find(*connection.code);
  return found == rooms_.end() ? nullptr : &found->second;
}

void Rooms::SendTo(const Room& room, std::uint32_t seat, const Message& message, Actions& actions) const {
  if (const std::optional<ConnectionId> to = room.seats[seat].connection)
    actions.sends.push_back({*to, online::Encode(message)});
}

void Rooms::EndRoom(const std::string& code) {
  const auto found = rooms_.find(code);
  if (found == rooms_.end()) return;
  room_ids_.erase(found->second.id);
  rooms_.erase(found);
}

}  // namespace gamehost
