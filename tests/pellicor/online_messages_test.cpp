// What two machines playing one game of pellicor send each other: the host's opening and the game's messages,
// written and read back, and every text that is none of them refused.
#include "pellicor/online_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pellicor {
namespace {

TEST(OnlineOpening, IsTheSeedWrittenAndReadBack) {
  // The ends of the unsigned 64-bit range are seeds too: 18446744073709551615 is the largest, so a
  // reader that goes through a signed number would fail here.
  for (const std::uint64_t seed : {0ULL, 5ULL, 18446744073709551615ULL}) {
    const std::string text = EncodeOpening(Opening{seed});
    EXPECT_EQ(text, "seed " + std::to_string(seed));
    std::string why;
    const auto read = DecodeOpening(text, &why);
    // Stops the whole test on a refusal, since the next line reads through the optional.
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->Seed, seed);
  }
  // Near misses of the one accepted form. 18446744073709551616 is one past the largest seed and
  // must be refused, not wrapped round to 0; "05" and the stray spaces would give one seed several
  // texts.
  for (const std::string text : {"", "seed", "seed ", "seed -1", "seed 18446744073709551616", "seed 05", "seed 5 ",
                                 " seed 5", "seed  5", "seed 5\nmap river", "seeds 5", "seed 0x5"}) {
    // Fresh for each text, so that a reason left by an earlier refusal cannot satisfy the check
    // below.
    std::string why;
    EXPECT_FALSE(DecodeOpening(text, &why)) << text;
    EXPECT_NE(why.find("not a seed"), std::string::npos) << why;
  }
}

TEST(OnlineMessages, EachIsOneLineReadBackAsItWas) {
  struct Case {
    OnlineMessage message;
    std::string text;
  };
  // The texts are spelled out, not built, so a change made alike to writer and reader still fails.
  // Numbers run up to 2147483647, and a hash keeps its leading zeros: 0 is written as sixteen of
  // them.
  const std::vector<Case> cases = {
      {MoveMessage{1, 1, 1}, "m 1 1 1"},
      {MoveMessage{12, 345, 6}, "m 12 345 6"},
      {MoveMessage{2147483647, 2147483647, 3}, "m 2147483647 2147483647 3"},
      {DealMessage{2}, "n 2"},
      {NextMessage{1}, "a 1"},
      {NextMessage{40}, "a 40"},
      {HashMessage{1, 7, 0x0123456789abcdefULL}, "h 1 7 0123456789abcdef"},
      {HashMessage{3, 1, 0}, "h 3 1 0000000000000000"},
      {HashMessage{3, 1, 0xffffffffffffffffULL}, "h 3 1 ffffffffffffffff"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeMessage(c.message), c.text);
    std::string why;
    const auto read = DecodeMessage(c.text, &why);
    ASSERT_TRUE(read) << c.text << ": " << why;
    EXPECT_EQ(*read, c.message) << c.text;
  }
}

TEST(OnlineMessages, TextsThatAreNoneAreRefused) {
  // Most texts break one rule of a valid message: boards and moves start at 1, colours run from 1
  // to 6, 2147483648 is one too large for a signed 32-bit number, and a hash is exactly sixteen
  // lowercase hex digits, so fifteen, seventeen, capitals and a "g" are refused.
  for (const std::string text : {"",
                                 "m",
                                 "m 1 1",
                                 "m 1 1 0",
                                 "m 1 1 7",
                                 "m 0 1 1",
                                 "m 1 0 1",
                                 "m 01 1 1",
                                 "m 1 1 1 1",
                                 "m -1 1 1",
                                 "m 2147483648 1 1",
                                 "m 1  1 1",
                                 " m 1 1 1",
                                 "m 1 1 1 ",
                                 "m 1 1 +1",
                                 "M 1 1 1",
                                 "n",
                                 "n 0",
                                 "n 1 2",
                                 "n x",
                                 "a",
                                 "a 0",
                                 "a 1 1",
                                 "h 1 1",
                                 "h 1 0 0123456789abcdef",
                                 "h 0 1 0123456789abcdef",
                                 "h 1 1 0123456789ABCDEF",
                                 "h 1 1 0123456789abcde",
                                 "h 1 1 0123456789abcdef0",
                                 "h 1 1 0123456789abcdeg",
                                 "x 1",
                                 "m\n1 1 1",
                                 "m 1 1 1\n"}) {
    std::string why;
    EXPECT_FALSE(DecodeMessage(text, &why)) << text;
    // Whatever the fault, even an empty text, the reason has to contain this same phrase.
    EXPECT_NE(why.find("no message of pellicor's"), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace pellicor
