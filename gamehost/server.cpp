// The relay's network side; see server.h. The only file that includes Boost.Beast, which takes long to compile.
// Every connection starts as HTTP; a WebSocket upgrade at /relay turns it into a relay session, which reads one
// message at a time in pieces, so that it can refuse one that grows too large before holding more of it.
#include "gamehost/server.h"

#include <sys/resource.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/failure.h"

namespace gamehost {

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using namespace std::chrono_literals;

// How long a client may take: to send a request's header, to take a response (a game's largest file among
// them), and over the WebSocket to open it, and to stay silent (the relay pings it half way, which any live
// client answers).
constexpr auto kRequestTimeout = 10s;
constexpr auto kResponseTimeout = 60s;
constexpr auto kHandshakeTimeout = 10s;
constexpr auto kIdleTimeout = 20s;
// The largest request header; requests carry no body.
constexpr std::size_t kHeaderLimit = 8 * 1024;
// A relay session reads a message this much at a time, and holds at most this much waiting for a client that
// does not read; past it the client is cut off.
constexpr std::size_t kReadPiece = 16 * 1024;
constexpr std::size_t kMostQueued = 4 * online::kMaxMessageBytes;
// Beyond the most connections, this many more are held for as long as it takes to tell them the relay is busy;
// any more are closed at once.
constexpr std::size_t kRefusing = 32;
// How often rooms are looked at for expiry.
constexpr auto kExpiryPeriod = 10s;
// How long to wait before accepting again when the system cannot take another connection (no file left).
constexpr auto kAcceptPause = 1s;

constexpr const char* kRelayPath = "/relay";

std::string_view PathOf(std::string_view target) {
  return target.substr(0, std::min(target.find_first_of("?#"), target.size()));
}

// A place among the connections the relay holds, given back when the connection ends.
class ConnectionSlot {
 public:
  explicit ConnectionSlot(std::size_t& live) : live_(&live) { ++*live_; }
  ConnectionSlot(ConnectionSlot&& other) noexcept : live_(std::exchange(other.live_, nullptr)) {}
  ConnectionSlot& operator=(ConnectionSlot&&) = delete;
  ~ConnectionSlot() {
    if (live_) --*live_;
  }

 private:
  std::size_t* live_;
};

class RelaySession;

// The rooms and the relay sessions they speak to: what the rooms answer goes to the sessions it names.
class Hub {
 public:
  Hub(RoomSources sources, const ServerSettings& settings)
      : rooms_(std::move(sources), settings.rooms), most_(settings.connections) {}

  // Whether a new connection is one too many, to be told so; or so many too many that it is closed at once.
  bool Full() const { return live_ >= most_; }
  bool Overfull() const { return live_ >= most_ + kRefusing; }
  ConnectionSlot Slot() { return ConnectionSlot(live_); }

  ConnectionId Register(std::weak_ptr<RelaySession> session) {
    sessions_[next_] = std::move(session);
    return next_++;
  }
  void Receive(ConnectionId id, std::string_view text) { Carry(rooms_.Receive(id, text, Now())); }
  void Refuse(ConnectionId id, std::string_view reason) { Carry(rooms_.Refuse(id, reason, Now())); }
  void Closed(ConnectionId id) {
    sessions_.erase(id);
    if (!stopped_) Carry(rooms_.Closed(id, Now()));
  }
  void Expire() { Carry(rooms_.Expire(Now())); }
  // From now on nothing more is done: the program is ending, and its sessions with it.
  void Stop() { stopped_ = true; }

 private:
  static Time Now() { return std::chrono::steady_clock::now(); }
  void Carry(const Actions& actions);

  Rooms rooms_;
  std::size_t most_;
  std::size_t live_ = 0;
  std::unordered_map<ConnectionId, std::weak_ptr<RelaySession>> sessions_;
  ConnectionId next_ = 1;
  bool stopped_ = false;
};

// One client of the relay, over a WebSocket. Reads a message at a time and hands it to the hub whole; writes the
// messages queued for it one at a time, in order; closes once they are sent when the rooms say so.
class RelaySession : public std::enable_shared_from_this<RelaySession> {
 public:
  RelaySession(tcp::socket socket, Hub& hub, ConnectionSlot slot, bool busy)
      : ws_(std::move(socket)), hub_(hub), slot_(std::move(slot)), busy_(busy) {}
  ~RelaySession() { hub_.Closed(id_); }

