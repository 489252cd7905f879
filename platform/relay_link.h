// A connection to the relay for online play: a WebSocket carrying whole text messages both ways, polled once a
// frame on the game's one thread. On the desktop it is Boost.Beast over Boost.Asio (relay_link_desktop.cpp), in a
// page the browser's WebSocket through Emscripten's API (relay_link_browser.cpp); the build compiles the one for
// its target, as it does the window system's, and the games never see which.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Where the relay is: ws://HOST[:PORT][/PATH] or wss://... (TLS). Without a port, 80 for ws and 443 for wss;
// without a path, /relay, where gamehost serves it.
struct RelayAddress {
  bool secure = false;
  std::string host;  // a name, an IPv4 address, or an IPv6 address without its brackets
  std::uint16_t port = 0;
  std::string path;  // from its "/", with any query
  // The address as the player is shown it, and as a link is made from it: "ws://127.0.0.1:8000/relay".
  std::string text() const;
  friend bool operator==(const RelayAddress&, const RelayAddress&) = default;
};

// `url` as a relay's address; nothing, with `why` naming the url and its fault, when it is none.
std::optional<RelayAddress> parse_relay_address(std::string_view url, std::string* why);

// The page of the site beside the relay, for a link a player sends: http(s)://HOST:PORT/PAGE, the relay's scheme
// made the web's (ws to http, wss to https).
std::string site_page(const RelayAddress& relay, std::string_view page);

enum class LinkState { Connecting, Open, Closed };

// The largest message a link takes from the relay, 2 MiB: a full record with room to spare. A larger one closes
// the link.
inline constexpr std::size_t kLinkMessageMax = std::size_t{2} << 20;

class RelayLink {
 public:
  virtual ~RelayLink() = default;
  // Moves whatever the network has: the connection's next step, whole messages that arrived, what waits to be
  // sent. Never blocks. Call it once a frame.
  virtual void poll() = 0;
  virtual LinkState state() const = 0;
  // Queues a text message. Messages queued while connecting go, in order, once the connection is open; once
  // closed, sending does nothing.
  virtual void send(std::string text) = 0;
  // The next whole message that arrived, in order; nothing when none waits. Messages that arrived before the
  // connection closed can still be taken.
  virtual std::optional<std::string> receive() = 0;
  // Once closed, why, in words for the player that name the address when that helps: "cannot reach
  // ws://127.0.0.1:8000/relay: Connection refused", "the relay closed the connection".
  virtual const std::string& why_closed() const = 0;
  // Closes the connection politely; the state is Closed at once and nothing more arrives. What was sent before
  // still goes, as the next polls carry it, and the goodbye after it.
  virtual void close() = 0;
};

// Starts connecting to `address`: Connecting at once, later Open or Closed. Only the name lookup of a host that
// is not an address may take a moment before this returns (the system's resolver has no call that never waits,
// and no thread is started for it).
std::unique_ptr<RelayLink> connect_relay(const RelayAddress& address);

// Makes the links: connect_relay, or in tests a link of their own.
using LinkMaker = std::function<std::unique_ptr<RelayLink>(const RelayAddress& address)>;

}  // namespace platform
