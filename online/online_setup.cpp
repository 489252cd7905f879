// Online play's set-up that both games share; see online_setup.h.
#include "online/online_setup.h"

#include <limits>

#include "online/relay_protocol.h"
#include "platform/failure.h"
#include "platform/kept_text.h"

namespace online {

std::optional<std::string> CheckJoinCode(const std::string& value) {
  // Only the check counts here: the normalized code is dropped, so whoever uses the value must
  // call NormalCode on it again.
  if (NormalCode(value)) return std::nullopt;
  return "--join takes a game's code, six letters and digits without 0, O, 1, I or L, not '" + platform::shown(value) +
         "'";
}

std::optional<std::string> CheckRelayUrl(const std::string& value) {
  std::string why;
  if (platform::parse_relay_address(value, &why)) return std::nullopt;
  return "--server: " + why;
}

platform::RelayAddress ChosenRelay(const std::string& server) {
  std::string url = server;
  if (url.empty()) url = platform::kept_text(platform::KeptKind::Setting, kRelayKept).value_or("");
  // The kept text has not been checked, so an address that does not parse falls back to
  // kFirstRelay.
  std::optional<platform::RelayAddress> relay = platform::parse_relay_address(url, nullptr);
  if (!relay) relay = platform::parse_relay_address(kFirstRelay, nullptr);
  // Dereferenced with no check, so kFirstRelay must stay an address that parse_relay_address
  // accepts.
  return *relay;
}

std::uint64_t DrawnSeed(platform::Random& random) {
  const auto draw = [&] { return static_cast<std::uint64_t>(random.integer(0, std::numeric_limits<int>::max())); };
  // Drawn in a statement of its own to fix the order: within one expression the two calls could
  // run in either order, and the same --seed could give another seed elsewhere.
  const std::uint64_t high = draw();
  return high << 32 ^ draw();
}

}  // namespace online