  void Start(http::request<http::empty_body> request) {
    id_ = hub_.Register(weak_from_this());
    // The WebSocket keeps its own time from here on: the handshake's, then silence answered by pings.
    beast::get_lowest_layer(ws_).expires_never();
    ws_.set_option(websocket::stream_base::timeout{kHandshakeTimeout, kIdleTimeout, true});
    ws_.set_option(websocket::stream_base::decorator(
        [](websocket::response_type& response) { response.set(http::field::server, kProgram); }));
    // The session bounds a message itself, so as to answer too-large before it closes (see ReadPiece).
    ws_.read_message_max(0);
    ws_.text(true);
    ws_.async_accept(request, [self = shared_from_this()](beast::error_code error) { self->Accepted(error); });
  }

  void Send(std::string text) {
    if (closed_) return;
    if (queued_ + text.size() > kMostQueued) return Drop();
    queued_ += text.size();
    queue_.push_back(std::move(text));
    WriteNext();
  }

  void CloseAfterSending() {
    closing_ = true;
    WriteNext();
  }

 private:
  void Accepted(beast::error_code error) {
    if (error) return;
    open_ = true;
    if (busy_) return hub_.Refuse(id_, online::reason::kBusy);
    WriteNext();
    ReadPiece();
  }

  // Reads the next piece of the message under way, one byte past the largest a message may be at most, so that
  // a message that passes it is seen to.
  void ReadPiece() {
    const std::size_t have = message_.size();
    const std::size_t piece = std::min(kReadPiece, online::kMaxMessageBytes + 1 - have);
    message_.resize(have + piece);
    ws_.async_read_some(net::buffer(message_.data() + have, piece),
                        [self = shared_from_this(), have](beast::error_code error, std::size_t bytes) {
                          self->message_.resize(have + bytes);
                          self->Read(error);
                        });
  }

  void Read(beast::error_code error) {
    if (error || closing_) return;  // the client went, or is being closed: its session ends with the last write
    if (!ws_.got_text()) return hub_.Refuse(id_, online::reason::kMalformed);
    if (message_.size() > online::kMaxMessageBytes) {
      message_ = std::string();
      return hub_.Refuse(id_, online::reason::kTooLarge);
    }
    if (ws_.is_message_done()) {
      const std::string text = std::exchange(message_, std::string());
      hub_.Receive(id_, text);
    }
    if (!closing_) ReadPiece();
  }

  void WriteNext() {
    if (writing_ || !open_ || closed_) return;
    if (queue_.empty()) {
      if (closing_) Close();
      return;
    }
    writing_ = true;
    ws_.async_write(net::buffer(queue_.front()), [self = shared_from_this()](beast::error_code error, std::size_t) {
      self->writing_ = false;
      self->queued_ -= self->queue_.front().size();
      self->queue_.pop_front();
      if (error) return self->Drop();
      self->WriteNext();
    });
  }

  void Close() {
    closed_ = true;
    ws_.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) {});
  }

  // Ends the connection at once, whatever is still to be sent: for a client that stopped reading.
  void Drop() {
    closed_ = true;
    beast::get_lowest_layer(ws_).close();
  }

  websocket::stream<beast::tcp_stream> ws_;
  Hub& hub_;
  ConnectionSlot slot_;
  bool busy_;
  ConnectionId id_ = 0;
  bool open_ = false;     // the handshake is done
  bool writing_ = false;  // a write is under way
  bool closing_ = false;  // the rooms are done with it: close once the queue is sent, and read nothing more
  bool closed_ = false;   // the close has begun: nothing more is sent
  std::string message_;   // the message being read
  std::deque<std::string> queue_;
  std::size_t queued_ = 0;  // bytes in the queue
};

void Hub::Carry(const Actions& actions) {
  if (stopped_) return;
  for (const std::string& event : actions.events) platform::tell(kProgram, event);
  const auto session = [&](ConnectionId id) {
    const auto found = sessions_.find(id);
    return found == sessions_.end() ? nullptr : found->second.lock();
  };
  for (const Outgoing& out : actions.sends)
    if (const auto to = session(out.to)) to->Send(out.text);
  for (const ConnectionId id : actions.closes)
    if (const auto to = session(id)) to->CloseAfterSending();
}

