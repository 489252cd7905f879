// The relay's protocol: every message and record as the protocol writes it and back, the texts it refuses, and
// the codes a player may type.
#include "online/relay_protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace online {
namespace {

// Holds the relay's text protocol to literal strings, so that a change made alike to the writer
// and the reader still fails. Most tests walk a table of cases: messages go through Encode and
// Decode, records through EncodeRecord and DecodeRecord, and the remaining tables through
// ClaimedVersion and NormalCode. Refused messages are matched on a fragment of the reason left in
// `why`, so the wording around that fragment may change freely. The values of kGame and kSeat are
// repeated inside the expected texts and must be changed together with them.
const GameId kGame{"brindlemark", 1};
// In order: the room's code, the room's identity, the seat and the seat's secret. A seat other
// than 0 shows up a writer that loses the number.
const SeatKey kSeat{"ABC234", "0123456789abcdef", 1, "00112233445566778899aabbccddeeff"};

struct Written {
  Message message;
  std::string text;
};

TEST(RelayProtocol, EachMessageIsWrittenAsTheProtocolSaysAndReadBack) {
  // Some rows are there for what is left out: a send with no round given writes round=0, a
  // forwarded message without an index writes keep=0 and no index field, and an error without a
  // version has no relay field.
  const std::vector<Written> cases = {
      {HostMessage(kGame, "seed 7\nmap x"), "host version=1 game=brindlemark edition=1\nseed 7\nmap x"},
      {JoinMessage(kGame, "ABC234"), "join version=1 game=brindlemark edition=1 code=ABC234"},
      {RejoinMessage(kGame, kSeat, 2, 5, 0),
       "rejoin version=1 game=brindlemark edition=1 code=ABC234 seat=1 secret=00112233445566778899aabbccddeeff round=2 "
       "own=5 heard=0"},
      {ReopenMessage(kGame, kSeat, "round 0\n"),
       "reopen version=1 game=brindlemark edition=1 code=ABC234 room=0123456789abcdef seat=1 "
       "secret=00112233445566778899aabbccddeeff\nround 0\n"},
      {SendMessage(true, "o 12 S 3 4", 2), "send round=2 keep=1\no 12 S 3 4"},
      {SendMessage(false, "p 14"), "send round=0 keep=0\np 14"},
      {RestartMessage("seed 9"), "restart\nseed 9"},
      {LeaveMessage(), "leave"},
      {SeatedMessage(kSeat, 0, 3, true, ""),
       "seated code=ABC234 room=0123456789abcdef seat=1 secret=00112233445566778899aabbccddeeff round=0 mine=3 peer=1"},
      {ForwardedMessage(41, "o 1 E 0 0", 3), "message round=3 keep=1 index=41\no 1 E 0 0"},
      {ForwardedMessage(std::nullopt, "p 3"), "message round=0 keep=0\np 3"},
      {RestartedMessage(1, "seed 2"), "restarted round=1\nseed 2"},
      {PeerMessage(false), "peer present=0"},
      {LeftMessage(), "left"},
      {ErrorMessage(reason::kVersion, 3), "error reason=version relay=3"},
      {ErrorMessage(reason::kUnknownRoom), "error reason=unknown-room"},
  };
  for (const Written& c : cases) {
    EXPECT_EQ(Encode(c.message), c.text);
    std::string why;
    const std::optional<Message> read = Decode(c.text, &why);
    // ASSERT rather than EXPECT, because the next line dereferences `read`.
    ASSERT_TRUE(read) << c.text << ": " << why;
    EXPECT_EQ(*read, c.message) << c.text;
  }
}

TEST(RelayProtocol, FieldsMayComeInAnyOrder) {
  // Encode puts reason before relay; here they are swapped. The null second argument shows that a
  // caller may do without the reason.
  const auto read = Decode("error relay=2 reason=version", nullptr);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->reason, "version");
  EXPECT_EQ(read->relay, 2u);
}

