// The relay's protocol; see relay_protocol.h. Every verb's fields and every field's values are in two tables, which
// the encoder and the decoder both follow, so the two cannot drift apart.
#include "online/relay_protocol.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/failure.h"

namespace online {

namespace {

using Mask = std::uint32_t;
// A field's place in the enum is its bit: Field::Code, the fourth, gives 8. A Mask has room for 32
// fields.
constexpr Mask Bit(Field field) { return Mask{1} << static_cast<unsigned>(field); }
template <class... Fields>
constexpr Mask Bits(Fields... fields) {
  return (Mask{0} | ... | Bit(fields));
}

bool IsGameName(std::string_view text) {
  // Neither a space nor '=' is allowed, so a name can stand in a header, where those two
  // characters split the fields, without any escaping.
  return !text.empty() && text.size() <= 24 && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
}

// The length must match exactly and upper case is refused, so an id has a single spelling and can
// be compared as plain text.
bool IsHex(std::string_view text, std::size_t length) {
  return text.size() == length &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}
bool IsRoomId(std::string_view text) { return IsHex(text, kRoomIdLength); }
bool IsSecret(std::string_view text) { return IsHex(text, kSecretLength); }

bool IsReasonWord(std::string_view text) {
  return !text.empty() && text.size() <= 32 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; });
}

// Chooses which member pointer of a FieldSpec is set, and so which branch SetField and FieldText
// take.
enum class Kind : std::uint8_t { Number, Flag, Text };

// One row of the field table. Only the member pointer that matches `kind` is set, and the other
// two stay null, so code must look at `kind` before it goes through one. The bounds are read for
// numbers only, and `valid` for texts only.
struct FieldSpec {
  std::string_view name;
  Kind kind;
  std::uint32_t least = 0;  // a number's bounds
  std::uint32_t most = 0;
  std::uint32_t Message::*number = nullptr;
  bool Message::*flag = nullptr;
  std::string Message::*text = nullptr;
  bool (*valid)(std::string_view) = nullptr;  // a text's values
};

constexpr FieldSpec Number(std::string_view name, std::uint32_t Message::*member, std::uint32_t least,
                           std::uint32_t most) {
  return {name, Kind::Number, least, most, member, nullptr, nullptr, nullptr};
}
constexpr FieldSpec Flag(std::string_view name, bool Message::*member) {
  // The bounds 0 and 1 only fill their places: SetField compares a flag's text with "0" and "1"
  // directly, so "01" is refused.
  return {name, Kind::Flag, 0, 1, nullptr, member, nullptr, nullptr};
}
constexpr FieldSpec Text(std::string_view name, std::string Message::*member, bool (*valid)(std::string_view)) {
  return {name, Kind::Text, 0, 0, nullptr, nullptr, member, valid};
}

// In the order of Field.
const FieldSpec kFields[kFieldCount] = {
    Number("version", &Message::version, 1, 65535),
    Text("game", &Message::game, IsGameName),
    Number("edition", &Message::edition, 1, 65535),
    Text("code", &Message::code, IsCode),
    Text("room", &Message::room, IsRoomId),
    Number("seat", &Message::seat, 0, 1),
    Text("secret", &Message::secret, IsSecret),
    Number("round", &Message::round, 0, kMaxCount - 1),
    Number("own", &Message::own, 0, kMaxCount - 1),
    Number("heard", &Message::heard, 0, kMaxCount - 1),
    Number("mine", &Message::mine, 0, kMaxCount - 1),
    Flag("keep", &Message::keep),
    Number("index", &Message::index, 0, kMaxCount - 1),
    Flag("peer", &Message::peer),
    Flag("present", &Message::present),
    Text("reason", &Message::reason, IsReasonWord),
    Number("relay", &Message::relay, 1, 65535),
};

// One row of the verb table. A field in neither mask is refused by ReadFields and left out by
// Encode. `has_body` permits a body but does not demand one: "restart" alone decodes, with an
// empty body.
struct VerbSpec {
  std::string_view name;
  Mask needs;     // fields the verb must carry
  Mask may;       // fields it may carry besides
  bool has_body;  // whether it takes a body
};

