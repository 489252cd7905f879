// The relay's secrets and random names; see secrets.h.
#include "gamehost/secrets.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

#include "gamehost/hex.h"
#include "gamehost/options.h"
#include "gamehost/sha256.h"
#include "online/relay_protocol.h"
#include "platform/failure.h"

namespace gamehost {

std::string SeatSecret(const RelayKey& key, std::string_view room, std::uint32_t seat) {
  const std::string message = "seat " + std::string(room) + " " + std::to_string(seat);
  const Digest digest = HmacSha256(key.bytes, message);
  return Hex(std::span(digest).first(online::kSecretLength / 2));
}

bool SameSecret(std::string_view given, std::string_view expected) {
  if (given.size() != expected.size()) return false;
  // Every byte is compared whatever the ones before gave; the differences are only gathered.
  unsigned char differences = 0;
  for (std::size_t i = 0; i < given.size(); ++i) differences |= static_cast<unsigned char>(given[i] ^ expected[i]);
  return differences == 0;
}

void SystemRandomBytes(std::span<std::uint8_t> bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t got = ::getrandom(bytes.data() + done, bytes.size() - done, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) platform::stop(kProgram, std::string("the system gives no random numbers: ") + std::strerror(errno));
    done += static_cast<std::size_t>(got);
  }
}

std::string NewRoomId(const RandomBytes& random) {
  std::array<std::uint8_t, online::kRoomIdLength / 2> bytes{};
  random(bytes);
  return Hex(bytes);
}

std::string NewCode(const RandomBytes& random) {
  // The largest multiple of the alphabet's size that a byte holds: bytes below it fall evenly on every character.
  constexpr unsigned kSize = online::kCodeAlphabet.size();
  constexpr unsigned kFair = 256 / kSize * kSize;
  std::string code;
  while (code.size() < online::kCodeLength) {
    std::array<std::uint8_t, online::kCodeLength> bytes{};
    random(bytes);
    for (const std::uint8_t byte : bytes)
      if (byte < kFair && code.size() < online::kCodeLength) code += online::kCodeAlphabet[byte % kSize];
  }
  return code;
}

}  // namespace gamehost
