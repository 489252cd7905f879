// The desktop's relay link with times of its own: how long connecting may take and how long the relay may stay
// silent before the link gives up. The games use connect_relay (relay_link.h) and its usual times; tests shorten
// them to see a link give up without waiting for it.
#pragma once

#include <chrono>
#include <memory>

#include "platform/relay_link.h"

namespace platform {

struct LinkTimes {
  // The connection, the TLS handshake and the WebSocket handshake, each.
  std::chrono::milliseconds connect{std::chrono::seconds(10)};
  // Nothing heard from the relay for this long closes the link; a ping goes at half of it, so that a relay that
  // is there answers in time.
  std::chrono::milliseconds idle{std::chrono::seconds(20)};
};

std::unique_ptr<RelayLink> connect_relay(const RelayAddress& address, const LinkTimes& times);

}  // namespace platform