// What the four verbs that can open a connection have in common. ClaimedVersion recognizes a first
// message by Field::Version being among its needs, so that field must stay here.
constexpr Mask kOpening = Bits(Field::Version, Field::Game, Field::Edition);

// In the order of Verb.
constexpr VerbSpec kVerbs[] = {
    {"host", kOpening, 0, true},
    {"join", kOpening | Bit(Field::Code), 0, false},
    {"rejoin",
     kOpening | Bits(Field::Code, Field::Seat, Field::Secret, Field::Round, Field::Own, Field::Heard), 0, false},
    {"reopen", kOpening | Bits(Field::Code, Field::Room, Field::Seat, Field::Secret), Bit(Field::Peer), true},
    {"send", Bits(Field::Keep, Field::Round), 0, true},
    {"restart", 0, 0, true},
    {"leave", 0, 0, false},
    {"seated", Bits(Field::Code, Field::Room, Field::Seat, Field::Secret, Field::Round, Field::Mine, Field::Peer), 0,
     true},
    {"message", Bits(Field::Keep, Field::Round), Bit(Field::Index), true},
    {"restarted", Bit(Field::Round), 0, true},
    {"peer", Bit(Field::Present), 0, false},
    {"left", 0, 0, false},
    {"error", Bit(Field::Reason), Bit(Field::Relay), false},
};

// Indexes by the enum's value, so a verb added to the enum needs its row at the same place in
// kVerbs.
const VerbSpec& SpecOf(Verb verb) { return kVerbs[static_cast<std::size_t>(verb)]; }

std::optional<Verb> VerbNamed(std::string_view name) {
  // The row's place is turned back into the enum's value, the reverse of SpecOf. Names are
  // compared exactly, so "Host" finds nothing.
  for (std::size_t v = 0; v < std::size(kVerbs); ++v)
    if (kVerbs[v].name == name) return static_cast<Verb>(v);
  return std::nullopt;
}

std::optional<Field> FieldNamed(std::string_view name) {
  for (std::size_t f = 0; f < kFieldCount; ++f)
    if (kFields[f].name == name) return static_cast<Field>(f);
  return std::nullopt;
}

