// The relay's rooms behind links in memory; see memory_relay.h.
#include "memory_relay.h"

#include <deque>
#include <optional>

namespace online::test {

// Connects clients to gamehost::Rooms through queues in memory, with no thread of its own: texts
// move only when a caller polls a link or calls the relay. Each Wire is shared between a
// MemoryLink and the relay's map, so either side can close it and the other sees that. A client's
// text waits in to_relay until its link's poll hands it to deliver; the actions the rooms return
// pass through act, which fills the to_client queues that receive empties. A connection leaves the
// map when it ends.
struct MemoryRelay::Wire {
  platform::LinkState state = platform::LinkState::Connecting;
  std::deque<std::string> to_relay;
  std::deque<std::string> to_client;
  std::string why;
  bool closing = false;  // the relay closes it once what was sent to it has been taken
};

class MemoryLink final : public platform::RelayLink {
 public:
  // The relay is not owned, and destroying a link that is not yet closed calls back into it, so
  // the relay must outlive such links.
  MemoryLink(MemoryRelay* relay, gamehost::ConnectionId id, std::shared_ptr<MemoryRelay::Wire> wire)
      : relay_(relay), id_(id), wire_(std::move(wire)) {}
  ~MemoryLink() override { close(); }

  void poll() override {
    // The poll that opens the link also delivers what was sent while it was still connecting.
    if (wire_->state == platform::LinkState::Connecting) wire_->state = platform::LinkState::Open;
    while (wire_->state == platform::LinkState::Open && !wire_->to_relay.empty()) {
      const std::string text = std::move(wire_->to_relay.front());
      wire_->to_relay.pop_front();
      relay_->deliver(id_, text);
    }
    // Checked after the loop, so texts queued behind the one that caused the close still reach the
    // rooms.
    if (wire_->closing && wire_->state == platform::LinkState::Open) {
      wire_->state = platform::LinkState::Closed;
      wire_->why = "the relay closed the connection";
      relay_->closed(id_);
    }
  }
  platform::LinkState state() const override { return wire_->state; }
  void send(std::string text) override {
    if (wire_->state != platform::LinkState::Closed) wire_->to_relay.push_back(std::move(text));
  }
  std::optional<std::string> receive() override {
    // The state is not looked at, so texts sent before a close can still be taken after it.
    if (wire_->to_client.empty()) return std::nullopt;
    std::string text = std::move(wire_->to_client.front());
    wire_->to_client.pop_front();
    return text;
  }
  const std::string& why_closed() const override { return wire_->why; }
  void close() override {
    // Keeps the first reason given and stops the relay from being told twice, as when the
    // destructor follows an explicit close.
    if (wire_->state == platform::LinkState::Closed) return;
    wire_->state = platform::LinkState::Closed;
    wire_->why = "closed by this program";
    relay_->closed(id_);
  }

 private:
  MemoryRelay* relay_;
  gamehost::ConnectionId id_;
  std::shared_ptr<MemoryRelay::Wire> wire_;
};

namespace {

// A link that never reaches the relay: closed at its first poll, with the system's words.
class UnreachableLink final : public platform::RelayLink {
 public:
  explicit UnreachableLink(const platform::RelayAddress& address)
      : why_("cannot reach " + address.text() + ": Connection refused") {}
  void poll() override { state_ = platform::LinkState::Closed; }
  platform::LinkState state() const override { return state_; }
  void send(std::string) override {}
  std::optional<std::string> receive() override { return std::nullopt; }
  const std::string& why_closed() const override { return why_; }
  void close() override { state_ = platform::LinkState::Closed; }

 private:
  platform::LinkState state_ = platform::LinkState::Connecting;
  std::string why_;
};

}  // namespace

MemoryRelay::MemoryRelay() { restart(); }

platform::LinkMaker MemoryRelay::maker() {
  return [this](const platform::RelayAddress& address) -> std::unique_ptr<platform::RelayLink> {
    // Counts failed attempts too, while order_ holds only links that reached the relay. If the
    // first attempt fails and the second succeeds, links_made() is 2 but drop(0) ends the second
    // one.
    ++made_;
    if (!reachable_) return std::make_unique<UnreachableLink>(address);
    const gamehost::ConnectionId id = next_id_++;
    auto wire = std::make_shared<Wire>();
    wires_[id] = wire;
    order_.push_back(id);
    return std::make_unique<MemoryLink>(this, id, wire);
  };
}

void MemoryRelay::restart() {
  // The old rooms are not told, as they are about to be replaced. order_ and the counters carry
  // on, so `nth` in drop still counts from the first connection ever made.
  for (auto& [id, wire] : wires_) {
    wire->state = platform::LinkState::Closed;
    wire->why = "the relay closed the connection";
  }
  wires_.clear();
  // Codes and identities as a relay draws them, different after each start; secrets from the same key.
  gamehost::RoomSources sources{
      [this] {
        static constexpr std::string_view kLetters = "ABCDEFGHJK";
        std::string code = "GAME";
        // The tens digit picks the first letter and the units digit the second: with codes_ at 12
        // the code is "GAMEBC". Codes repeat after 100.
        code += kLetters[static_cast<std::size_t>(codes_ / 10 % 10)];
        code += kLetters[static_cast<std::size_t>(codes_++ % 10)];
        return code;
      },
      [this] {
        // Keeps the last 16 characters: the first identity is "0000000000001000", and the width
        // holds as the number grows.
        std::string id = "000000000000" + std::to_string(1000 + ids_++);
        return id.substr(id.size() - 16);
      },
      [](std::string_view room, std::uint32_t seat) {
        // Depends on nothing but the room and the seat, which is why a secret survives restart.
        std::string secret = std::string(room) + "0000000000000000";
        secret.back() = static_cast<char>('0' + seat);
        return secret;
      }};
  rooms_ = std::make_unique<gamehost::Rooms>(std::move(sources), 100);
}

// at() throws when no such connection was made; one already ended is left alone. Texts sent but
// not yet polled are lost, since poll delivers only while the link is open.
void MemoryRelay::drop(std::size_t nth) {
  const gamehost::ConnectionId id = order_.at(nth);
  const auto wire = wires_.find(id);
  if (wire == wires_.end()) return;
  wire->second->state = platform::LinkState::Closed;
  wire->second->why = "the relay closed the connection";
  closed(id);
}

void MemoryRelay::advance(std::chrono::minutes minutes) {
  now_ += minutes;
  act(rooms_->Expire(now_));
}

void MemoryRelay::deliver(gamehost::ConnectionId from, const std::string& text) {
  if (!wires_.count(from)) return;
  act(rooms_->Receive(from, text, now_));
}

// Erasing first makes a second call harmless, and keeps act from queuing anything for the
// connection that just ended.
void MemoryRelay::closed(gamehost::ConnectionId id) {
  if (wires_.erase(id) == 0) return;
  act(rooms_->Closed(id, now_));
}

// Sends go before closes, so a farewell is queued ahead of the close it belongs to. A close is
// only marked here and takes effect at that link's next poll; connections already gone are
// skipped.
void MemoryRelay::act(const gamehost::Actions& actions) {
  for (const gamehost::Outgoing& out : actions.sends)
    if (const auto wire = wires_.find(out.to); wire != wires_.end()) wire->second->to_client.push_back(out.text);
  for (const gamehost::ConnectionId id : actions.closes)
    if (const auto wire = wires_.find(id); wire != wires_.end()) wire->second->closing = true;
}

}  // namespace online::test
