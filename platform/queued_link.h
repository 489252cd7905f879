// What every relay link keeps alike, whatever carries its messages: its state, the messages that arrived and wait
// to be taken, those that wait to go, and why it closed. A link says how the waiting messages go (send_waiting).
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "platform/relay_link.h"

namespace platform {

class QueuedLink : public RelayLink {
 public:
  LinkState state() const override { return state_; }
  void send(std::string text) override {
    if (state_ == LinkState::Closed) return;
    outbox_.push_back(std::move(text));
    send_waiting();
  }
  std::optional<std::string> receive() override {
    if (inbox_.empty()) return std::nullopt;
    std::string text = std::move(inbox_.front());
    inbox_.pop_front();
    return text;
  }
  const std::string& why_closed() const override { return why_; }

 protected:
  // Sends what waits in outbox_, as far as the connection allows now.
  virtual void send_waiting() = 0;

  LinkState state_ = LinkState::Connecting;
  std::string why_;
  std::deque<std::string> inbox_;
  std::deque<std::string> outbox_;
};

}  // namespace platform