// A decimal number as the protocol writes it: digits, no sign, no leading zero, within [least, most].
std::optional<std::uint32_t> ParseNumber(std::string_view text, std::uint32_t least, std::uint32_t most) {
  // Ten digits are enough for any 32-bit number, and they cannot overflow the 64-bit sum below. So
  // "4294967297" reaches the range check as itself and is refused, where a 32-bit sum would have
  // wrapped it to 1.
  if (text.empty() || text.size() > 10 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value < least || value > most) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

bool IsHeaderText(std::string_view text) {
  // Bytes above 0x7E fail whether char is signed or not: as negative values they fall below 0x20,
  // as positive ones they pass 0x7E.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

std::string Shown(std::string_view text) { return "'" + platform::shown(text) + "'"; }

// Sets `field` of `message` from its text; false when the value is not one the field allows.
bool SetField(Message& message, Field field, std::string_view value) {
  const FieldSpec& spec = kFields[static_cast<std::size_t>(field)];
  switch (spec.kind) {
    case Kind::Number: {
      const auto number = ParseNumber(value, spec.least, spec.most);
      if (!number) return false;
      message.*spec.number = *number;
      break;
    }
    case Kind::Flag:
      if (value != "0" && value != "1") return false;
      message.*spec.flag = value == "1";
      break;
    case Kind::Text:
      // Checked before the assignment, so a refused value leaves the message's text as it was.
      if (!spec.valid(value)) return false;
      message.*spec.text = std::string(value);
      break;
  }
  // Marked only once the value has been accepted. ReadFields relies on these marks to find both a
  // field that comes twice and one that is missing.
  message.given.set(static_cast<std::size_t>(field));
  return true;
}

std::string FieldText(const Message& message, Field field) {
  // The reverse of SetField, but it does not look at `given`: a field that was not set comes out
  // as its default, such as "0" for a number.
  const FieldSpec& spec = kFields[static_cast<std::size_t>(field)];
  switch (spec.kind) {
    case Kind::Number: return std::to_string(message.*spec.number);
    case Kind::Flag: return message.*spec.flag ? "1" : "0";
    case Kind::Text: return message.*spec.text;
  }
  // The three kinds all return above; this gives the function a value on the remaining path.
  return {};
}

// Starts with no field marked as given. Each builder then assigns its values and marks them with
// Give.
Message Make(Verb verb, std::string body = {}) {
  Message message;
  message.verb = verb;
  message.body = std::move(body);
  return message;
}

// Only marks the fields; the caller assigns the values. A forgotten mark makes Encode drop an
// optional field, and makes the message differ from its own decoded copy, since `given` is part of
// the comparison.
void Give(Message& message, std::initializer_list<Field> fields) {
  for (const Field field : fields) message.given.set(static_cast<std::size_t>(field));
}

void SetGame(Message& message, const GameId& game) {
  message.version = kProtocolVersion;
  message.game = game.name;
  message.edition = game.edition;
  Give(message, {Field::Version, Field::Game, Field::Edition});
}

// Sets all four parts of the key. A verb whose row lacks one of them must take it back, as
// RejoinMessage does with the room.
void SetSeat(Message& message, const SeatKey& seat) {
  message.code = seat.code;
  message.room = seat.room;
  message.seat = seat.seat;
  message.secret = seat.secret;
  Give(message, {Field::Code, Field::Room, Field::Seat, Field::Secret});
}

// The fields of one header, after its verb; false with `why` at the first that is wrong.
bool ReadFields(Message& message, std::string_view rest, std::string* why) {
  const VerbSpec& spec = SpecOf(message.verb);
  while (!rest.empty()) {
    // Each turn starts at the space before a field. From " seat=0 peer=1" the token is "seat=0",
    // and " peer=1" is left for the next turn.
    if (rest[0] != ' ') return platform::fail(why, "fields are separated by one space");
    rest.remove_prefix(1);
    const std::size_t end = std::min(rest.find(' '), rest.size());
    const std::string_view token = rest.substr(0, end);
    rest.remove_prefix(end);
    // Two spaces in a row, or one at the header's end, leave an empty token.
    if (token.empty()) return platform::fail(why, "fields are separated by one space");
    // Splits at the first '=', so a second one belongs to the value, where no kind of field
    // accepts it.
    const std::size_t equals = token.find('=');
    if (equals == std::string_view::npos) return platform::fail(why, "field " + Shown(token) + " has no value");
    const std::string_view name = token.substr(0, equals);
    const std::optional<Field> field = FieldNamed(name);
    // A name the protocol does not know and a known one that this verb does not take are refused
    // alike.
    if (!field || !((spec.needs | spec.may) & Bit(*field)))
      return platform::fail(why, std::string(spec.name) + " takes no field " + Shown(name));
    // Must come before SetField, which would overwrite the first value and set a mark that is
    // already there.
    if (message.has(*field)) return platform::fail(why, "field " + Shown(name) + " comes twice");
    if (!SetField(message, *field, token.substr(equals + 1)))
      return platform::fail(why, "field " + Shown(name) + " cannot be " + Shown(token.substr(equals + 1)));
  }
  // Fields may come in any order, so a missing one can be told only after the last is read. The
  // error names the first missing in the order of Field.
  for (std::size_t f = 0; f < kFieldCount; ++f)
    if ((spec.needs & (Mask{1} << f)) && !message.given[f])
      return platform::fail(why, std::string(spec.name) + " needs field " + std::string(kFields[f].name));
  // The verb table can only call the index optional; this ties it to `keep`. Both "keep=1" without
  // an index and "keep=0" with one are refused.
  if (message.verb == Verb::Message && message.keep != message.has(Field::Index))
    return platform::fail(why, "a message has an index exactly when it is kept");
  return true;
}

// One line of a record: from `at` to the next line feed, which it passes.
std::optional<std::string_view> NextLine(std::string_view text, std::size_t& at) {
  const std::size_t end = text.find('\n', at);
  // A line may have 64 characters besides its line feed. The last line needs its line feed too,
  // and on failure `at` stays where it was.
  if (end == std::string_view::npos || end - at > 64) return std::nullopt;
  const std::string_view line = text.substr(at, end - at);
  at = end + 1;
  return line;
}

// The `length` bytes from `at` and the line feed after them.
std::optional<std::string_view> NextBytes(std::string_view text, std::size_t& at, std::uint32_t length) {
  // `at` must not lie past the end of `text`, or the subtraction would wrap; NextLine keeps to
  // that by stopping just after a line feed it found. With `at` 10 and a length of 5, the text
  // needs 16 bytes and a line feed at 15. The length marks the end, so the content may hold line
  // feeds itself.
  if (text.size() - at < std::size_t{length} + 1 || text[at + length] != '\n') return std::nullopt;
  const std::string_view bytes = text.substr(at, length);
  at += std::size_t{length} + 1;
  if (!IsBodyText(bytes)) return std::nullopt;
  return bytes;
}

// "WORD N" or "WORD N M": the word and its numbers.
struct RecordLine {
  // A view into the text being decoded, valid only as long as that text.
  std::string_view word;
  std::vector<std::uint32_t> numbers;
};
// Checks the form only: "seat0 3 12" gives the word "seat0" and the numbers 3 and 12. DecodeRecord
// decides which words exist and how many numbers each takes.
std::optional<RecordLine> ParseRecordLine(std::string_view line) {
  RecordLine parsed;
  std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  parsed.word = line.substr(0, space);
  std::string_view rest = line.substr(space + 1);
  while (true) {
    space = std::min(rest.find(' '), rest.size());
    // A doubled or trailing space gives ParseNumber an empty text, which it refuses. So a line
    // that is returned has at least one number, each below kMaxCount.
    const auto number = ParseNumber(rest.substr(0, space), 0, kMaxCount - 1);
    if (!number) return std::nullopt;
    parsed.numbers.push_back(*number);
    if (space == rest.size()) return parsed;
    rest.remove_prefix(space + 1);
  }
}

}  // namespace

std::string_view VerbName(Verb verb) { return SpecOf(verb).name; }
std::string_view FieldName(Field field) { return kFields[static_cast<std::size_t>(field)].name; }

Message HostMessage(const GameId& game, std::string opening) {
  Message message = Make(Verb::Host, std::move(opening));
  SetGame(message, game);
  return message;
}

Message JoinMessage(const GameId& game, std::string code) {
  Message message = Make(Verb::Join);
  SetGame(message, game);
  // Sent as it is: neither this nor Encode checks it, so a code that a player typed must go
  // through NormalCode first, or Decode refuses the message at the other end.
  message.code = std::move(code);
  Give(message, {Field::Code});
  return message;
}

Message RejoinMessage(const GameId& game, const SeatKey& seat, std::uint32_t round, std::uint32_t own,
                      std::uint32_t heard) {
  Message message = Make(Verb::Rejoin);
  SetGame(message, game);
  SetSeat(message, seat);
  message.given.reset(static_cast<std::size_t>(Field::Room));  // the relay that has the room knows it
  // Encode would leave the room out anyway, but its text counts when messages are compared:
  // cleared, the message equals the one decoded from its text.
  message.room.clear();
  message.round = round;
  message.own = own;
  message.heard = heard;
  Give(message, {Field::Round, Field::Own, Field::Heard});
  return message;
}

Message ReopenMessage(const GameId& game, const SeatKey& seat, std::string record, bool other_seat_taken) {
  Message message = Make(Verb::Reopen, std::move(record));
  SetGame(message, game);
  SetSeat(message, seat);
  // The field is left out when false, not written as "peer=0"; a decoded message without it has
  // `peer` false by default.
  if (other_seat_taken) {
    message.peer = true;
    Give(message, {Field::Peer});
  }
  return message;
}

Message SendMessage(bool keep, std::string text, std::uint32_t round) {
  Message message = Make(Verb::Send, std::move(text));
  message.keep = keep;
  message.round = round;
  Give(message, {Field::Keep, Field::Round});
  return message;
}

Message RestartMessage(std::string opening) { return Make(Verb::Restart, std::move(opening)); }
Message LeaveMessage() { return Make(Verb::Leave); }

Message SeatedMessage(const SeatKey& seat, std::uint32_t round, std::uint32_t mine, bool peer, std::string record) {
  Message message = Make(Verb::Seated, std::move(record));
  SetSeat(message, seat);
  message.round = round;
  message.mine = mine;
  message.peer = peer;
  Give(message, {Field::Round, Field::Mine, Field::Peer});
  return message;
}

Message ForwardedMessage(std::optional<std::uint32_t> index, std::string text, std::uint32_t round) {
  Message message = Make(Verb::Message, std::move(text));
  // `keep` and the index come from the same optional, which upholds the rule that ReadFields
  // enforces for this verb.
  message.keep = index.has_value();
  message.round = round;
  Give(message, {Field::Keep, Field::Round});
  if (index) {
    message.index = *index;
    Give(message, {Field::Index});
  }
  return message;
}

Message RestartedMessage(std::uint32_t round, std::string opening) {
  Message message = Make(Verb::Restarted, std::move(opening));
  message.round = round;
  Give(message, {Field::Round});
  return message;
}

Message PeerMessage(bool present) {
  Message message = Make(Verb::Peer);
  message.present = present;
  Give(message, {Field::Present});
  return message;
}

Message LeftMessage() { return Make(Verb::Left); }

Message ErrorMessage(std::string_view reason, std::uint32_t relay) {
  Message message = Make(Verb::Error);
  message.reason = std::string(reason);
  Give(message, {Field::Reason});
  // Zero stands for no version, which is unambiguous because the field's values begin at 1.
  if (relay != 0) {
    message.relay = relay;
    Give(message, {Field::Relay});
  }
  return message;
}

std::string Encode(const Message& message) {
  const VerbSpec& spec = SpecOf(message.verb);
  std::string text(spec.name);
  // Walks the field table, not the order in which fields were given, so equal messages give the
  // same text.
  for (std::size_t f = 0; f < kFieldCount; ++f) {
    // A needed field is written even when it was not marked, with whatever value it holds; an
    // optional one only when it was marked.
    const bool needed = spec.needs & (Mask{1} << f);
    const bool optional = (spec.may & (Mask{1} << f)) && message.given[f];
    if (!needed && !optional) continue;
    text += ' ';
    text += kFields[f].name;
    text += '=';
    text += FieldText(message, static_cast<Field>(f));
  }
  // An empty body gets no line feed, so there is one text for it, although Decode also reads
  // "restart\n" as a restart with an empty body.
  if (spec.has_body && !message.body.empty()) {
    text += '\n';
    text += message.body;
  }
  return text;
}

std::optional<Message> Decode(std::string_view text, std::string* why) {
  // Comes first, so that an oversized text is refused before any of it is scanned or copied.
  if (text.size() > kMaxMessageBytes)
    return platform::nothing(why, "a message of " + std::to_string(text.size()) + " bytes is larger than " +
                                      std::to_string(kMaxMessageBytes));
  // Without a line feed the whole text is the header.
  const std::size_t line_end = std::min(text.find('\n'), text.size());
  const std::string_view header = text.substr(0, line_end);
  // Checked before the next line puts the header into an error, which keeps that error's length
  // bounded.
  if (header.size() > kMaxHeaderBytes) return platform::nothing(why, "the header is longer than 512 bytes");
  if (!IsHeaderText(header)) return platform::nothing(why, "the header " + Shown(header) + " is not printable ASCII");
  const std::size_t verb_end = std::min(header.find(' '), header.size());
  const std::optional<Verb> verb = VerbNamed(header.substr(0, verb_end));
  if (!verb) return platform::nothing(why, "no message begins " + Shown(header.substr(0, verb_end)));
  Message message = Make(*verb);
  // What follows the verb is either empty or begins with a space, as ReadFields expects.
  if (!ReadFields(message, header.substr(verb_end), why)) return std::nullopt;
  if (line_end < text.size()) {
    const std::string_view body = text.substr(line_end + 1);
    // Only a body with content is refused: "leave\n" still decodes as a leave.
    if (!body.empty() && !SpecOf(*verb).has_body)
      return platform::nothing(why, std::string(VerbName(*verb)) + " takes no body");
    if (!IsBodyText(body)) return platform::nothing(why, "the body holds a byte that is neither printable nor a line feed");
    message.body = std::string(body);
  }
  return message;
}

std::optional<std::uint32_t> ClaimedVersion(std::string_view text) {
  // Cuts a long header at kMaxHeaderBytes where Decode would refuse it, so a version named early
  // is still found.
  const std::string_view header = text.substr(0, std::min(text.find('\n'), std::min(text.size(), kMaxHeaderBytes)));
  const std::size_t verb_end = std::min(header.find(' '), header.size());
  const std::optional<Verb> verb = VerbNamed(header.substr(0, verb_end));
  // Verbs that do not open a connection have no version among their needs, and give nothing.
  if (!verb || !(SpecOf(*verb).needs & Bit(Field::Version))) return std::nullopt;
  // `at` stands on the space before a token. In "join version=7" it starts at 4, `end` becomes 14
  // and the token is "version=7". Other tokens are passed over unchecked, so fields this version
  // does not know do no harm.
  for (std::size_t at = verb_end; at < header.size();) {
    const std::size_t end = std::min(header.find(' ', at + 1), header.size());
    const std::string_view token = header.substr(at + 1, end - at - 1);
    // The 8 is the length of "version=". The first such token decides: if its number is malformed
    // or out of range, the answer is nothing and no later token is tried.
    if (token.starts_with("version=")) return ParseNumber(token.substr(8), 1, 65535);
    at = end;
  }
  return std::nullopt;
}

// Filled by position, so it depends on the order of SeatKey's members. Another verb's message
// would leave the parts it lacks empty or zero.
SeatKey KeyOf(const Message& seated) { return {seated.code, seated.room, seated.seat, seated.secret}; }

bool IsCode(std::string_view code) {
  return code.size() == kCodeLength &&
         std::all_of(code.begin(), code.end(), [](char c) { return kCodeAlphabet.find(c) != std::string_view::npos; });
}

std::optional<std::string> NormalCode(std::string_view typed) {
  std::string code;
  for (const char c : typed) {
    if (c == ' ' || c == '-') continue;
    // Stops at a seventh character, so a long input cannot make `code` grow. Spaces and dashes are
    // skipped earlier and do not count.
    if (code.size() == kCodeLength) return std::nullopt;
    // Raised to upper case before IsCode looks at it: "ab2-c3d" becomes "AB2C3D", while 'o'
    // becomes 'O' and is refused.
    code += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  if (!IsCode(code)) return std::nullopt;
  return code;
}

bool IsBodyText(std::string_view text) {
  // The line feed is the only control character allowed, so text with tabs or carriage returns
  // must be converted before it is sent.
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= 0x20 && c <= 0x7E) || c == '\n'; });
}

