// See test_relay.h. Each connection is one coroutine on the server's own io_context; stopping the context ends
// them all, so that no test waits on a connection the link has left hanging.
#include "tests/net/test_relay.h"

#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

// clang-format off
// Before Asio's coroutines, whose header (Boost 1.74) uses std::exchange without including it.
#include <utility>
// clang-format on

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/relay_link.h"

namespace net_test {

namespace {

namespace beast = boost::beast;
namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;
using net::use_awaitable;

// However a test goes, its server stops by itself after this.
constexpr auto kLongestRun = std::chrono::seconds(60);

}  // namespace

// Runs a WebSocket server on one background thread. The constructor binds and listens, then starts
// the thread; accept_all spawns a coroutine for each connection, which passes through greet and
// then act, both steered by the manner. With TLS, serve_secure finishes the TLS handshake first
// and then joins the same path. What the server sees goes into `record` through note, under the
// mutex that TestRelay::seen takes to copy it for the test's thread.
struct TestRelay::Impl {
  Impl(Manner m, std::optional<TlsIdentity> identity) : manner(m), secure(identity.has_value()) {
    if (identity) set_up_tls(*identity);
    acceptor.open(tcp::v4());
    // Port 0 has the system pick a free port, so servers running side by side do not collide; the
    // number is read back once the acceptor is bound.
    acceptor.bind({net::ip::make_address("127.0.0.1"), 0});
    acceptor.listen();
    port = acceptor.local_endpoint().port();
    // This only queues the coroutine; it first runs when the thread enters run_for. A client may
    // connect before that, because the socket already listens and the system holds the connection
    // until it is accepted.
    net::co_spawn(io, accept_all(), net::detached);
    thread = std::thread([this] { io.run_for(kLongestRun); });
  }

  // stop makes run_for return even while coroutines are suspended. The join must follow before any
  // member goes, since the thread uses them, and destroying a std::thread that is still joinable
  // ends the program.
  ~Impl() {
    io.stop();
    thread.join();
  }

  void set_up_tls(const TlsIdentity& identity) {
    tls.use_certificate_chain(net::buffer(identity.certificate_pem));
    tls.use_private_key(net::buffer(identity.key_pem), ssl::context::pem);
    // OpenSSL keeps this raw pointer and passes it to the callback as `self`. It stays valid
    // because the Impl lives on the heap and is not moved.
    SSL_CTX_set_tlsext_servername_arg(tls.native_handle(), this);
    SSL_CTX_set_tlsext_servername_callback(
        tls.native_handle(), +[](SSL* session, int*, void* self) {
          // The name is null when the client sent none, and is then recorded as "". The callback
          // accepts whatever name comes, so a mismatch is left for the client to find in the
          // certificate.
          const char* name = SSL_get_servername(session, TLSEXT_NAMETYPE_host_name);
          static_cast<Impl*>(self)->note([&](Seen& seen) { seen.server_names.push_back(name ? name : ""); });
          return SSL_TLSEXT_ERR_OK;
        });
  }

  // Runs `change` on the record with the mutex held. The mutex is not recursive, so `change` must
  // not call note itself.
  template <class Change>
  void note(Change change) {
    std::lock_guard lock(mutex);
    change(record);
  }

  net::awaitable<void> accept_all() {
    for (;;) {
      tcp::socket socket = co_await acceptor.async_accept(use_awaitable);
      note([](Seen& seen) { ++seen.connections; });
      if (secure) {
        net::co_spawn(io, serve_secure(std::move(socket)), net::detached);
      } else {
        net::co_spawn(io, serve(websocket::stream<beast::tcp_stream>(std::move(socket))), net::detached);
      }
    }
  }

  // The socket is taken by value so that it lives in the coroutine's frame; a reference to
  // accept_all's local would dangle once that loop goes round.
  net::awaitable<void> serve_secure(tcp::socket socket) {
    websocket::stream<beast::ssl_stream<beast::tcp_stream>> ws(std::move(socket), tls);
    try {
      co_await ws.next_layer().async_handshake(ssl::stream_base::server, use_awaitable);
    } catch (const std::exception&) {
      co_return;  // the client refused the certificate
    }
    co_await serve(std::move(ws));
  }

  template <class Stream>
  net::awaitable<void> serve(websocket::stream<Stream> ws) {
    // Reads and writes report the end of a connection by throwing, so this is where echo and
    // ignore finish. Only a close frame from the client gives error::closed and a code to record;
    // any other system_error just ends the connection. A close that the server starts and
    // completes does not throw, so it leaves close_code unset.
    try {
      co_await greet(ws);
      co_await act(ws);
    } catch (const boost::system::system_error& error) {
      if (error.code() == websocket::error::closed)
        note([&](Seen& seen) { seen.close_code = static_cast<std::uint16_t>(ws.reason().code); });
    }
  }

