// What both games share of online play's set-up: the command line's checks of a friend's code and of a relay's
// address, the relay a game goes to (the one named, else the one the player last used, else the first), and the
// seed a host draws for the game it opens.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/random.h"
#include "platform/relay_link.h"

namespace online {

// Where a game keeps the relay's address the player last used (a setting: platform/kept_text.h), and the relay it
// goes to before the player names one.
inline constexpr const char* kRelayKept = "relay";
inline constexpr const char* kFirstRelay = "ws://127.0.0.1:8000";

// The refusal of --join's value, or nothing for a code (in any case, with spaces and dashes).
std::optional<std::string> CheckJoinCode(const std::string& value);
// The refusal of --server's value, or nothing for a relay's address.
std::optional<std::string> CheckRelayUrl(const std::string& value);

// The relay at `server` (--server, checked), else at the address kept from the last time, else at kFirstRelay.
platform::RelayAddress ChosenRelay(const std::string& server);

// A 64-bit seed from two of the game's random numbers (so --seed gives the same one).
std::uint64_t DrawnSeed(platform::Random& random);

}  // namespace online