// One client over HTTP: requests one after another on the same connection while it keeps it alive, each answered
// with a file of the site, a refusal, or the upgrade to the relay's WebSocket.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket socket, Hub& hub, ConnectionSlot slot, const std::optional<Site>& site, bool busy)
      : stream_(std::move(socket)), hub_(hub), slot_(std::move(slot)), site_(site), busy_(busy) {}

  void ReadRequest() {
    parser_.emplace();
    parser_->header_limit(kHeaderLimit);
    stream_.expires_after(kRequestTimeout);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code error, std::size_t) { self->Requested(error); });
  }

 private:
  void Requested(beast::error_code error) {
    // A request that is not HTTP, or too long, or with a body, is answered before the connection closes; a client
    // that went, or was silent too long, is not.
    if (error == http::error::header_limit) return Refuse(http::status::request_header_fields_too_large, 11, false);
    const bool ended = error == http::error::end_of_stream || error == http::error::partial_message;
    if (error && !ended && error.category() == http::make_error_code(http::error::bad_target).category())
      return Refuse(http::status::bad_request, 11, false);
    if (error) return;
    http::request<http::empty_body> request = parser_->release();
    const std::string_view target(request.target().data(), request.target().size());
    const std::string_view path = PathOf(target);
    if (websocket::is_upgrade(request) && path == kRelayPath) {
      std::make_shared<RelaySession>(stream_.release_socket(), hub_, std::move(slot_), busy_)
          ->Start(std::move(request));
      return;
    }
    const bool head = request.method() == http::verb::head;
    if (busy_) return Refuse(http::status::service_unavailable, request.version(), head);
    if (path == kRelayPath) return Refuse(http::status::upgrade_required, request.version(), head);
    if (!head && request.method() != http::verb::get)
      return Refuse(http::status::method_not_allowed, request.version(), false);
    const std::optional<SiteFile> file = site_ ? FindSiteFile(*site_, target) : std::nullopt;
    if (!file) return Refuse(http::status::not_found, request.version(), head, request.keep_alive());
    ServeFile(*file, request);
  }

  void ServeFile(const SiteFile& file, const http::request<http::empty_body>& request) {
    http::file_body::value_type body;
    beast::error_code error;
    body.open(file.path.c_str(), beast::file_mode::scan, error);
    if (error) return Refuse(http::status::not_found, request.version(), false, request.keep_alive());
    const std::uint64_t size = body.size();
    const auto fill = [&](auto& response) {
      response.set(http::field::server, kProgram);
      response.set(http::field::content_type, file.content_type);
      response.content_length(size);
      response.keep_alive(request.keep_alive());
    };
    if (request.method() == http::verb::head) {
      http::response<http::empty_body> response{http::status::ok, request.version()};
      fill(response);
      return Respond(std::move(response));
    }
    http::response<http::file_body> response{std::piecewise_construct, std::make_tuple(std::move(body)),
                                             std::make_tuple(http::status::ok, request.version())};
    fill(response);
    Respond(std::move(response));
  }

  // A short answer in words; the connection stays open after it only for a request that asked so and that was
  // understood.
  void Refuse(http::status status, unsigned version, bool head, bool keep_alive = false) {
    http::response<http::string_body> response{status, version};
    response.set(http::field::server, kProgram);
    response.set(http::field::content_type, "text/plain; charset=utf-8");
    if (status == http::status::method_not_allowed) response.set(http::field::allow, "GET, HEAD");
    if (status == http::status::upgrade_required) response.set(http::field::upgrade, "websocket");
    const std::string text = std::string(http::obsolete_reason(status)) + "\n";
    response.content_length(text.size());
    if (!head) response.body() = text;
    response.keep_alive(keep_alive);
    Respond(std::move(response));
  }

  template <class Response>
  void Respond(Response response) {
    const auto held = std::make_shared<Response>(std::move(response));
    stream_.expires_after(kResponseTimeout);
    http::async_write(stream_, *held, [self = shared_from_this(), held](beast::error_code error, std::size_t) {
      if (error) return;
      if (held->need_eof()) {
        beast::error_code ignored;
        self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        return;
      }
      self->ReadRequest();
    });
  }

  beast::tcp_stream stream_;
  Hub& hub_;
  ConnectionSlot slot_;
  const std::optional<Site>& site_;
  bool busy_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::empty_body>> parser_;
};

