// The relay's network side: one port, on one thread, that serves the site's files over HTTP and, at /relay, the
// relay's WebSocket, each message handed to the rooms (rooms.h) in the order it came and their answers written
// one at a time, in order. Every connection is bounded: the header it may send, the message it may be reading,
// the messages waiting for it, and how long it may stay silent.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "gamehost/options.h"
#include "gamehost/rooms.h"
#include "gamehost/site_files.h"

namespace gamehost {

struct ServerSettings {
  ListenAddress listen;
  std::optional<Site> site;  // no files are served without one
  std::size_t rooms = 1000;
  std::size_t connections = 1000;
};

// Listens where `settings` say, tells `listening` the address it listens at (with the port the system picked for
// port 0), then serves until SIGINT or SIGTERM: true then. False, with `why` naming the address and the system's
// reason, when it cannot listen there.
bool Serve(const ServerSettings& settings, RoomSources sources,
           const std::function<void(const ListenAddress&)>& listening, std::string* why);

}  // namespace gamehost