std::size_t RecordBytes(const Record& record) {
  // An opening of 100 bytes with messages of 20 and 0 bytes counts 116 + 36 + 16 = 168. This is
  // not the length of EncodeRecord's text, whose entry lines vary in length.
  std::size_t bytes = record.opening ? record.opening->size() + kEntryBytes : 0;
  for (const auto& seat : record.seats)
    for (const std::string& message : seat) bytes += message.size() + kEntryBytes;
  return bytes;
}

std::string EncodeRecord(const Record& record) {
  std::string text = "round " + std::to_string(record.round) + "\n";
  // The size goes before the content, so that content with line feeds, or with lines that look
  // like entries, is read back whole.
  if (record.opening) text += "opening " + std::to_string(record.opening->size()) + "\n" + *record.opening + "\n";
  for (std::uint32_t seat = 0; seat < 2; ++seat) {
    // Numbering starts at the seat's first index, so a partial record keeps its messages' places:
    // with `first` 5, two messages are written as 5 and 6.
    std::uint32_t index = record.first[seat];
    for (const std::string& message : record.seats[seat])
      text += "seat" + std::to_string(seat) + " " + std::to_string(index++) + " " + std::to_string(message.size()) +
              "\n" + message + "\n";
  }
  return text;
}

std::optional<Record> DecodeRecord(std::string_view text, std::string* why, std::size_t most_bytes) {
  Record record;
  std::size_t at = 0;
  const auto round = NextLine(text, at);
  const auto round_line = round ? ParseRecordLine(*round) : std::nullopt;
  if (!round_line || round_line->word != "round" || round_line->numbers.size() != 1 ||
      round_line->numbers[0] >= kMaxCount)
    return platform::nothing(why, "a record begins with its round");
  record.round = round_line->numbers[0];
  // Tells a seat with no entry yet from one that starts at index 0, which `first` alone cannot,
  // being 0 by default.
  std::array<bool, 2> started{};
  std::size_t bytes = 0;
  while (at < text.size()) {
    const auto line = NextLine(text, at);
    const auto entry = line ? ParseRecordLine(*line) : std::nullopt;
    if (!entry) return platform::nothing(why, "a record's entry begins with a line of its kind and length");
    // The word and the count of numbers must fit together: "opening 3 12" is neither kind and is
    // refused.
    const bool opening = entry->word == "opening" && entry->numbers.size() == 1;
    const bool message = (entry->word == "seat0" || entry->word == "seat1") && entry->numbers.size() == 2;
    if (!opening && !message) return platform::nothing(why, "a record holds no entry " + Shown(*line));
    // The length is the last number in both forms: "opening 12" and "seat0 3 12" each announce 12
    // bytes.
    const std::uint32_t length = entry->numbers.back();
    // Adds up the same total as RecordBytes, but from the announced lengths, so a record over the
    // bound is refused before that entry's content is copied.
    bytes += length + kEntryBytes;
    if (bytes > most_bytes) {
      const std::string most = most_bytes == kMaxRecordBytes ? "1 MiB" : std::to_string(most_bytes) + " bytes";
      return platform::nothing(why, "the record is larger than " + most);
    }
    const auto content = NextBytes(text, at, length);
    if (!content) return platform::nothing(why, "an entry of the record is cut short or holds an unprintable byte");
    if (opening) {
      // A seat's first message sets its `started`, so this catches both a second opening and one
      // that comes after a message.
      if (record.opening || started[0] || started[1])
        return platform::nothing(why, "a record's opening comes once, before its messages");
      record.opening = std::string(*content);
      continue;
    }
    const std::uint32_t seat = entry->word == "seat0" ? 0 : 1;
    const std::uint32_t index = entry->numbers[0];
    // A seat's first entry may have any index; each later one must continue without a gap or a
    // repeat. After entries 5 and 6 only 7 is accepted. The seats are followed separately, so
    // their entries may alternate, though EncodeRecord writes all of seat 0 first.
    if (!started[seat]) {
      record.first[seat] = index;
      started[seat] = true;
    } else if (index != record.end(seat)) {
      return platform::nothing(why, "seat " + std::to_string(seat) + "'s entries skip from " +
                                        std::to_string(record.end(seat)) + " to " + std::to_string(index));
    }
    if (record.end(seat) >= kMaxCount) return platform::nothing(why, "a seat holds too many entries");
    // The content was a view into `text`; here it is copied, so the record does not depend on
    // `text` once decoded.
    record.seats[seat].emplace_back(*content);
  }
  return record;
}

}  // namespace online
