// A seat in a room of the relay as a game keeps it between runs (platform/kept_text.h), so that the same command
// comes back to an unfinished online game: lines of "key value" naming the relay, the room and the seat with its
// secret. A seat is kept for one relay only: the same code on another relay is another room.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "online/relay_protocol.h"

namespace online {

std::string SeatText(std::string_view relay, const SeatKey& seat);

// The seat that `text` keeps for the relay at `relay` (its address as RelayAddress::text writes it); nothing when
// it keeps one of another relay, or is not a seat's text whole (a damaged or hand-edited file starts afresh).
std::optional<SeatKey> ReadSeatText(std::string_view text, std::string_view relay);

}  // namespace online