  // The handshake, or what stands in for it.
  template <class Stream>
  net::awaitable<void> greet(websocket::stream<Stream>& ws) {
    // Nothing is read here; act then hands the connection to ignore, which drops the handshake's
    // bytes unanswered.
    if (manner == Manner::Mute) co_return;
    if (manner == Manner::Refuse404) {
      beast::flat_buffer buffer;
      http::request<http::string_body> request;
      // Reads and answers plain HTTP on the layer beneath the WebSocket stream, as no upgrade
      // takes place. act does nothing more for this manner, so the connection ends when serve
      // returns and destroys the stream.
      co_await http::async_read(ws.next_layer(), buffer, request, use_awaitable);
      http::response<http::string_body> answer{http::status::not_found, request.version()};
      answer.body() = "no relay here";
      answer.prepare_payload();
      co_await http::async_write(ws.next_layer(), answer, use_awaitable);
      co_return;
    }
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    // The request is read by hand so that its Host and target can be noted; async_accept then
    // works from the parsed request instead of reading one from the socket.
    co_await http::async_read(ws.next_layer(), buffer, request, use_awaitable);
    const std::string handshake = std::string(request[http::field::host]) + " " + std::string(request.target());
    note([&](Seen& seen) { seen.handshakes.push_back(handshake); });
    // Twice the link's own limit, so that a message of the largest size the link allows is still
    // taken in whole.
    ws.read_message_max(platform::kLinkMessageMax * 2);
    co_await ws.async_accept(request, use_awaitable);
  }

  template <class Stream>
  net::awaitable<void> act(websocket::stream<Stream>& ws) {
    switch (manner) {
      case Manner::Echo: co_await echo(ws); break;
      case Manner::SayBye:
        // The temporary string lives until the whole co_await expression is done, so the buffer
        // stays valid throughout the write.
        co_await ws.async_write(net::buffer(std::string("first")), use_awaitable);
        co_await ws.async_write(net::buffer(std::string("last")), use_awaitable);
        co_await ws.async_close(websocket::close_reason(websocket::close_code::going_away, "going down"),
                                use_awaitable);
        break;
      case Manner::Binary:
        ws.binary(true);
        co_await ws.async_write(net::buffer(std::string("\x01\x02")), use_awaitable);
        co_await echo(ws);
        break;
      case Manner::Flood:
        // One byte over the link's limit is the smallest message that breaks it.
        co_await ws.async_write(net::buffer(std::string(platform::kLinkMessageMax + 1, 'x')), use_awaitable);
        co_await echo(ws);
        break;
      case Manner::OtherVersion: {
        beast::flat_buffer buffer;
        co_await ws.async_read(buffer, use_awaitable);
        note([&](Seen& seen) { seen.messages.push_back(beast::buffers_to_string(buffer.data())); });
        co_await ws.async_write(net::buffer(std::string("error reason=version relay=2")), use_awaitable);
        co_await ws.async_close(websocket::close_code::normal, use_awaitable);
        break;
      }
      case Manner::Mute:
      // Passing the lowest layer goes round the WebSocket stream, which would otherwise answer
      // pings by itself while reading.
      case Manner::Silent: co_await ignore(beast::get_lowest_layer(ws)); break;
      case Manner::Refuse404: break;
    }
  }

  template <class Stream>
  net::awaitable<void> echo(websocket::stream<Stream>& ws) {
    beast::flat_buffer buffer;
    for (;;) {
      co_await ws.async_read(buffer, use_awaitable);
      std::string text = beast::buffers_to_string(buffer.data());
      // async_read appends to the buffer, so without this the second message would come back with
      // the first in front of it.
      buffer.consume(buffer.size());
      note([&](Seen& seen) { seen.messages.push_back(text); });
      // Answers in the kind that came, text or binary; this also undoes the binary mode that
      // Manner::Binary set before calling echo.
      ws.text(ws.got_text());
      co_await ws.async_write(net::buffer(text), use_awaitable);
    }
  }

  // Takes in whatever comes and answers nothing: the bytes of a handshake or a ping are simply dropped.
  net::awaitable<void> ignore(beast::tcp_stream& stream) {
    char bytes[4096];
    for (;;) co_await stream.socket().async_read_some(net::buffer(bytes), use_awaitable);
  }

  const Manner manner;
  const bool secure;
  net::io_context io;
  ssl::context tls{ssl::context::tls_server};
  // Must stay declared after `io`: members are initialized in order of declaration, and the
  // acceptor needs a live context.
  tcp::acceptor acceptor{io};
  // Written before the thread starts and not changed after, so it is read without the mutex.
  std::uint16_t port = 0;
  mutable std::mutex mutex;
  Seen record;
  std::thread thread;
};

TestRelay::TestRelay(Manner manner, std::optional<TlsIdentity> tls)
    : impl_(std::make_unique<Impl>(manner, std::move(tls))) {}

TestRelay::~TestRelay() = default;

std::uint16_t TestRelay::port() const { return impl_->port; }

std::string TestRelay::url(const std::string& host) const {
  return std::string(impl_->secure ? "wss://" : "ws://") + host + ":" + std::to_string(port()) + "/relay";
}

Seen TestRelay::seen() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->record;
}

// Binding keeps the port from being given to another program, while not listening makes the system
// refuse connections to it. The port is left at zero in `address` for the system to choose, and
// getsockname then tells which it was.
ClosedPort::ClosedPort() {
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("cannot bind a port on 127.0.0.1");
  port_ = ntohs(address.sin_port);
}

ClosedPort::~ClosedPort() {
  if (socket_ >= 0) ::close(socket_);
}

}  // namespace net_test
