// One seat in a room of the relay; see room_client.h. The protocol is docs/relay-protocol.md: every link begins
// with host, join, rejoin or reopen, and the relay's `seated` says what it holds of this seat's kept messages,
// so that those it lacks are sent again and those this player lacks come with it.
#include "online/room_client.h"

#include <algorithm>
#include <utility>

namespace online {

namespace {

std::string RelayText(const platform::RelayAddress& relay) { return relay.text(); }

}  // namespace

RoomClient::RoomClient(GameId game, platform::RelayAddress relay, platform::LinkMaker make_link, Entry entry)
    : game_(std::move(game)), relay_(std::move(relay)), make_link_(make_link), entry_(std::move(entry)) {
  own_seat_ = entry_.kind == Entry::Kind::Host ? 0 : entry_.kind == Entry::Kind::Join ? 1 : entry_.seat.seat;
  if (entry_.kind == Entry::Kind::Rejoin) seat_ = entry_.seat;
}

void RoomClient::poll(std::int64_t now_ms) {
  if (!link_ && (state_ == RoomState::Connecting || (state_ == RoomState::Reconnecting && now_ms >= retry_at_)))
    open_link(now_ms);
  if (!link_) return;
  link_->poll();
  while (link_) {
    const std::optional<std::string> text = link_->receive();
    if (!text) break;
    if (state_ == RoomState::Ended || state_ == RoomState::Failed) continue;  // leaving: nothing counts
    std::string why;
    const std::optional<Message> message = Decode(*text, &why);
    if (!message) {
      fail("the relay at " + RelayText(relay_) + " sent what is no message of its protocol: " + why);
      return;
    }
    read(*message, now_ms);
  }
  if (link_ && link_->state() == platform::LinkState::Closed) link_closed(now_ms);
  if (leave_until_ && (!link_ || now_ms >= *leave_until_)) {
    link_.reset();
    leave_until_.reset();
  }
}

std::optional<RoomEvent> RoomClient::next_event() {
  if (events_.empty()) return std::nullopt;
  RoomEvent event = std::move(events_.front());
  events_.pop_front();
  if (event.kind == RoomEvent::Kind::Round) game_round_ = event.round;
  return event;
}

void RoomClient::send(std::string text, bool keep) {
  if (!has_round_ || state_ == RoomState::Ended || state_ == RoomState::Failed) return;
  // The game has not yet taken the news of a new game: what it sends belongs to the one that is over.
  if (game_round_ != record_.round) return;
  const bool now = link_ && link_seated_ && state_ == RoomState::Seated;
  if (now) link_->send(Encode(SendMessage(keep, text, record_.round)));
  if (keep) record_.seats[own_seat_].push_back(std::move(text));
}

bool RoomClient::restart(std::string opening) {
  if (state_ != RoomState::Seated || !link_seated_) return false;
  link_->send(Encode(RestartMessage(opening)));
  const std::uint32_t round = record_.round + 1;
  record_ = Record{};
  record_.round = round;
  record_.opening = opening;
  emit(RoomEvent::Kind::Round, std::move(opening), false, false, round);
  return true;
}

void RoomClient::leave(std::int64_t now_ms) {
  if (state_ == RoomState::Ended || state_ == RoomState::Failed) return;
  const bool tell = link_ && link_seated_ && state_ == RoomState::Seated;
  state_ = RoomState::Ended;
  if (!tell) {
    link_.reset();
    return;
  }
  link_->send(Encode(LeaveMessage()));
  leave_until_ = now_ms + kLeaveWaitMs;  // the relay closes the link once it has the news
}

bool RoomClient::done() const {
  return (state_ == RoomState::Ended || state_ == RoomState::Failed) && !leave_until_;
}

void RoomClient::open_link(std::int64_t now_ms) {
  (void)now_ms;
  link_ = make_link_(relay_);
  link_seated_ = false;
  Message first;
  if (state_ == RoomState::Connecting) {
    switch (entry_.kind) {
      case Entry::Kind::Host: first = HostMessage(game_, entry_.opening); break;
      case Entry::Kind::Join: first = JoinMessage(game_, entry_.code); break;
      case Entry::Kind::Rejoin: first = RejoinMessage(game_, entry_.seat, 0, 0, 0); break;  // holding nothing
    }
  } else if (reopen_next_) {
    first = ReopenMessage(game_, *seat_, EncodeRecord(record_), peer_seen_ || own_seat_ == 1);
  } else {
    first = RejoinMessage(game_, *seat_, record_.round, record_.end(own_seat_), record_.end(far_seat()));
  }
  link_->send(Encode(first));
}

void RoomClient::read(const Message& message, std::int64_t now_ms) {
  switch (message.verb) {
    case Verb::Seated: seated(message); break;
    case Verb::Message: forwarded(message); break;
    case Verb::Restarted:
      record_ = Record{};
      record_.round = message.round;
      record_.opening = message.body;
      emit(RoomEvent::Kind::Round, message.body, false, false, message.round);
      break;
    case Verb::Peer: set_peer(message.present); break;
    case Verb::Left:
      state_ = RoomState::Ended;
      emit(RoomEvent::Kind::PeerLeft);
      link_.reset();
      break;
    case Verb::Error: refused(message); break;
    default:
      fail("the relay at " + RelayText(relay_) + " sent a client's message (" + std::string(VerbName(message.verb)) +
           ")");
      break;
  }
  (void)now_ms;
}

void RoomClient::seated(const Message& message) {
  if (link_seated_) return fail("the relay at " + RelayText(relay_) + " seated this player twice");
  std::string why;
  std::optional<Record> part = DecodeRecord(message.body, &why);
  if (!part) return fail("the relay at " + RelayText(relay_) + " sent a record that is none: " + why);
  link_seated_ = true;
  reopen_next_ = false;
  retry_wait_ = kRetryFirstMs;
  seat_ = KeyOf(message);
  own_seat_ = message.seat;
  state_ = RoomState::Seated;
  emit(RoomEvent::Kind::Seated);
  if (has_round_ && part->round < record_.round) {
    // The relay never heard of the new game this player began (the link broke first): it hears of it now, and of
    // every message of it, in the round that it gives the game.
    link_->send(Encode(RestartMessage(*record_.opening)));
    const std::uint32_t renumbered = part->round + 1;
    if (game_round_ == record_.round) game_round_ = renumbered;
    record_.round = renumbered;
    for (const std::string& text : record_.seats[own_seat_])
      link_->send(Encode(SendMessage(true, text, record_.round)));
  } else {
    take_record_part(*part, message.mine);
  }
  set_peer(message.peer);
}

void RoomClient::take_record_part(const Record& part, std::uint32_t mine) {
  if (!has_round_ || part.round != record_.round) {
    // A game this player does not hold: all of it comes, from its opening.
    if (!part.opening || part.first[0] != 0 || part.first[1] != 0)
      return fail("the relay at " + RelayText(relay_) + " sent a game without its beginning");
    record_ = Record{};
    record_.round = part.round;
    record_.opening = part.opening;
    has_round_ = true;
    emit(RoomEvent::Kind::Round, *part.opening, false, false, part.round);
  }
  for (const std::uint32_t seat : {own_seat_, far_seat()}) {
    if (part.first[seat] > record_.end(seat) && !part.seats[seat].empty())
      return fail("the relay at " + RelayText(relay_) + " left messages out of the game's record");
    for (std::uint32_t i = 0; i < part.seats[seat].size(); ++i) {
      if (part.first[seat] + i < record_.end(seat)) continue;  // held already
      record_.seats[seat].push_back(part.seats[seat][i]);
      emit(seat == own_seat_ ? RoomEvent::Kind::Own : RoomEvent::Kind::Theirs, part.seats[seat][i], true, true);
    }
  }
  // What the relay lacks of this seat's messages goes again, in order, before anything new.
  for (std::uint32_t i = mine; i < record_.end(own_seat_); ++i)
    link_->send(Encode(SendMessage(true, record_.seats[own_seat_][i], record_.round)));
}

void RoomClient::forwarded(const Message& message) {
  if (!link_seated_) return fail("the relay at " + RelayText(relay_) + " sent a message before seating this player");
  if (message.round != record_.round) return;  // of a game that is over here
  if (!message.keep) return emit(RoomEvent::Kind::Theirs, message.body, false);
  const std::uint32_t held = record_.end(far_seat());
  if (message.index < held) return;  // a message this player has already
  if (message.index > held) {
    // Messages went missing on the way: a new link brings them, as after any break.
    link_->close();
    return;
  }
  record_.seats[far_seat()].push_back(message.body);
  emit(RoomEvent::Kind::Theirs, message.body, true);
}

void RoomClient::refused(const Message& message) {
  const std::string& reason = message.reason;
  const std::string relay = RelayText(relay_);
  const std::string code = code_shown();
  if (reason == reason::kUnknownRoom && state_ == RoomState::Reconnecting && has_round_) {
    // A restarted relay has lost the room: it comes back from this player's record, over the next link.
    reopen_next_ = true;
    retry_at_ = 0;
    return;
  }
  if (reason == reason::kUnknownRoom)
    return fail("no game has the code " + code + ": it is mistyped, or that game has ended or expired");
  if (reason == reason::kRoomFull) return fail("the game " + code + " already has its two players");
  if (reason == reason::kWrongGame)
    return fail(code + " is the code of another game, or of another version of " + game_.name);
  if (reason == reason::kVersion)
    return fail("the relay at " + relay + " speaks protocol version " +
                (message.has(Field::Relay) ? std::to_string(message.relay) : std::string("another")) + " and this " +
                game_.name + " version " + std::to_string(kProtocolVersion) + ": one of the two needs updating");
  if (reason == reason::kNotAllowed) return fail("the relay did not know this player's seat in the game " + code);
  if (reason == reason::kRecordFull) return fail("the game " + code + " has grown longer than the relay keeps");
  if (reason == reason::kBusy) return fail("the relay at " + relay + " has as many games as it takes; try again later");
  if (reason == reason::kRoomTaken) return fail("the relay has given the code " + code + " to another game meanwhile");
  if (reason == reason::kReplaced) return fail("the game " + code + " is now played from another window or machine");
  fail("the relay at " + relay + " refused this game's message: " + reason);
}

void RoomClient::link_closed(std::int64_t now_ms) {
  const bool seated_link = link_seated_;
  const std::string why = link_->why_closed();
  link_.reset();
  link_seated_ = false;
  if (state_ == RoomState::Ended || state_ == RoomState::Failed) return;
  if (state_ == RoomState::Connecting) return fail(why);
  state_ = RoomState::Reconnecting;
  if (seated_link) retry_wait_ = kRetryFirstMs;
  retry_at_ = reopen_next_ ? now_ms : now_ms + retry_wait_;
  retry_wait_ = std::min(2 * retry_wait_, kRetryMostMs);
}

void RoomClient::fail(std::string why) {
  state_ = RoomState::Failed;
  why_failed_ = std::move(why);
  link_.reset();
  link_seated_ = false;
}

void RoomClient::emit(RoomEvent::Kind kind, std::string text, bool kept, bool replayed, std::uint32_t round) {
  events_.push_back(RoomEvent{kind, std::move(text), kept, replayed, round});
}

void RoomClient::set_peer(bool present) {
  peer_seen_ |= present;
  if (present == peer_present_) return;
  peer_present_ = present;
  emit(present ? RoomEvent::Kind::PeerCame : RoomEvent::Kind::PeerWent);
}

std::string RoomClient::code_shown() const { return seat_ ? seat_->code : entry_.code; }

}  // namespace online
