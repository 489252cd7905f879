// The messages two machines playing one battle send each other: the host's opening and the battle's own, written
// and read back, and what is refused.
#include "brindlemark/battle_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindlemark/team_colours.h"

namespace brindlemark {
namespace {

// An opening with values at the edges of what the text must carry: the largest 64-bit seed, a map
// name with bytes that need escaping, and terrain set at both ends of the grid.
BattleOpening AnOpening() {
  BattleOpening opening;
  opening.Seed = 18446744073709551615ULL;
  opening.HostSide = kRed;
  opening.Matched = true;
  opening.MapName = "my map\x1b\xff.map";
  opening.Terrain[0][0] = 1;
  opening.Terrain[0][1] = 255;  // a map byte above 1 is water too, kept as it was
  opening.Terrain[31][19] = 7;
  return opening;
}

TEST(BattleOpening, IsWrittenInPrintableLinesAndReadBackWhole) {
  const BattleOpening opening = AnOpening();
  const std::string text = EncodeOpening(opening);
  for (const char c : text) ASSERT_TRUE((c >= 0x20 && c <= 0x7E) || c == '\n') << static_cast<int>(c);
  // Pins the exact wording and line order, not just the round trip. Terrain is two hex digits a
  // tile with the second index running fastest, so [0][0] = 1 and [0][1] = 255 give 01ff.
  EXPECT_NE(text.find("seed 18446744073709551615\nhost red\narmies matched\nmap my%20map%1B%FF.map\nterrain 01ff00"),
            std::string::npos)
      << text;
  std::string why;
  const auto read = DecodeOpening(text, &why);
  ASSERT_TRUE(read) << why;
  EXPECT_EQ(*read, opening);
}

TEST(BattleOpening, AnOpeningThisEditionCannotPlayIsRefused) {
  const std::string good = EncodeOpening(AnOpening());
  // Spoils one spot of a good text. `from` must occur in it: if the encoding changes and it does
  // not, `replace` throws std::out_of_range.
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // Apart from the empty text, each case departs from the good one in a single place: a seed one
  // past 64 bits, an unknown word, a raw space, a cut or needless escape, an empty map name, a bad
  // or missing hex digit, a repeated, unknown or absent line.
  const std::vector<std::string> cases = {
      "",
      replaced("seed 18446744073709551615", "seed 18446744073709551616"),
      replaced("seed 18446744073709551615", "seed -1"),
      replaced("host red", "host green"),
      replaced("armies matched", "armies some"),
      replaced("map my%20map", "map my map"),
      replaced("map my%20map", "map my%2map"),
      replaced("map my%20map", "map my%61map"),  // a plain letter written as an escape
      replaced("map my%20map%1B%FF.map", "map "),
      replaced("terrain 01ff", "terrain 01fg"),
      replaced("terrain 01", "terrain 0"),
      good + "\nseed 1",
      good + "\ncolour blue",
      replaced("\narmies matched", ""),
  };
  for (const std::string& text : cases) {
    std::string why;
    EXPECT_FALSE(DecodeOpening(text, &why)) << text.substr(0, 120);
    EXPECT_FALSE(why.empty());
  }
}

TEST(BattleMessages, EachIsOneLineReadBackAsItWas) {
  TOrders strike = ClickOn(3, 19, true);
  TOrders everything;
  everything.EndTurn = everything.Strike = everything.Select = true;
  everything.X = -1;
  everything.Y = 40;
  struct Case {
    BattleMessage message;
    std::string text;
    bool kept;
  };
  // The order letters come in the fixed sequence E, S, L, and the hash is padded to 16 lowercase
  // digits, so its leading zero stays. Progress is the one kind here that is not kept.
  const std::vector<Case> cases = {
      {FrameOrders{12, strike}, "o 12 S 3 19", true},
      {FrameOrders{2147483647, everything}, "o 2147483647 ESL -1 40", true},
      {Progress{0}, "p 0", false},
      {Progress{99}, "p 99", false},
      {TurnHash{340, 3, 0x0123456789abcdefULL}, "h 340 3 0123456789abcdef", true},
      {PlayAgain{}, "a", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeBattleMessage(c.message), c.text);
    EXPECT_EQ(IsKept(c.message), c.kept) << c.text;
    std::string why;
    const auto read = DecodeBattleMessage(c.text, &why);
    ASSERT_TRUE(read) << c.text << ": " << why;
    EXPECT_EQ(*read, c.message) << c.text;
  }
}

TEST(BattleMessages, TextsThatAreNoneAreRefused) {
  // A message has one accepted spelling, so 012, -0, SE for ES, capital hex digits and a leading
  // space are refused although their meaning could be guessed. Others break a range: frame 0, or
  // 2147483648, one past the largest int accepted above.
  for (const std::string text :
       {"", "o", "o 12 S 3", "o 0 S 3 4", "o 12 X 3 4", "o 12 SE 3 4", "o 12  3 4", "o 12 SS 3 4", "o 012 S 3 4",
        "o 12 S -0 4", "o 12 S 10000 4", "o 2147483648 S 1 1", "p", "p -1", "p 1 2", "h 1 1 0123", "h 1 0 0123456789abcdef",
        "h 1 1 0123456789ABCDEF", "a 1", "z", " o 12 S 3 4"}) {
    std::string why;
    EXPECT_FALSE(DecodeBattleMessage(text, &why)) << text;
    // The reason must carry this phrase for every refusal, whichever part of the text was wrong.
    EXPECT_NE(why.find("no message of a battle"), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace brindlemark
