// A kept seat as text; see seat_text.h.
#include "online/seat_text.h"

#include <algorithm>
#include <map>

namespace online {

namespace {

// The length must match exactly and capitals are refused, so "AB" fails even where two digits are
// wanted.
bool IsLowerHex(std::string_view text, std::size_t length) {
  return text.size() == length &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The text's lines as keys and values; nothing when a line has no value, or a key comes twice.
std::optional<std::map<std::string, std::string, std::less<>>> Lines(std::string_view text) {
  std::map<std::string, std::string, std::less<>> lines;
  for (std::size_t at = 0; at < text.size();) {
    // A last line without a newline still counts: find gives npos, min cuts it to the text's size,
    // and at = end + 1 then ends the loop.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // Only the first space divides, so a value may hold spaces or be empty; a blank line has none
    // and spoils the whole text.
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    if (!lines.emplace(line.substr(0, space), line.substr(space + 1)).second) return std::nullopt;
  }
  return lines;
}

}  // namespace

// ReadSeatText counts on exactly these five keys; a line added here must be added there too.
std::string SeatText(std::string_view relay, const SeatKey& seat) {
  return "relay " + std::string(relay) + "\ncode " + seat.code + "\nroom " + seat.room + "\nseat " +
         std::to_string(seat.seat) + "\nsecret " + seat.secret + "\n";
}

std::optional<SeatKey> ReadSeatText(std::string_view text, std::string_view relay) {
  const auto lines = Lines(text);
  if (!lines || lines->size() != 5) return std::nullopt;
  // A missing key reads as empty text, left for the checks below to judge.
  const auto value = [&](std::string_view key) -> std::string {
    const auto found = lines->find(key);
    return found == lines->end() ? std::string() : found->second;
  };
  SeatKey seat{value("code"), value("room"), 0, value("secret")};
  const std::string number = value("seat");
  // The seat number is compared as text, so "01" or "2" is refused without any parsing that could
  // throw.
  if (value("relay") != relay || !IsCode(seat.code) || !IsLowerHex(seat.room, kRoomIdLength) ||
      !IsLowerHex(seat.secret, kSecretLength) || (number != "0" && number != "1"))
    return std::nullopt;
  seat.seat = number == "1" ? 1 : 0;
  return seat;
}

}  // namespace online
