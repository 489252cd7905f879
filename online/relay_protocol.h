// The relay's protocol (docs/relay-protocol.md): its messages and records as values, and the one codec that the
// relay, the desktop games and the games in a page share. Text in, a checked value or one line of why out; a value
// in, the exact text the protocol writes.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace online {

inline constexpr std::uint32_t kProtocolVersion = 1;

// What a room may hold and a message may carry: a full record, with room for its message's header.
inline constexpr std::size_t kMaxRecordBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxHeaderBytes = 512;
inline constexpr std::size_t kMaxMessageBytes = kMaxRecordBytes + 4096;
// Counts and places of kept messages stay below this.
inline constexpr std::uint32_t kMaxCount = 10'000'000;

// A room's code: six characters that read aloud without doubt (no 0, O, 1, I or L).
inline constexpr std::size_t kCodeLength = 6;
inline constexpr std::string_view kCodeAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr std::size_t kRoomIdLength = 16;
inline constexpr std::size_t kSecretLength = 32;

enum class Verb : std::uint8_t {
  // From a client.
  Host,
  Join,
  Rejoin,
  Reopen,
  Send,
  Restart,
  Leave,
  // From the relay.
  Seated,
  Message,
  Restarted,
  Peer,
  Left,
  Error,
};
std::string_view VerbName(Verb verb);

enum class Field : std::uint8_t {
  Version,
  Game,
  Edition,
  Code,
  Room,
  Seat,
  Secret,
  Round,
  Own,
  Heard,
  Mine,
  Keep,
  Index,
  Peer,
  Present,
  Reason,
  Relay,
};
inline constexpr std::size_t kFieldCount = 17;
std::string_view FieldName(Field field);

// The refusals' words.
namespace reason {
inline constexpr std::string_view kMalformed = "malformed";
inline constexpr std::string_view kVersion = "version";
inline constexpr std::string_view kTooLarge = "too-large";
inline constexpr std::string_view kUnknownRoom = "unknown-room";
inline constexpr std::string_view kWrongGame = "wrong-game";
inline constexpr std::string_view kRoomFull = "room-full";
inline constexpr std::string_view kNotAllowed = "not-allowed";
inline constexpr std::string_view kRecordFull = "record-full";
inline constexpr std::string_view kBusy = "busy";
inline constexpr std::string_view kRoomTaken = "room-taken";
inline constexpr std::string_view kNotNow = "not-now";
inline constexpr std::string_view kReplaced = "replaced";
}  // namespace reason

// One message. Which fields a verb carries is the protocol's (see the builders below); `given` holds those the
// message has, which for a decoded message are exactly those its text had.
struct Message {
  Verb verb = Verb::Error;
  std::bitset<kFieldCount> given;
  std::uint32_t version = 0;
  std::string game;
  std::uint32_t edition = 0;
  std::string code;
  std::string room;
  std::uint32_t seat = 0;
  std::string secret;
  std::uint32_t round = 0;
  std::uint32_t own = 0;
  std::uint32_t heard = 0;
  std::uint32_t mine = 0;
  std::uint32_t index = 0;
  bool keep = false;
  bool peer = false;
  bool present = false;
  std::string reason;
  std::uint32_t relay = 0;
  std::string body;

  bool has(Field field) const { return given[static_cast<std::size_t>(field)]; }
  friend bool operator==(const Message&, const Message&) = default;
};

// The game a client plays, as the opening messages name it.
struct GameId {
  std::string name;          // "brindlemark"
  std::uint32_t edition{};   // of its own messages and rules
};

// A seat as the relay gave it, which a player needs to come back to it.
struct SeatKey {
  std::string code;
  std::string room;
  std::uint32_t seat = 0;
  std::string secret;
  friend bool operator==(const SeatKey&, const SeatKey&) = default;
};

// The messages, one builder each, every field the verb needs set.
Message HostMessage(const GameId& game, std::string opening);
Message JoinMessage(const GameId& game, std::string code);
Message RejoinMessage(const GameId& game, const SeatKey& seat, std::uint32_t round, std::uint32_t own,
                      std::uint32_t heard);
// `other_seat_taken`: a player has sat in the other seat, whether or not the record holds a message of its.
Message ReopenMessage(const GameId& game, const SeatKey& seat, std::string record, bool other_seat_taken = false);
// `round`: the game in the room the message belongs to, as its sender knows it.
Message SendMessage(bool keep, std::string text, std::uint32_t round = 0);
Message RestartMessage(std::string opening);
Message LeaveMessage();
Message SeatedMessage(const SeatKey& seat, std::uint32_t round, std::uint32_t mine, bool peer, std::string record);
// A message from the other seat, of the room's game `round`; `index` for a kept one, nothing for one that passes.
Message ForwardedMessage(std::optional<std::uint32_t> index, std::string text, std::uint32_t round = 0);
Message RestartedMessage(std::uint32_t round, std::string opening);
Message PeerMessage(bool present);
Message LeftMessage();
// A refusal; `relay` only for reason::kVersion.
Message ErrorMessage(std::string_view reason, std::uint32_t relay = 0);

// The protocol's text of `message`: exactly the fields its verb takes (and the optional ones it was given), in
// the order of Field, then its body after a line feed when it has one.
std::string Encode(const Message& message);
// The message `text` holds; nothing, with `why` (a line for a log, the offending part shown safely), when it is
// none of the protocol's. Never reads past `text`, and takes any bytes.
std::optional<Message> Decode(std::string_view text, std::string* why);

// The protocol version that a first message (host, join, rejoin, reopen) names in its `version=` field, even when
// the rest of it is not of this version's protocol; nothing when it names none. So that a relay can tell a client
// of another version so, in the words it can read, instead of calling its message malformed.
std::optional<std::uint32_t> ClaimedVersion(std::string_view text);

// The seat key of a `seated` message.
SeatKey KeyOf(const Message& seated);

// Whether `code` is a room's code as the protocol writes it.
bool IsCode(std::string_view code);
// A code as a player may type it (any case, spaces and dashes between), as the protocol writes it; nothing when
// it is not one.
std::optional<std::string> NormalCode(std::string_view typed);

// A room's record, or the part of one that a client lacks: the round, the opening when it is held, and each
// seat's kept messages from index first[seat] on.
struct Record {
  std::uint32_t round = 0;
  std::optional<std::string> opening;
  std::array<std::uint32_t, 2> first{};
  std::array<std::vector<std::string>, 2> seats;

  // The index after the last message held of `seat`.
  std::uint32_t end(std::uint32_t seat) const {
    return first[seat] + static_cast<std::uint32_t>(seats[seat].size());
  }
  friend bool operator==(const Record&, const Record&) = default;
};

// What a record holds, which kMaxRecordBytes bounds: its opening's and messages' bytes, each counted kEntryBytes
// more, so that a stream of empty messages is bounded too.
inline constexpr std::size_t kEntryBytes = 16;
std::size_t RecordBytes(const Record& record);
std::string EncodeRecord(const Record& record);
// The record `text` holds; nothing, with `why`, when it is malformed or larger than `most_bytes` (RecordBytes). A
// relay reads a record that a player brings back with no bound but its message's, so as to tell a record too
// large to keep (record-full) from a malformed one.
std::optional<Record> DecodeRecord(std::string_view text, std::string* why, std::size_t most_bytes = kMaxRecordBytes);

// Whether `text` may travel in a body: printable ASCII and line feeds only.
bool IsBodyText(std::string_view text);

}  // namespace online
