// SHA-256 (FIPS 180-4) and HMAC-SHA256 (RFC 2104), from which the relay makes each seat's secret out of its key.
// Small and slow enough for a few hashes a second; nothing here is meant for bulk data.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace gamehost {

using Digest = std::array<std::uint8_t, 32>;

Digest Sha256(std::span<const std::uint8_t> data);
Digest Sha256(std::string_view data);

Digest HmacSha256(std::span<const std::uint8_t> key, std::string_view message);

}  // namespace gamehost
