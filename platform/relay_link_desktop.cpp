// The desktop's relay link: a WebSocket over Boost.Beast, through TLS (OpenSSL, the system's trusted
// certificates) for wss://. Each link owns its io_context and moves only when polled, on the game's thread:
// nothing here starts a thread or waits, except the name lookup of a host that is no address literal.
#include "platform/relay_link_desktop.h"

#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <type_traits>
#include <vector>

#include "platform/failure.h"
#include "platform/queued_link.h"

namespace platform {

namespace {

namespace beast = boost::beast;
namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;
using error_code = boost::system::error_code;

std::string seconds_text(std::chrono::milliseconds time) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time).count();
  return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

// The Host header of the handshake: the host as a url writes it, and its port unless that is the scheme's own.
std::string host_header(const RelayAddress& address) {
  const std::string text = address.text();
  const std::size_t start = text.find("://") + 3;
  return text.substr(start, text.find('/', start) - start);
}

// Where to connect: an address literal at once, a name through the system's resolver, which waits for its answer.
std::optional<std::vector<tcp::endpoint>> endpoints_of(const RelayAddress& address, net::io_context& io,
                                                       std::string* why) {
  error_code error;
  const net::ip::address literal = net::ip::make_address(address.host, error);
  if (!error) return std::vector<tcp::endpoint>{{literal, address.port}};
  tcp::resolver resolver(io);
  const auto found = resolver.resolve(address.host, std::to_string(address.port), error);
  if (error == net::error::host_not_found || error == net::error::host_not_found_try_again)
    return nothing(why, "cannot reach " + address.text() + ": no host is named " + shown(address.host));
  if (error) return nothing(why, "cannot reach " + address.text() + ": " + error.message());
  std::vector<tcp::endpoint> endpoints;
  for (const auto& entry : found) endpoints.push_back(entry.endpoint());
  return endpoints;
}

// The TLS settings of a wss:// link: the server's certificate must chain to one the system trusts.
std::unique_ptr<ssl::context> tls_context(const RelayAddress& address, std::string* why) {
  auto tls = std::make_unique<ssl::context>(ssl::context::tls_client);
  error_code error;
  tls->set_default_verify_paths(error);
  if (!error) tls->set_verify_mode(ssl::verify_peer, error);
  if (error) {
    fail(why, "cannot talk securely with the relay at " + address.text() + ": " + error.message());
    return nullptr;
  }
  SSL_CTX_set_min_proto_version(tls->native_handle(), TLS1_2_VERSION);
  return tls;
}

// Asks OpenSSL to check that the certificate names the host, as an address or as a name, and tells the server
// which name it is asked for (SNI, for names alone).
void name_the_host(SSL* tls, const std::string& host) {
  error_code error;
  net::ip::make_address(host, error);
  if (!error) {
    X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(tls), host.c_str());
    return;
  }
  SSL_set_tlsext_host_name(tls, host.c_str());
  SSL_set1_host(tls, host.c_str());
}

// What every link keeps, whatever its stream: the io_context first, so that it outlives the stream.
struct Engine {
  net::io_context io;
  std::unique_ptr<ssl::context> tls;  // for wss:// alone
};

template <class Next>
class Link final : private Engine, public QueuedLink {
  static constexpr bool kSecure = !std::is_same_v<Next, beast::tcp_stream>;

 public:
  Link(const RelayAddress& address, const LinkTimes& times, std::unique_ptr<ssl::context> tls_settings)
      : Engine{{}, std::move(tls_settings)}, ws_(make_stream()), address_(address), times_(times) {}

  void start() {
    std::string why;
    const auto endpoints = endpoints_of(address_, io, &why);
    if (!endpoints) {
      // Closed at the first poll, as any other connection that fails: Connecting until then.
      net::post(io, [this, why] { finish(why); });
      return;
    }
    if constexpr (kSecure) name_the_host(ws_.next_layer().native_handle(), address_.host);
    beast::get_lowest_layer(ws_).expires_after(times_.connect);
    beast::get_lowest_layer(ws_).async_connect(*endpoints, [this](error_code error, const tcp::endpoint&) {
      if (state_ == LinkState::Closed) return;
      if (error) return finish(unreachable(error));
      secure();
    });
  }