TEST(RelayProtocol, TextsThatAreNoMessageAreRefusedWithTheirFault) {
  struct Case {
    std::string text;
    std::string why;  // a part of the reason
  };
  // Many rows are one step away from a valid message, so that a single rule decides each: a letter
  // O in the code, a leading zero in "01", a capital in the game's name. 99999999999 is beyond the
  // largest 32-bit number, 4294967295. The last row's first line is 20 + 600 = 620 characters
  // long, over the limit of 512.
  const std::vector<Case> cases = {
      {"", "no message begins ''"},
      {"hello", "no message begins 'hello'"},
      {"HOST version=1 game=x edition=1", "no message begins 'HOST'"},
      {"leave now", "has no value"},
      {"leave  ", "one space"},
      {"join version=1 game=x edition=1", "needs field code"},
      {"join version=1 game=x edition=1 code=ABC234 code=ABC234", "comes twice"},
      {"join version=1 game=x edition=1 code=ABC23O", "cannot be 'ABC23O'"},
      {"join version=01 game=x edition=1 code=ABC234", "cannot be '01'"},
      {"join version=0 game=x edition=1 code=ABC234", "cannot be '0'"},
      {"join version=1 game=X edition=1 code=ABC234", "cannot be 'X'"},
      {"join version=1 game=x edition=99999999999 code=ABC234", "cannot be"},
      {"join version=1 game=x edition=1 code=ABC234 seat=1", "join takes no field 'seat'"},
      {"join version=1 game=x edition=1 code=ABC234\nbody", "join takes no body"},
      {"send keep=2 round=0\nx", "cannot be '2'"},
      {"send keep=1 round=0\nbell\a", "neither printable nor a line feed"},
      {"send keep=1 round=0 \x1b[2J", "not printable ASCII"},
      {"message round=0 keep=1\nx", "index exactly when it is kept"},
      {"message round=0 keep=0 index=3\nx", "index exactly when it is kept"},
      {"message keep=0\nx", "needs field round"},
      {"peer present=1 present=0", "comes twice"},
      {"error reason=Version", "cannot be 'Version'"},
      {"rejoin version=1 game=x edition=1 code=ABC234 seat=2 secret=00112233445566778899aabbccddeeff round=0 own=0 "
       "heard=0",
       "'seat' cannot be '2'"},
      {"seated code=ABC234 room=0123 seat=0 secret=00112233445566778899aabbccddeeff round=0 mine=0 peer=0",
       "'room' cannot be '0123'"},
      {"send keep=1 round=0 " + std::string(600, 'x'), "longer than 512"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop, so a reason left by an earlier row cannot satisfy this one.
    std::string why;
    EXPECT_FALSE(Decode(c.text, &why)) << c.text;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.text << " gave: " << why;
  }
}

TEST(RelayProtocol, AMessageLargerThanTheLimitIsRefusedUnread) {
  // The body alone fills the limit, so the 20 bytes of the first line carry the message past it.
  const std::string text = "send keep=1 round=0\n" + std::string(kMaxMessageBytes, 'x');
  std::string why;
  EXPECT_FALSE(Decode(text, &why));
  EXPECT_NE(why.find("larger than"), std::string::npos) << why;
  // A full record still fits in the message that carries it.
  EXPECT_TRUE(Decode("send keep=1 round=0\n" + std::string(kMaxRecordBytes, 'x'), nullptr));
}

TEST(RelayProtocol, WhatARefusalShowsOfTheTextIsEscaped) {
  std::string why;
  // The text holds a raw escape and a bell, and a refusal quotes what it could not read. The
  // reason must show the escape as a backslash and an e, so that printing it cannot send a control
  // sequence to the terminal.
  EXPECT_FALSE(Decode("\x1b]0;owned\x07", &why));
  EXPECT_EQ(why.find('\x1b'), std::string::npos) << why;
  EXPECT_NE(why.find("\\e"), std::string::npos) << why;
}

TEST(RelayProtocol, AFirstMessageOfAnotherVersionStillSaysItsVersion) {
  struct Case {
    std::string text;
    std::optional<std::uint32_t> version;
  };
  // The version is found even beside fields that Decode would refuse, such as colour=blue, and
  // wherever it stands on the line, so a relay can name the mismatch instead of calling the text
  // malformed. A version on a message that does not open a conversation, or one that is not a
  // number, gives nothing.
  const std::vector<Case> cases = {
      {"join version=2 game=brindlemark edition=1 code=ABC234 colour=blue", 2},
      {"host game=pellicor version=7 shape=new\nbody", 7},
      {"join version=1 game=brindlemark edition=1 code=ABC234", 1},
      {"join game=brindlemark code=ABC234", std::nullopt},
      {"send keep=1 round=0 version=2", std::nullopt},  // no first message
      {"hello version=2", std::nullopt},
      {"join version=x", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ClaimedVersion(c.text), c.version) << c.text;
}

TEST(RelayRecord, AWholeRecordAndAPartOfOneAreWrittenAndReadBack) {
  Record whole;
  whole.round = 3;
  // This text ends in a line feed of its own: 6 + 1 + 3 + 1 = 11 bytes, the number written after
  // "opening". The line feed that follows the bytes is not counted, which is why a blank line
  // appears in the expected text. Each seat's line carries the seat, the entry's index and its
  // size in the same way, so "o 5 S 1 2" is "seat0 0 9".
  whole.opening = "seed 1\nmap\n";
  whole.seats[0] = {"o 5 S 1 2", "", "h 1 ab"};
  whole.seats[1] = {"h 1 ab\n"};
  const std::string text = EncodeRecord(whole);
  EXPECT_EQ(text,
            "round 3\nopening 11\nseed 1\nmap\n\nseat0 0 9\no 5 S 1 2\nseat0 1 0\n\nseat0 2 6\nh 1 ab\nseat1 0 7\nh 1 "
            "ab\n\n");
  EXPECT_EQ(DecodeRecord(text, nullptr), whole);

  // This part has no opening and a `first` of 4 for seat 0; both must survive the round trip, so
  // the text has to carry where the entries start.
  Record part;
  part.round = 1;
  part.first = {4, 0};
  part.seats[0] = {"x", "y"};
  EXPECT_EQ(DecodeRecord(EncodeRecord(part), nullptr), part);
  // The two seats' entries may interleave.
  const auto interleaved = DecodeRecord("round 0\nseat1 0 1\na\nseat0 0 1\nb\nseat1 1 1\nc\n", nullptr);
  ASSERT_TRUE(interleaved);
  // Each seat keeps its own count and order: seat 1's entries 0 and 1 are joined although seat 0's
  // entry lies between them.
  EXPECT_EQ(interleaved->seats[1], (std::vector<std::string>{"a", "c"}));
}

TEST(RelayRecord, MalformedRecordsAreRefused) {
  // Sizes are claims to be checked against the bytes that follow. With "opening 5" only 4 bytes
  // remain, and with "opening 3" the byte after "abc" is a d where a line feed must be. "round 0"
  // fails for want of its closing line feed alone.
  const std::vector<std::string> cases = {
      "",
      "round\n",
      "round x\n",
      "round 0",
      "round 0\nopening 5\nabc\n",            // cut short
      "round 0\nopening 3\nabcd\n",           // no line feed after its bytes
      "round 0\nseat0 0 1\na\nseat0 2 1\nb\n",  // a gap
      "round 0\nseat0 0 1\na\nopening 1\nb\n",  // the opening after a message
      "round 0\nopening 1\na\nopening 1\nb\n",  // two openings
      "round 0\nseat2 0 1\na\n",
      "round 0\nseat0 0 1\n\x01\n",
      "round 0\nseat0 0 2000000\nx\n",
      "round 0\nseat0 9999999 1\na\nseat0 10000000 1\nb\n",  // past the largest index
  };
  for (const std::string& text : cases) {
    std::string why;
    EXPECT_FALSE(DecodeRecord(text, &why)) << text;
    // Asks only that some reason is given; the wording is not fixed here.
    EXPECT_FALSE(why.empty());
  }
}

TEST(RelayRecord, ARecordIsBoundedEvenByEmptyMessages) {
  Record record;
  // Each entry counts for kEntryBytes even when its text is empty, so this many empty ones reach
  // the limit exactly. The next line's equality also needs kMaxRecordBytes to be a multiple of
  // kEntryBytes.
  record.seats[0].assign(kMaxRecordBytes / kEntryBytes, "");
  EXPECT_EQ(RecordBytes(record), kMaxRecordBytes);
  EXPECT_TRUE(DecodeRecord(EncodeRecord(record), nullptr));
  // One more empty entry adds no text of its own, yet takes the record over the limit by
  // kEntryBytes.
  record.seats[0].emplace_back();
  std::string why;
  EXPECT_FALSE(DecodeRecord(EncodeRecord(record), &why));
  EXPECT_NE(why.find("larger than 1 MiB"), std::string::npos) << why;
  // Read with another bound, the same record is whole, and a smaller bound refuses it, naming that bound.
  const auto unbounded = DecodeRecord(EncodeRecord(record), nullptr, SIZE_MAX);
  ASSERT_TRUE(unbounded);
  EXPECT_EQ(RecordBytes(*unbounded), kMaxRecordBytes + kEntryBytes);
  // The text is 8 + 10 + 4 = 22 characters long, yet a bound of 19 accepts it below and 18 does
  // not: the bound is on the record's counted size, not on the length of its text, and a size
  // equal to the bound is allowed.
  EXPECT_FALSE(DecodeRecord("round 0\nopening 3\nabc\n", &why, 18));
  EXPECT_NE(why.find("larger than 18 bytes"), std::string::npos) << why;
  EXPECT_TRUE(DecodeRecord("round 0\nopening 3\nabc\n", nullptr, 19));
}

TEST(RoomCodes, TypedCodesAreReadInAnyCaseWithSpacesAndDashes) {
  struct Case {
    std::string typed;
    std::optional<std::string> code;
  };
  // Case, spaces and dashes are forgiven, but six characters must remain. The look-alikes O, I, L
  // and 1 are refused, not turned into a neighbour, so a misread code fails instead of naming
  // another room. The last row looks six characters long, but its é is two bytes, neither of them
  // a letter or digit of a code.
  const std::vector<Case> cases = {
      {"ABC234", "ABC234"}, {"abc234", "ABC234"}, {"abc-234", "ABC234"}, {" a b c 2 3 4 ", "ABC234"},
      {"ABC23", std::nullopt},  {"ABC2345", std::nullopt}, {"ABCO34", std::nullopt}, {"ABC134", std::nullopt},
      {"abcl34", std::nullopt}, {"ABCI34", std::nullopt},  {"", std::nullopt},       {"ABC23\xc3\xa9", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalCode(c.typed), c.code) << c.typed;
}

}  // namespace
}  // namespace online
