// The relay's secrets and random names: each seat's secret, made from the relay's key and the room's identity so
// that the relay stores none and a relay restarted with the same key still knows them; the rooms' identities and
// codes, drawn from the system's random numbers. Nothing here is ever printed or logged.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace gamehost {

inline constexpr std::size_t kKeyBytes = 32;

// The relay's key: 32 random bytes, kept in a file of its own (key_file.h).
struct RelayKey {
  std::array<std::uint8_t, kKeyBytes> bytes{};
};

// The secret of `seat` (0 or 1) in the room `room`: the first 16 bytes of HMAC-SHA256(key, "seat ROOM SEAT"),
// as 32 lower-case hexadecimal digits.
std::string SeatSecret(const RelayKey& key, std::string_view room, std::uint32_t seat);

// Whether two secrets are the same, in a time that depends on their lengths alone, so that a client cannot learn
// a secret a digit at a time from how long a refusal takes.
bool SameSecret(std::string_view given, std::string_view expected);

// Fills its bytes with random ones.
using RandomBytes = std::function<void(std::span<std::uint8_t>)>;

// The system's random numbers (getrandom(2)). The system always has them once it has booted; a system that has
// none stops the program with one line, as the relay could then make no room.
void SystemRandomBytes(std::span<std::uint8_t> bytes);

// A room's identity: 8 random bytes as 16 lower-case hexadecimal digits.
std::string NewRoomId(const RandomBytes& random);

// A room's code: 6 characters of online::kCodeAlphabet, each from one random byte; bytes that would favour the
// alphabet's first characters are drawn again.
std::string NewCode(const RandomBytes& random);

}  // namespace gamehost