  void poll() override {
    if (io.stopped()) io.restart();
    io.poll();
  }
  void close() override { finish("this game closed its connection to the relay at " + address_.text(), true); }

 private:
  websocket::stream<Next> make_stream() {
    if constexpr (kSecure) {
      return websocket::stream<Next>(io, *tls);
    } else {
      return websocket::stream<Next>(io);
    }
  }

  void secure() {
    if constexpr (kSecure) {
      ws_.next_layer().async_handshake(ssl::stream_base::client, [this](error_code error) {
        if (state_ == LinkState::Closed) return;
        if (error) return finish(insecure(error));
        upgrade();
      });
    } else {
      upgrade();
    }
  }

  // The WebSocket's handshake, then its own timeouts: the stream's timer no longer applies.
  void upgrade() {
    beast::get_lowest_layer(ws_).expires_never();
    websocket::stream_base::timeout timeout{};
    timeout.handshake_timeout = times_.connect;
    timeout.idle_timeout = times_.idle;
    timeout.keep_alive_pings = true;
    ws_.set_option(timeout);
    ws_.read_message_max(kLinkMessageMax);
    ws_.text(true);
    ws_.async_handshake(answer_, host_header(address_), address_.path, [this](error_code error) {
      if (state_ == LinkState::Closed) return;
      if (error) return finish(refused(error));
      state_ = LinkState::Open;
      read_next();
      write_next();
    });
  }

  void read_next() {
    ws_.async_read(arriving_, [this](error_code error, std::size_t) {
      if (state_ == LinkState::Closed) return;
      if (error) return finish(lost(error));
      if (!ws_.got_text()) return finish("the relay at " + address_.text() + " sent a binary message");
      inbox_.push_back(beast::buffers_to_string(arriving_.data()));
      arriving_.consume(arriving_.size());
      read_next();
    });
  }

  // One write at a time, in the order the game sent them; after the last, the goodbye when one is due.
  void send_waiting() override { write_next(); }

  void write_next() {
    if (writing_) return;
    if (!outbox_.empty() && (state_ == LinkState::Open || goodbye_due_)) {
      writing_ = true;
      ws_.async_write(net::buffer(outbox_.front()), [this](error_code error, std::size_t) {
        writing_ = false;
        if (error) {
          goodbye_due_ = false;
          outbox_.clear();
          return state_ == LinkState::Closed ? drop() : finish(lost(error));
        }
        outbox_.pop_front();
        write_next();
      });
    } else if (goodbye_due_) {
      goodbye_due_ = false;
      ws_.async_close(websocket::close_code::normal, [this](error_code) { drop(); });
    }
  }

  // Closed for `why`: a WebSocket still open says goodbye to the relay, as the next polls carry it, after the
  // messages the game sent when it closed the link itself (`sent_go`), or after the one on its way when the
  // link closes for a fault. Any other link simply drops its connection.
  void finish(std::string why, bool sent_go = false) {
    if (state_ == LinkState::Closed) return;
    const bool polite = state_ == LinkState::Open && ws_.is_open();
    state_ = LinkState::Closed;
    why_ = std::move(why);
    // A message on its way is the write's until it ends.
    if (!sent_go || !polite) outbox_.erase(outbox_.begin() + (writing_ ? 1 : 0), outbox_.end());
    if (polite) {
      goodbye_due_ = true;
      write_next();
    } else {
      drop();
    }
  }

