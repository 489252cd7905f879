// A seat kept between runs as text: written and read back for its own relay, and nothing read from a text that is
// another relay's, damaged or not whole.
#include "online/seat_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace online {
namespace {

constexpr const char* kRelay = "ws://127.0.0.1:8000/relay";

// Fields follow the order of the text's lines: a six-character code, a room of 16 hex digits, the
// seat, a secret of 32.
const SeatKey kSeat{"7MBNC8", "0123456789abcdef", 1, "0123456789abcdef0123456789abcdef"};

TEST(SeatText, IsReadBackForItsOwnRelayOnly) {
  const std::string text = SeatText(kRelay, kSeat);
  EXPECT_EQ(text,
            "relay ws://127.0.0.1:8000/relay\ncode 7MBNC8\nroom 0123456789abcdef\nseat 1\n"
            "secret 0123456789abcdef0123456789abcdef\n");
  EXPECT_EQ(ReadSeatText(text, kRelay), std::optional<SeatKey>(kSeat));
  // Seat 0 is a real seat, so a reader that took zero for a missing value would fail here.
  SeatKey host = kSeat;
  host.seat = 0;
  EXPECT_EQ(ReadSeatText(SeatText(kRelay, host), kRelay), std::optional<SeatKey>(host));
  EXPECT_EQ(ReadSeatText(text, "ws://127.0.0.1:9000/relay"), std::nullopt) << "another relay's room";
}

TEST(SeatText, ADamagedTextKeepsNoSeat) {
  const std::string good = SeatText(kRelay, kSeat);
  // Each call edits a fresh copy of the good text, so damage never adds up between cases. `from`
  // must occur in it, else `replace` throws on `npos`.
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // Most cases break one thing in an otherwise whole text: "secret 012 " swaps a digit for a space
  // and keeps the length at 32, while the shortened room has 15 digits instead of 16.
  const std::vector<std::string> cases = {
      "",
      good.substr(0, good.size() / 2),
      replaced("code 7MBNC8", "code 7MBNC0"),
      replaced("code 7MBNC8", "code 7mbnc8"),
      replaced("room 0123456789abcdef", "room 0123456789ABCDEF"),
      replaced("room 0123456789abcdef", "room 0123456789abcde"),
      replaced("seat 1", "seat 2"),
      replaced("secret 0123", "secret 012 "),
      replaced("secret 0123456789abcdef0123456789abcdef", "secret 0123456789abcdef0123456789abcdef\nsecret x"),
      replaced("seat 1\n", "seat 1\nseat 1\n"),
      replaced("seat 1\n", "seat\n"),
      good + "colour red\n",
  };
  for (const std::string& text : cases) EXPECT_EQ(ReadSeatText(text, kRelay), std::nullopt) << text;
}

}  // namespace
}  // namespace online
