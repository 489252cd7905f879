// The battle's messages between two machines; see battle_messages.h. An opening is lines of "key value"; a battle
// message is one line: "o FRAME FLAGS X Y" (orders; FLAGS of E end of turn, S strike, L left click, in that
// order), "p FRAME" (progress), "h FRAME TURN HASH" (the rules' hash, 16 hexadecimal digits) or "a" (play again).
#include "brindlemark/battle_messages.h"

#include <array>
#include <charconv>
#include <limits>
#include <map>
#include <vector>

#include "brindlemark/map_format.h"
#include "online/message_words.h"
#include "brindlemark/team_colours.h"
#include "platform/failure.h"

namespace brindlemark {

namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::string_view kUpperHexDigits = "0123456789ABCDEF";
constexpr std::size_t kMapNameMost = 1024;  // bytes of a map's name, as a file system allows and more
// Applies in both directions: DecodeBattleMessage accepts x and y from -9999 to 9999.
constexpr std::int32_t kTileMost = 9999;    // an order's tile may lie off the battlefield, never far

// Accepts lower-case digits only, as TerrainText writes them; 'A' gives -1, like any other
// character.
int HexValue(char c) {
  const std::size_t at = kHexDigits.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// A map's name in the opening: bytes outside a plain set as %XX, so that any name travels as printable ASCII.
bool IsPlainNameByte(unsigned char c) {
  // '%' is not plain, so it travels as %25 and a '%' in the text can only begin an escape. Spaces
  // and line breaks are escaped too, which keeps a name within its one line of the opening.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-' || c == '~';
}

std::string PercentEncoded(std::string_view name) {
  std::string text;
  for (const char c : name) {
    // Where char is signed, bytes from 0x80 up are negative and would index outside the digits
    // after the shift. As unsigned, 0xC3 is written %C3.
    const auto byte = static_cast<unsigned char>(c);
    if (IsPlainNameByte(byte)) {
      text += c;
      continue;
    }
    text += '%';
    text += kUpperHexDigits[byte >> 4];
    text += kUpperHexDigits[byte & 0xF];
  }
  return text;
}

int UpperHexValue(char c) {
  const std::size_t at = kUpperHexDigits.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// One name has one way to be written: a plain byte never as %XX, and the digits in upper case.
std::optional<std::string> PercentDecoded(std::string_view text) {
  std::string name;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (IsPlainNameByte(c)) {
      name += text[at];
      continue;
    }
    // The '%' and its two digits need three characters from here on; a name cut short, such as
    // "a%2", is refused.
    if (c != '%' || text.size() - at < 3) return std::nullopt;
    const int high = UpperHexValue(text[at + 1]);
    const int low = UpperHexValue(text[at + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    const auto byte = static_cast<unsigned char>(high * 16 + low);
    // "%41" is refused because 'A' is plain and must be written as itself.
    if (IsPlainNameByte(byte)) return std::nullopt;
    name += static_cast<char>(byte);
    // Skips the two digits, and the loop's own step passes the '%': in "a%20b" reading goes on at
    // 'b'.
    at += 2;
  }
  return name;
}

// Writes two digits per byte in the order of ColumnOfByte and RowOfByte. ParseTerrain must walk
// the same order, or the two machines would hold different ground.
std::string TerrainText(const TerrainGrid& terrain) {
  std::string text;
  for (int k = 0; k < kMapBytes; ++k) {
    // Only the low eight bits of a tile travel, so a value outside 0..255 would not come back as
    // it was.
    const auto byte = static_cast<unsigned>(terrain[ColumnOfByte(k)][RowOfByte(k)]) & 0xFF;
    text += kHexDigits[byte >> 4];
    text += kHexDigits[byte & 0xF];
  }
  return text;
}

std::optional<TerrainGrid> ParseTerrain(std::string_view text) {
  // Checking the exact length first keeps both digit lookups below within the text.
  if (text.size() != 2 * static_cast<std::size_t>(kMapBytes)) return std::nullopt;
  TerrainGrid terrain{};
  for (int k = 0; k < kMapBytes; ++k) {
    const int high = HexValue(text[2 * static_cast<std::size_t>(k)]);
    const int low = HexValue(text[2 * static_cast<std::size_t>(k) + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // The high digit comes first: "1f" gives 1 * 16 + 15 = 31.
    terrain[ColumnOfByte(k)][RowOfByte(k)] = high * 16 + low;
  }
  return terrain;
}

// This order is the order on the wire, for writing as well as reading. A new flag added here is
// handled in both directions, but moving one changes the message format.
constexpr std::array<std::pair<char, bool TOrders::*>, 3> kOrderFlags{
    {{'E', &TOrders::EndTurn}, {'S', &TOrders::Strike}, {'L', &TOrders::Select}}};

// Walks the table once, so each letter may appear at most once and only in table order. "ES" is
// read in full; in "SE" the E is passed over before S matches, one letter stays unread and the
// flags are refused.
std::optional<TOrders> ParseOrderFlags(std::string_view flags) {
  TOrders orders;
  std::size_t at = 0;
  for (const auto& [letter, member] : kOrderFlags) {
    if (at < flags.size() && flags[at] == letter) {
      orders.*member = true;
      ++at;
    }
  }
  if (at != flags.size() || !orders.Given()) return std::nullopt;
  return orders;
}

// Also the upper bound for turn numbers in a hash message.
constexpr std::int32_t kFrameMost = std::numeric_limits<std::int32_t>::max();

}  // namespace

// No line break follows the terrain, because DecodeOpening would read an empty sixth line after it
// and refuse the opening.
std::string EncodeOpening(const BattleOpening& opening) {
  return "seed " + std::to_string(opening.Seed) + "\nhost " + (opening.HostSide == kRed ? "red" : "blue") +
         "\narmies " + (opening.Matched ? "matched" : "random") + "\nmap " + PercentEncoded(opening.MapName) +
         "\nterrain " + TerrainText(opening.Terrain);
}

// Lines may come in any order, but each of the five keys must appear exactly once. On failure
// nothing is returned and the reason goes to `why`; no half-filled opening gets out.
std::optional<BattleOpening> DecodeOpening(std::string_view text, std::string* why) {
  std::map<std::string, std::string, std::less<>> lines;
  std::size_t at = 0;
  // At the last line `end` is the text's size and `at` becomes one more, which ends the loop.
  // Equality still enters, so empty text or a trailing line break yields an empty line and is
  // refused.
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // Splits at the first space only, so any later space belongs to the value and is left to that
    // value's own check.
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return platform::nothing(why, "the opening's line " + platform::shown(line) + " has no value");
    const std::string key(line.substr(0, space));
    if (lines.count(key)) return platform::nothing(why, "the opening names " + platform::shown(key) + " twice");
    lines[key] = std::string(line.substr(space + 1));
  }
  for (const auto& [key, value] : lines)
    if (key != "seed" && key != "host" && key != "armies" && key != "map" && key != "terrain")
      return platform::nothing(why, "the opening holds an unknown line " + platform::shown(key));
  // Duplicates and unknown keys are already refused, so five entries must be exactly the five
  // keys. The lookups by [] below therefore find their entries and add none.
  if (lines.size() != 5) return platform::nothing(why, "the opening lacks a seed, a host, armies, a map or a terrain");
  BattleOpening opening;
  const auto seed = online::ParseNumber<std::uint64_t>(lines["seed"], 0, std::numeric_limits<std::uint64_t>::max());
  const std::string& host = lines["host"];
  const std::string& armies = lines["armies"];
  // An encoded byte takes at most three characters, so longer text cannot hold an allowed name and
  // is not decoded. The decoded length is checked separately: 2,000 plain letters pass here but
  // exceed 1,024 bytes below.
  const auto name = lines["map"].size() <= 3 * kMapNameMost ? PercentDecoded(lines["map"]) : std::nullopt;
  const auto terrain = ParseTerrain(lines["terrain"]);
  if (!seed) return platform::nothing(why, "the opening's seed is no whole number");
  if (host != "blue" && host != "red") return platform::nothing(why, "the opening's host is neither blue nor red");
  if (armies != "random" && armies != "matched")
    return platform::nothing(why, "the opening's armies are neither random nor matched");
  if (!name || name->empty() || name->size() > kMapNameMost) return platform::nothing(why, "the opening's map name is malformed");
  if (!terrain) return platform::nothing(why, "the opening's terrain is not 640 bytes in hexadecimal");
  opening.Seed = *seed;
  opening.HostSide = host == "red" ? kRed : kBlue;
  opening.Matched = armies == "matched";
  opening.MapName = *name;
  opening.Terrain = *terrain;
  return opening;
}

// Only Progress gives false, so a kind added to the variant counts as kept unless it is named
// here.
bool IsKept(const BattleMessage& message) { return !std::holds_alternative<Progress>(message); }

// Must match DecodeBattleMessage word for word. Orders for frame 120 with end of turn and strike
// at tile (5, 7) become "o 120 ES 5 7".
std::string EncodeBattleMessage(const BattleMessage& message) {
  if (const auto* orders = std::get_if<FrameOrders>(&message)) {
    std::string flags;
    for (const auto& [letter, member] : kOrderFlags)
      if (orders->Orders.*member) flags += letter;
    return "o " + std::to_string(orders->Frame) + " " + flags + " " + std::to_string(orders->Orders.X) + " " +
           std::to_string(orders->Orders.Y);
  }
  if (const auto* progress = std::get_if<Progress>(&message)) return "p " + std::to_string(progress->Frame);
  if (const auto* hash = std::get_if<TurnHash>(&message))
    return "h " + std::to_string(hash->Frame) + " " + std::to_string(hash->Turn) + " " + online::HashText(hash->Hash);
  // Reached by whatever the tests above did not match, so a new kind needs its own branch or it
  // would be sent as "play again".
  return "a";
}

std::optional<BattleMessage> DecodeBattleMessage(std::string_view text, std::string* why) {
  // Taking words[0] relies on online::Words giving at least one word, even for empty text.
  const std::vector<std::string_view> words = online::Words(text);
  const std::string_view kind = words[0];
  // The word count must match exactly, so a message with extra or missing words falls through to
  // the refusal at the end.
  if (kind == "o" && words.size() == 5) {
    const auto frame = online::ParseNumber<std::int32_t>(words[1], 1, kFrameMost);
    auto orders = ParseOrderFlags(words[2]);
    const auto x = online::ParseNumber<std::int32_t>(words[3], -kTileMost, kTileMost);
    const auto y = online::ParseNumber<std::int32_t>(words[4], -kTileMost, kTileMost);
    // All four parts must parse before the tile is filled in; one bad number refuses the whole
    // message instead of giving partial orders.
    if (frame && orders && x && y) {
      orders->X = *x;
      orders->Y = *y;
      return FrameOrders{*frame, *orders};
    }
  } else if (kind == "p" && words.size() == 2) {
    // Progress may name frame 0, while orders and hashes start at frame 1.
    if (const auto frame = online::ParseNumber<std::int32_t>(words[1], 0, kFrameMost)) return Progress{*frame};
  } else if (kind == "h" && words.size() == 4) {
    const auto frame = online::ParseNumber<std::int32_t>(words[1], 1, kFrameMost);
    const auto turn = online::ParseNumber<std::int32_t>(words[2], 1, kFrameMost);
    const auto hash = online::ParseHash(words[3]);
    if (frame && turn && hash) return TurnHash{*frame, *turn, *hash};
  } else if (kind == "a" && words.size() == 1) {
    return PlayAgain{};
  }
  return platform::nothing(why, "the far side sent " + platform::shown(text) + ", which is no message of a battle");
}

}  // namespace brindlemark