  void drop() {
    error_code ignored;
    beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws_).close();
  }

  std::string unreachable(error_code error) const {
    if (error == beast::error::timeout)
      return "cannot reach " + address_.text() + ": no answer in " + seconds_text(times_.connect);
    return "cannot reach " + address_.text() + ": " + error.message();
  }

  // A failed TLS handshake: the certificate's fault when OpenSSL found one, else the handshake's.
  std::string insecure(error_code error) {
    const std::string relay = "the relay at " + address_.text();
    if (error == beast::error::timeout) return "no answer from " + relay + " for " + seconds_text(times_.connect);
    if constexpr (kSecure) {
      const long verdict = SSL_get_verify_result(ws_.next_layer().native_handle());
      if (verdict == X509_V_ERR_HOSTNAME_MISMATCH || verdict == X509_V_ERR_IP_ADDRESS_MISMATCH)
        return relay + " showed a certificate for another name, so the game did not connect";
      if (verdict != X509_V_OK)
        return relay + " showed a certificate that this machine does not trust (" +
               X509_verify_cert_error_string(verdict) + "), so the game did not connect";
    }
    return "cannot talk securely with " + relay + ": " + error.message();
  }

  // A failed WebSocket handshake: a server that answered something else, or none at all.
  std::string refused(error_code error) const {
    const std::string relay = "the relay at " + address_.text();
    if (error == websocket::error::upgrade_declined)
      return relay + " is no WebSocket relay (HTTP " + std::to_string(answer_.result_int()) + ")";
    if (error == beast::error::timeout) return "no answer from " + relay + " for " + seconds_text(times_.connect);
    if (error == beast::http::error::end_of_stream) return lost(net::error::eof);
    if (error.category() == make_error_code(beast::http::error::end_of_stream).category() ||
        error.category() == make_error_code(websocket::error::closed).category())
      return relay + " is no WebSocket relay (" + error.message() + ")";
    return lost(error);
  }

  // A failure once open, or one while connecting that no other step explains.
  std::string lost(error_code error) const {
    const std::string relay = "the relay at " + address_.text();
    if (error == websocket::error::closed) {
      const auto& said = ws_.reason().reason;
      return relay + " closed the connection" + (said.empty() ? "" : ": " + shown({said.data(), said.size()}));
    }
    if (error == net::error::eof || error == ssl::error::stream_truncated) return relay + " closed the connection";
    if (error == beast::error::timeout) return "no answer from " + relay + " for " + seconds_text(times_.idle);
    if (error == websocket::error::message_too_big)
      return relay + " sent a message larger than " + std::to_string(kLinkMessageMax >> 20) + " MiB";
    return "the connection to " + relay + " was lost: " + error.message();
  }

  websocket::stream<Next> ws_;
  const RelayAddress address_;
  const LinkTimes times_;
  websocket::response_type answer_;
  beast::flat_buffer arriving_;
  bool writing_ = false;  // the first of outbox_ is being written
  bool goodbye_due_ = false;
};

// A link that never connects, for a wss:// address whose TLS cannot even be set up.
class FailedLink final : public QueuedLink {
 public:
  explicit FailedLink(std::string why) { why_ = std::move(why); }
  void poll() override { state_ = LinkState::Closed; }
  void close() override { state_ = LinkState::Closed; }

 private:
  void send_waiting() override { outbox_.clear(); }
};

template <class Next>
std::unique_ptr<RelayLink> start_link(const RelayAddress& address, const LinkTimes& times,
                                      std::unique_ptr<ssl::context> tls) {
  auto link = std::make_unique<Link<Next>>(address, times, std::move(tls));
  link->start();
  return link;
}

}  // namespace

std::unique_ptr<RelayLink> connect_relay(const RelayAddress& address, const LinkTimes& times) {
  if (!address.secure) return start_link<beast::tcp_stream>(address, times, nullptr);
  std::string why;
  auto tls = tls_context(address, &why);
  if (!tls) return std::make_unique<FailedLink>(why);
  return start_link<beast::ssl_stream<beast::tcp_stream>>(address, times, std::move(tls));
}

std::unique_ptr<RelayLink> connect_relay(const RelayAddress& address) { return connect_relay(address, LinkTimes{}); }

}  // namespace platform