// Accepts connections for as long as the program runs.
class Listener : public std::enable_shared_from_this<Listener> {
 public:
  Listener(tcp::acceptor acceptor, Hub& hub, const std::optional<Site>& site)
      : acceptor_(std::move(acceptor)), pause_(acceptor_.get_executor()), hub_(hub), site_(site) {}

  void Accept() {
    acceptor_.async_accept([self = shared_from_this()](beast::error_code error, tcp::socket socket) {
      self->Accepted(error, std::move(socket));
    });
  }

 private:
  void Accepted(beast::error_code error, tcp::socket socket) {
    if (error == net::error::operation_aborted) return;
    if (error) {
      // Most likely no file is left for another socket: try again once some connection has ended.
      pause_.expires_after(kAcceptPause);
      pause_.async_wait([self = shared_from_this()](beast::error_code) { self->Accept(); });
      return;
    }
    if (hub_.Overfull()) {
      beast::error_code ignored;
      socket.close(ignored);
    } else {
      const bool busy = hub_.Full();
      std::make_shared<HttpSession>(std::move(socket), hub_, hub_.Slot(), site_, busy)->ReadRequest();
    }
    Accept();
  }

  tcp::acceptor acceptor_;
  net::steady_timer pause_;
  Hub& hub_;
  const std::optional<Site>& site_;
};

// Looks for rooms to expire, now and then.
class ExpiryClock {
 public:
  ExpiryClock(net::io_context& context, Hub& hub) : timer_(context), hub_(hub) { Wait(); }

 private:
  void Wait() {
    timer_.expires_after(kExpiryPeriod);
    timer_.async_wait([this](beast::error_code error) {
      if (error) return;
      hub_.Expire();
      Wait();
    });
  }

  net::steady_timer timer_;
  Hub& hub_;
};

// Lets the program hold as many files open as its connections need, as far as the system allows: the usual
// limit of 1024 is about the default --connections alone.
void AllowFilesFor(std::size_t connections) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  const rlim_t wanted = static_cast<rlim_t>(connections + kRefusing + 64);
  if (limit.rlim_cur >= wanted) return;
  limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
  ::setrlimit(RLIMIT_NOFILE, &limit);
}

bool Listen(tcp::acceptor& acceptor, const ListenAddress& where, std::string* why) {
  beast::error_code error;
  const net::ip::address address = net::ip::make_address(where.address, error);
  const tcp::endpoint endpoint(address, where.port);
  if (!error) acceptor.open(endpoint.protocol(), error);
  if (!error) acceptor.set_option(net::socket_base::reuse_address(true), error);
  if (!error) acceptor.bind(endpoint, error);
  if (!error) acceptor.listen(net::socket_base::max_listen_connections, error);
  if (error) return platform::fail(why, "cannot listen on " + where.text() + ": " + error.message());
  return true;
}

}  // namespace

bool Serve(const ServerSettings& settings, RoomSources sources,
           const std::function<void(const ListenAddress&)>& listening, std::string* why) {
  AllowFilesFor(settings.connections);
  // The hub outlives the context, whose end ends every session still held in it.
  Hub hub(std::move(sources), settings);
  net::io_context context(1);
  tcp::acceptor acceptor(context);
  if (!Listen(acceptor, settings.listen, why)) return false;
  ListenAddress actual = settings.listen;
  actual.port = acceptor.local_endpoint().port();
  std::make_shared<Listener>(std::move(acceptor), hub, settings.site)->Accept();
  ExpiryClock expiry(context, hub);
  net::signal_set signals(context, SIGINT, SIGTERM);
  signals.async_wait([&](beast::error_code, int) {
    hub.Stop();
    context.stop();
  });
  listening(actual);
  context.run();
  return true;
}

}  // namespace gamehost
