// The relay link in a page: the browser's own WebSocket, through Emscripten's API. The browser connects and
// carries the messages between frames, calling back here; the callbacks queue what arrives and poll() has only
// to send what waited for the connection to open.
#include <emscripten.h>
#include <emscripten/websocket.h>

#include <deque>
#include <utility>

#include "platform/failure.h"
#include "platform/queued_link.h"
#include "platform/relay_link.h"

// A page that came through https may open only secure connections: the browser refuses a ws:// one by throwing,
// which would end the game, so the link refuses it first.
EM_JS(int, page_came_securely_js, (), { return typeof location != "undefined" && location.protocol == "https:" ? 1 : 0; });

namespace platform {

namespace {

// A page may close a WebSocket only with 1000 or a code of 3000 to 4999 (the browser throws at any other): going
// away is a normal close, and the faults take the protocol's numbers in the range of an application's own.
constexpr unsigned short kNormalClose = 1000;
constexpr unsigned short kGoingAway = kNormalClose;
constexpr unsigned short kUnacceptableData = 4003;
constexpr unsigned short kTooLarge = 4009;

class BrowserLink final : public QueuedLink {
 public:
  explicit BrowserLink(const RelayAddress& address) : address_(address) {}
  ~BrowserLink() override { finish("", kGoingAway); }
  BrowserLink(const BrowserLink&) = delete;
  BrowserLink& operator=(const BrowserLink&) = delete;

  void start() {
    if (!emscripten_websocket_is_supported()) return refuse("this browser has no WebSockets");
    if (!address_.secure && page_came_securely_js())
      return refuse("this page came through https, so it can reach a relay only at wss://, not " + address_.text());
    const std::string url = address_.text();
    EmscriptenWebSocketCreateAttributes attributes;
    emscripten_websocket_init_create_attributes(&attributes);
    attributes.url = url.c_str();
    attributes.createOnMainThread = EM_TRUE;
    const EMSCRIPTEN_WEBSOCKET_T socket = emscripten_websocket_new(&attributes);
    if (socket <= 0) return refuse("cannot reach " + url);
    socket_ = socket;
    emscripten_websocket_set_onopen_callback(socket_, this, &BrowserLink::opened);
    emscripten_websocket_set_onmessage_callback(socket_, this, &BrowserLink::arrived);
    emscripten_websocket_set_onclose_callback(socket_, this, &BrowserLink::ended);
  }

  void poll() override {
    if (!pending_failure_.empty()) finish(std::exchange(pending_failure_, ""), kNormalClose);
  }
  void close() override { finish("this game closed its connection to the relay at " + address_.text(), kNormalClose); }

 private:
  // A link that fails before it has a socket still says Connecting until the first poll, as any other does.
  void refuse(std::string why) { pending_failure_ = std::move(why); }

  // The messages go as whole texts, as the protocol's are: printable, without a NUL to cut them short.
  void send_waiting() override {
    if (state_ != LinkState::Open) return;
    for (const std::string& text : outbox_) emscripten_websocket_send_utf8_text(socket_, text.c_str());
    outbox_.clear();
  }

  // Closed for `why`. The socket, closed with `code` when it is still there, is let go at once: its callbacks
  // never come here again.
  void finish(std::string why, unsigned short code) {
    if (socket_ > 0) {
      emscripten_websocket_close(socket_, code, nullptr);
      emscripten_websocket_delete(socket_);
      socket_ = 0;
    }
    if (state_ == LinkState::Closed) return;
    state_ = LinkState::Closed;
    why_ = std::move(why);
    outbox_.clear();
  }

  static EM_BOOL opened(int, const EmscriptenWebSocketOpenEvent*, void* self) {
    auto& link = *static_cast<BrowserLink*>(self);
    link.state_ = LinkState::Open;
    link.send_waiting();
    return EM_TRUE;
  }

  static EM_BOOL arrived(int, const EmscriptenWebSocketMessageEvent* event, void* self) {
    auto& link = *static_cast<BrowserLink*>(self);
    const std::string relay = "the relay at " + link.address_.text();
    if (!event->isText) {
      link.finish(relay + " sent a binary message", kUnacceptableData);
    } else if (event->numBytes - 1 > kLinkMessageMax) {
      link.finish(relay + " sent a message larger than " + std::to_string(kLinkMessageMax >> 20) + " MiB", kTooLarge);
    } else {
      // A text arrives as UTF-8 with a NUL after it, which the count includes.
      link.inbox_.emplace_back(reinterpret_cast<const char*>(event->data), event->numBytes - 1);
    }
    return EM_TRUE;
  }

  // The browser tells nothing of why a connection failed, only that it closed, and how.
  static EM_BOOL ended(int, const EmscriptenWebSocketCloseEvent* event, void* self) {
    auto& link = *static_cast<BrowserLink*>(self);
    const std::string address = link.address_.text();
    std::string why = "the connection to the relay at " + address + " was lost";
    if (link.state_ == LinkState::Connecting) {
      why = "cannot reach " + address;
    } else if (event->wasClean) {
      const std::string said(event->reason);
      why = "the relay at " + address + " closed the connection" + (said.empty() ? "" : ": " + shown(said));
    }
    link.finish(why, kNormalClose);
    return EM_TRUE;
  }

  const RelayAddress address_;
  EMSCRIPTEN_WEBSOCKET_T socket_ = 0;
  std::string pending_failure_;
};

}  // namespace

std::unique_ptr<RelayLink> connect_relay(const RelayAddress& address) {
  auto link = std::make_unique<BrowserLink>(address);
  link->start();
  return link;
}

}  // namespace platform
