// The relay's own rooms (gamehost/rooms.h) behind links that live in the test's memory: clients and games meet
// through exactly the relay's logic, with no socket, and a test can restart the relay, drop a player's link, or
// stop one from connecting, at any moment. A link delivers what it queued on its next poll.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gamehost/rooms.h"
#include "platform/relay_link.h"

namespace online::test {

class MemoryRelay {
 public:
  MemoryRelay();

  // What a game is given to reach the relay.
  platform::LinkMaker maker();
  // Links made from now on cannot reach the relay (it is down), until `reachable` again.
  void set_reachable(bool reachable) { reachable_ = reachable; }
  // The relay starts again: every link closes, and every room is lost; the seats' secrets stay the same, as a
  // relay restarted with its key file gives them.
  void restart();
  // The link of the connection made `nth` (from 0) ends, as a suspended laptop's does.
  void drop(std::size_t nth);
  // Time passes for the rooms (their expiry).
  void advance(std::chrono::minutes minutes);
  std::size_t rooms() const { return rooms_->room_count(); }
  std::size_t links_made() const { return made_; }

  struct Wire;  // one connection's state, shared with its link

 private:
  friend class MemoryLink;
  void deliver(gamehost::ConnectionId from, const std::string& text);
  void closed(gamehost::ConnectionId id);
  void act(const gamehost::Actions& actions);

  std::unique_ptr<gamehost::Rooms> rooms_;
  std::map<gamehost::ConnectionId, std::shared_ptr<Wire>> wires_;
  std::vector<gamehost::ConnectionId> order_;  // connections by when they were made
  gamehost::Time now_{};
  bool reachable_ = true;
  std::size_t made_ = 0;
  gamehost::ConnectionId next_id_ = 1;
  int codes_ = 0;
  int ids_ = 0;
};

}  // namespace online::test
