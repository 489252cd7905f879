// A stand-in for the relay in the link's tests: a WebSocket server on 127.0.0.1, at a port of its own, that
// serves every connection in one manner (an echo, a goodbye, a refusal, silence) on a thread of its own, with
// TLS when given a certificate. It ends with the test, and by itself within a minute whatever happens.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net_test {

enum class Manner {
  Echo,       // sends each text message back as it came
  SayBye,     // sends "first" and "last", then closes with the reason "going down"
  Refuse404,  // answers the handshake with HTTP 404
  Mute,       // takes the connection and never answers the handshake
  Silent,     // takes the handshake, then reads nothing more, so pings go unanswered
  Binary,     // sends one binary message
  Flood,      // sends one text message of 2 MiB and a byte
  OtherVersion,  // answers the first message as a relay of protocol version 2 refuses one of version 1, and closes
};

struct TlsIdentity {
  std::string certificate_pem;
  std::string key_pem;
};

// What the server saw, for the tests to compare with what the link did.
struct Seen {
  std::vector<std::string> messages;        // text messages that came, in order
  std::optional<std::uint16_t> close_code;  // the close code of a client's goodbye
  std::vector<std::string> server_names;    // the names TLS clients asked for (SNI), "" for none
  std::vector<std::string> handshakes;      // each WebSocket handshake's Host header and target: "HOST TARGET"
  int connections = 0;
};

class TestRelay {
 public:
  explicit TestRelay(Manner manner, std::optional<TlsIdentity> tls = std::nullopt);
  ~TestRelay();
  TestRelay(const TestRelay&) = delete;
  TestRelay& operator=(const TestRelay&) = delete;

  std::uint16_t port() const;
  // "ws://127.0.0.1:PORT/relay", or wss:// with TLS; `host` in place of 127.0.0.1 when given.
  std::string url(const std::string& host = "127.0.0.1") const;
  Seen seen() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A port on 127.0.0.1 that nobody listens on while the object lives: bound, never listening.
class ClosedPort {
 public:
  ClosedPort();
  ~ClosedPort();
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  std::uint16_t port() const { return port_; }

 private:
  int socket_ = -1;
  std::uint16_t port_ = 0;
};

}  // namespace net_test
