// The relay's rooms, driven as the server drives them: sequences of messages from numbered connections, ended
// connections and time passing, each step with exactly what the relay sends, to whom, and whom it closes. The
// rooms' codes, identities and secrets come from fixed sources.
#include "gamehost/rooms.h"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "platform/failure.h"

namespace gamehost {

// What a failure shows of a message sent: to whom, and its text made visible.
void PrintTo(const Outgoing& out, std::ostream* os) {
  *os << "to " << out.to << ": " << platform::escaped(out.text.substr(0, 400));
}

namespace {

using namespace std::chrono_literals;
using online::Encode;
namespace reason = online::reason;

// Each room that comes to exist in these sequences is for this name and edition. The wrong-game
// refusals change one part at a time, "pellicor" at edition 1 and "brindlemark" at edition 2, so
// that each part is shown to count by itself.
const online::GameId kGame{"brindlemark", 1};
// A case draws these two codes in this order unless it lists its own, so the first room hosted
// gets kCode and the next one kOtherCode. Changing the order changes the keys expected in nearly
// every step.
constexpr std::string_view kCode = "ABC234", kOtherCode = "DEF567";
// The rooms' identities in the order the relay makes them, and one it never made.
constexpr std::string_view kRoom = "00000000000000a1", kSecondRoom = "00000000000000a2",
                           kOtherRoom = "00000000000000b2";

// For a seat of one digit this gives 32 characters: the room's 16, then 15 zeros, then the seat,
// so seat 1 of kRoom has 00000000000000a10000000000000001. FixedSources hands the same function to
// the relay, which is why a key built by Key() is accepted, and why seat 0's secret offered for
// seat 1 is refused as not-allowed.
std::string FakeSecret(std::string_view room, std::uint32_t seat) {
  return std::string(room) + std::string(15, '0') + std::to_string(seat);
}

// The defaults name the first room a case hosts, since FixedSources gives it kCode and kRoom. The
// secret follows from room and seat but not from the code, so a key with another code still
// carries the secret of its room; the room-taken case relies on that.
online::SeatKey Key(std::uint32_t seat, std::string_view code = kCode, std::string_view room = kRoom) {
  return {std::string(code), std::string(room), seat, FakeSecret(room, seat)};
}

// A record's text: its round and opening, and each seat's stream from its first index.
struct Streams {
  // The index of the first entry in `messages`, not a count of them. {2, {"h2"}} holds the one
  // message with index 2, while {2, {}} says that the stream is known up to index 1 and there is
  // nothing newer to give.
  std::uint32_t first = 0;
  std::vector<std::string> messages;
};
// Seat 0 is the host and seat 1 the guest, in `first` as in `seats`; swapping them in one place
// only would pair a stream with the other seat's index. Without an opening the text still encodes,
// and the reopen refusals use that to offer a record the relay must call malformed.
std::string RecordText(std::uint32_t round, std::optional<std::string> opening, Streams host = {}, Streams guest = {}) {
  online::Record record;
  record.round = round;
  record.opening = std::move(opening);
  record.first = {host.first, guest.first};
  record.seats = {host.messages, guest.messages};
  return online::EncodeRecord(record);
}

// What clients send.
std::string Host(std::string opening) { return Encode(online::HostMessage(kGame, std::move(opening))); }
// The defaults fit the room of Opened(). The refusals pass another code for unknown-room, and
// another name or edition for wrong-game.
std::string Join(std::string_view code = kCode, const online::GameId& game = kGame) {
  return Encode(online::JoinMessage(game, std::string(code)));
}
// `own` is how many of its own messages the client holds and `heard` how many of the other seat's,
// both counted in `round`. The relay answers from those points: with "h0", "h1", "h2" and "g0"
// kept, a guest rejoining with own 1 and heard 2 is given only "h2".
std::string Rejoin(std::uint32_t seat, std::uint32_t round, std::uint32_t own, std::uint32_t heard) {
  return Encode(online::RejoinMessage(kGame, Key(seat), round, own, heard));
}
// The record is passed as text so that a case can also send one that does not parse. `guest_came`
// matters when a host reopens a record without guest messages: false leaves the guest's seat open
// to a join, true keeps it for a rejoin with the guest's key.
std::string Reopen(const online::SeatKey& key, std::string record, bool guest_came = false) {
  return Encode(online::ReopenMessage(kGame, key, std::move(record), guest_came));
}
// A kept message takes the next index in its sender's stream and goes into the record, so a seat
// that is away gets it on return. The round is the one the sender believes is being played; after
// a restart, a message still marked with the old round is dropped.
std::string Kept(std::string text, std::uint32_t round = 0) {
  return Encode(online::SendMessage(true, std::move(text), round));
}
// A passing message has no index and never enters the record: if the other seat is away it is
// lost, as "p" is in the join and rejoin cases. It is dropped for an old round just as a kept one
// is.
std::string Passing(std::string text, std::uint32_t round = 0) {
  return Encode(online::SendMessage(false, std::move(text), round));
}
// The client names no round, because the relay counts them: the first restart of a room in round 0
// gives round 1, and the next gives round 2, whichever seat asks. Only the other seat is sent the
// result.
std::string Restart(std::string opening) { return Encode(online::RestartMessage(std::move(opening))); }
std::string Leave() { return Encode(online::LeaveMessage()); }

// What the relay sends.
std::string Seated(const online::SeatKey& key, std::uint32_t round, std::uint32_t mine, bool peer, std::string record) {
  // `mine` is how many of this seat's own messages the relay holds in `round`, whatever the client
  // claimed. A host that rejoins claiming 5 when the relay has 2 is told 2, and can tell from it
  // which messages did not arrive.
  return Encode(online::SeatedMessage(key, round, mine, peer, std::move(record)));
}
// The short form for the room most cases use. Rooms with another code or identity need the
// overload above, with the whole key.
std::string Seated(std::uint32_t seat, std::uint32_t round, std::uint32_t mine, bool peer, std::string record) {
  return Seated(Key(seat), round, mine, peer, std::move(record));
}
// `index` counts from 0 within the sender's stream and starts again at 0 with each new round, so
// "g" sent after a restart is heard as index 0 although "g0" had that index before.
std::string Heard(std::uint32_t index, std::string text, std::uint32_t round = 0) {
  return Encode(online::ForwardedMessage(index, text, round));
}
// The missing index is what tells the receiver that this message is no part of the record and must
// not be counted as heard.
std::string Passed(std::string text, std::uint32_t round = 0) {
  return Encode(online::ForwardedMessage(std::nullopt, text, round));
}
// `round` is the new one, which the receiver must put on what it sends from then on.
std::string Restarted(std::uint32_t round, std::string opening) {
  return Encode(online::RestartedMessage(round, std::move(opening)));
}
// Sent to the seat that stays, when the other seat's connection goes or comes back. A takeover by
// rejoin sends neither, since the seat was never empty in between.
std::string Peer(bool present) { return Encode(online::PeerMessage(present)); }
std::string Left() { return Encode(online::LeftMessage()); }
// Only a version error carries the protocol's version, so that a client can learn which one the
// relay speaks; for every other reason the number is 0.
std::string Error(std::string_view why) {
  return Encode(online::ErrorMessage(why, why == reason::kVersion ? online::kProtocolVersion : 0));
}

// One step of a sequence: connection `from` sends `text`, or ends, or (from 0) time passes to `at` and rooms
// expire; then exactly `sends` go out and `closes` close.
struct Step {
  // Selects the relay's method a step calls: Says is Receive, Ends is Closed, Waits is Expire and
  // Refused is Refuse. Refused is only for refusals that begin in the server; one the relay
  // decides on itself is a Says step whose expected answer is an error.
  enum class Kind { Says, Ends, Waits, Refused } kind = Kind::Says;
  // Connections are numbered from 1 in the cases, which leaves 0 for steps that no connection
  // causes.
  ConnectionId from = 0;
  std::string text;  // the message, or the reason the server refuses it for
  // Time since the start of the case, not since the step before: waits of 9min and then 18min end
  // at minute 18. Only Waits steps read it.
  std::chrono::seconds at{};
  // Compared in order and in full, so a message too many, one missing or two swapped all fail the
  // step.
  std::vector<Outgoing> sends;
  // Connections the relay asks to have closed. One that ended by itself is not among them.
  std::vector<ConnectionId> closes;
  // Left empty by every helper but Waits, because expiry is what changes the count without sending
  // anything.
  std::optional<std::size_t> rooms = std::nullopt;  // how many rooms there are after it, when the step checks that
};

// `closes` is empty by default, so a step that does not mention closing also checks that nobody is
// closed.
Step Says(ConnectionId from, std::string text, std::vector<Outgoing> sends, std::vector<ConnectionId> closes = {}) {
  return {Step::Kind::Says, from, std::move(text), {}, std::move(sends), std::move(closes)};
}
// A refusal: the error to `from`, which closes; `also` what the other seat hears of it.
Step Refused(ConnectionId from, std::string text, std::string_view why, std::vector<Outgoing> also = {}) {
  // The error comes before any news to the other seat, because sends are compared in order. A
  // seated connection that is refused loses its seat, so its case adds Peer(false) for the seat
  // that stays; a connection without a seat has nobody to tell.
  std::vector<Outgoing> sends{{from, Error(why)}};
  sends.insert(sends.end(), also.begin(), also.end());
  return {Step::Kind::Says, from, std::move(text), {}, std::move(sends), {from}};
}
// A refusal the server makes, of a message it could not hand over (not text, or too large).
Step ServerRefuses(ConnectionId from, std::string_view why, std::vector<Outgoing> also = {}) {
  // The reason stands in for the message text, since the run passes a Refused step's text to
  // Refuse as the reason. The expected sends and closes are those of a refusal the relay makes
  // itself, and only the kind differs.
  Step step = Refused(from, std::string(why), why, std::move(also));
  step.kind = Step::Kind::Refused;
  return step;
}
// An ended connection needs no closing, so no closes are expected. If it held a seat and the other
// seat is present, that one hears Peer(false); if it had been replaced before, nothing goes out.
Step Ends(ConnectionId from, std::vector<Outgoing> sends = {}) {
  return {Step::Kind::Ends, from, "", {}, std::move(sends), {}};
}
// Expects no sends and no closes, since the rooms that expire have no seat present. `rooms` is the
// count left after the expiry, which is how a case shows both that a room is still there and that
// it has gone.
Step Waits(std::chrono::seconds at, std::size_t rooms) { return {Step::Kind::Waits, 0, "", at, {}, {}, rooms}; }

// Each case runs against a relay of its own, so connection numbers, codes and room identities
// start afresh. `most_rooms` is 1 for the busy case, where a second room must be refused until the
// first ends. `codes` must not be empty, because its front is read at the first draw.
struct Case {
  std::string name;
  std::vector<Step> steps;
  std::size_t most_rooms = 4;
  std::vector<std::string> codes = {std::string(kCode), std::string(kOtherCode)};
};

// The opening and record most cases start from: a room with the host on 1 and the guest on 2, two kept
// messages from the host ("h0", "h1") and one from the guest ("g0").
const std::string kOpening = "seed 7\nmap river.map";
// Leaves round 0 with two host messages and one guest message, so a guest that missed nothing
// rejoins with own 1 and heard 2, and a host with own 2 and heard 1. The joiner is seated before
// the host hears of it. These steps run in each case built on them, so a change here shifts
// indexes and counts in all of those.
std::vector<Step> Opened() {
  return {
      Says(1, Host(kOpening), {{1, Seated(0, 0, 0, false, RecordText(0, kOpening))}}),
      Says(2, Join(), {{2, Seated(1, 0, 0, true, RecordText(0, kOpening))}, {1, Peer(true)}}),
      Says(1, Kept("h0"), {{2, Heard(0, "h0")}}),
      Says(1, Kept("h1"), {{2, Heard(1, "h1")}}),
      Says(2, Kept("g0"), {{1, Heard(0, "g0")}}),
  };
}
// Takes `first` by value, so the steps of Opened() can be extended without touching another case's
// list.
std::vector<Step> Then(std::vector<Step> first, const std::vector<Step>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}
// What a client holding nothing of round 0 must be given after Opened(), and what one that missed
// nothing can reopen from. It has to stay below kOpening: such constants are initialised in the
// order they are defined in a file, and this one reads kOpening.
const std::string kWhole = RecordText(0, kOpening, {0, {"h0", "h1"}}, {0, {"g0"}});

// Builds the table anew on each call. A returning client has a new connection number in nearly
// every step, because the old number may still be known to the relay as ended, replaced or
// refused; the cases that do go on using such a number check that it is ignored.
std::vector<Case> Sequences() {
  // With the opening and a message of 4 bytes, a record exactly full; and an opening that fills one alone.
  const std::string big(online::kMaxRecordBytes - 3 * online::kEntryBytes - kOpening.size() - 4, 'x');
  // Each entry costs kEntryBytes besides its text, so this opening and its entry come to
  // kMaxRecordBytes exactly and are accepted. One more byte of opening, or one guest message "a",
  // goes past the limit. For the same reason even an empty kept message is refused once `big` and
  // "1234" have filled a record.
  const std::string full_opening(online::kMaxRecordBytes - online::kEntryBytes, 'o');
  // Expiry runs from the moment the last seat went. In the second expiry case the host goes at
  // minute 0 and the guest at 9, so the room would go at 19; a rejoin at 18 stops that, and when
  // this seat goes too, still at 18, the limit moves to 28. Hence one room at 27 and none at 28.
  return {
      {"host, join, then kept and passing messages both ways",
       Then(Opened(),
            {
                Says(2, Passing("at 5"), {{1, Passed("at 5")}}), Says(1, Passing(""), {{2, Passed("")}}),
                Says(1, Kept(""), {{2, Heard(2, "")}}),  // an empty message is kept too
            })},
      {"a join sees the whole record, the host's messages before it included",
       {
           Says(1, Host(kOpening), {{1, Seated(0, 0, 0, false, RecordText(0, kOpening))}}),
           Says(1, Kept("h0"), {}),
           Says(1, Passing("p"), {}),  // to no one: dropped
           Says(2, Join(), {{2, Seated(1, 0, 0, true, RecordText(0, kOpening, {0, {"h0"}}))}, {1, Peer(true)}}),
       }},
      {"a seat that went and rejoins with what it had gets the rest, and the other seat hears it go and come",
       Then(Opened(),
            {
                Ends(2, {{1, Peer(false)}}),
                Says(1, Kept("h2"), {}),
                Says(1, Passing("p"), {}),
                Says(3, Rejoin(1, 0, 1, 2),
                     {{3, Seated(1, 0, 1, true, RecordText(0, kOpening, {2, {"h2"}}, {1, {}}))}, {1, Peer(true)}}),
            })},
      {"a rejoin that holds less of its own gets its own back; one that holds more than the relay is told mine",
       Then(Opened(),
            {
                Ends(1, {{2, Peer(false)}}),
                Says(3, Rejoin(0, 0, 0, 0), {{3, Seated(0, 0, 2, true, kWhole)}, {2, Peer(true)}}),
                Ends(3, {{2, Peer(false)}}),
                Says(4, Rejoin(0, 0, 5, 9),
                     {{4, Seated(0, 0, 2, true, RecordText(0, kOpening, {2, {}}, {1, {}}))}, {2, Peer(true)}}),
            })},
      {"a rejoin of an older round gets the whole record of the new one",
       Then(Opened(),
            {
                Ends(2, {{1, Peer(false)}}),
                Says(1, Restart("seed 8"), {}),
                Says(1, Kept("n0", 1), {}),
                Says(3, Rejoin(1, 0, 1, 2),
                     {{3, Seated(1, 1, 0, true, RecordText(1, "seed 8", {0, {"n0"}}))}, {1, Peer(true)}}),
            })},
      {"restart: the other seat hears the new opening, and the streams start again",
       Then(Opened(),
            {
                Says(1, Restart("seed 9"), {{2, Restarted(1, "seed 9")}}),
                Says(2, Kept("old", 0), {}),  // sent before the guest heard of the new game: dropped
                Says(2, Passing("old", 0), {}),
                Says(2, Kept("g", 1), {{1, Heard(0, "g", 1)}}),
                Says(2, Restart("seed 10"), {{1, Restarted(2, "seed 10")}}),
                Ends(2, {{1, Peer(false)}}),
                Says(3, Rejoin(1, 2, 0, 0), {{3, Seated(1, 2, 0, true, RecordText(2, "seed 10"))}, {1, Peer(true)}}),
            })},
      {"leave: the other seat hears it, the leaver is closed, the room is gone, and the other may host again",
       Then(Opened(),
            {
                Says(2, Leave(), {{1, Left()}}, {2}),
                Says(2, Kept("late"), {}),
                Refused(3, Join(), reason::kUnknownRoom),
                Says(1, Host("again"),
                     {{1, Seated(Key(0, kOtherCode, kSecondRoom), 0, 0, false, RecordText(0, "again"))}}),
            })},
      {"a rejoin takes the seat over: the old connection is told replaced, and nothing it sends counts",
       Then(Opened(),
            {
                Says(3, Rejoin(1, 0, 1, 2),
                     {{2, Error(reason::kReplaced)},
                      {3, Seated(1, 0, 1, true, RecordText(0, kOpening, {2, {}}, {1, {}}))}},
                     {2}),
                Says(2, Kept("stale"), {}),
                Says(2, Leave(), {}),
                Ends(2),  // the old connection ends: the seat is not gone
                Says(1, Kept("h2"), {{3, Heard(2, "h2")}}),
            })},
      {"reopen of a room the relay does not hold: back from the record, open to a guest who never spoke",
       {
           Says(5, Reopen(Key(0), RecordText(3, kOpening, {0, {"h0"}})),
                {{5, Seated(0, 3, 1, false, RecordText(3, kOpening, {1, {}}))}}),
           Says(6, Join(), {{6, Seated(1, 3, 0, true, RecordText(3, kOpening, {0, {"h0"}}))}, {5, Peer(true)}}),
           Refused(7, Join(), reason::kRoomFull),
       }},
      {"reopen by the guest, or of a record with the guest's messages: the guest's seat is taken",
       {
           Says(5, Reopen(Key(1), RecordText(0, kOpening, {}, {0, {"g0"}})),
                {{5, Seated(1, 0, 1, false, RecordText(0, kOpening, {}, {1, {}}))}}),
           Refused(6, Join(), reason::kRoomFull),
           Says(7, Reopen(Key(0, kOtherCode, kOtherRoom), RecordText(0, kOpening, {}, {0, {"g0"}})),
                {{7, Seated(Key(0, kOtherCode, kOtherRoom), 0, 0, false, RecordText(0, kOpening, {}, {1, {}}))}}),
           Refused(8, Join(kOtherCode), reason::kRoomFull),
       }},
      {"reopen by a host whose guest came but never spoke: the guest's seat stays the guest's",
       {
           Says(5, Reopen(Key(0), RecordText(0, kOpening, {0, {"h0"}}), true),
                {{5, Seated(0, 0, 1, false, RecordText(0, kOpening, {1, {}}))}}),
           Refused(6, Join(), reason::kRoomFull),
           Says(7, Rejoin(1, 0, 0, 0), {{7, Seated(1, 0, 0, true, RecordText(0, kOpening, {0, {"h0"}}))}, {5, Peer(true)}}),
       }},
      {"reopen of a room the relay holds, in the same round: it takes only what it lacks, and passes the news on",
       Then(Opened(),
            {
                Ends(1, {{2, Peer(false)}}),
                Says(3, Reopen(Key(0), RecordText(0, kOpening, {0, {"h0", "h1", "h2", "h3"}}, {})),
                     {{2, Heard(2, "h2")},
                      {2, Heard(3, "h3")},
                      {3, Seated(0, 0, 4, true, RecordText(0, kOpening, {4, {}}, {0, {"g0"}}))},
                      {2, Peer(true)}}),
                Ends(2, {{3, Peer(false)}}),
                Says(4, Rejoin(1, 0, 0, 0),
                     {{4, Seated(1, 0, 1, true, RecordText(0, kOpening, {0, {"h0", "h1", "h2", "h3"}}, {0, {"g0"}}))},
                      {3, Peer(true)}}),
            })},
      {"reopen with a newer round: it replaces the relay's, which the other seat hears as a restart",
       Then(Opened(),
            {
                Ends(1, {{2, Peer(false)}}),
                Says(3, Reopen(Key(0), RecordText(1, "seed 2", {0, {"n0"}})),
                     {{2, Restarted(1, "seed 2")},
                      {2, Heard(0, "n0", 1)},
                      {3, Seated(0, 1, 1, true, RecordText(1, "seed 2", {1, {}}))},
                      {2, Peer(true)}}),
            })},
      {"reopen with an older round: the relay keeps its own and gives the whole of it",
       Then(Opened(),
            {
                Says(1, Restart("seed 3"), {{2, Restarted(1, "seed 3")}}),
                Ends(2, {{1, Peer(false)}}),
                Says(3, Reopen(Key(1), kWhole), {{3, Seated(1, 1, 0, true, RecordText(1, "seed 3"))}, {1, Peer(true)}}),
            })},
      {"a guest who never came: the room expires 10 minutes after the host went, and not before",
       {
           Says(1, Host(kOpening), {{1, Seated(0, 0, 0, false, RecordText(0, kOpening))}}),
           Waits(30min, 1),  // the host is there: kept
           Ends(1),
           Waits(30min + 9min + 59s, 1),
           Waits(40min, 0),
           Refused(2, Join(), reason::kUnknownRoom),
       }},
      {"a room expires 10 minutes after its last seat went; a seat back in time keeps it",
       Then(Opened(),
            {
                Ends(1, {{2, Peer(false)}}),
                Waits(9min, 1),  // one seat is still there
                Ends(2),
                Waits(18min, 1),
                Says(3, Rejoin(1, 0, 1, 2), {{3, Seated(1, 0, 1, false, RecordText(0, kOpening, {2, {}}, {1, {}}))}}),
                Ends(3),
                Waits(27min, 1),
                Waits(28min, 0),
            })},
      {"refusals before a seat: malformed, version, unknown-room, wrong-game, room-full, not-allowed, not-now",
       Then(Opened(),
            {
                Refused(3, "hello", reason::kMalformed),
                Refused(4,
                        "seated code=ABC234 room=00000000000000a1 seat=0 "
                        "secret=00000000000000a10000000000000000 round=0 mine=0 peer=0",
                        reason::kMalformed),
                Refused(5, "join version=2 game=brindlemark edition=1 code=ABC234", reason::kVersion),
                Refused(6, "join version=3 colour=blue", reason::kVersion),
                Refused(7, Join(kOtherCode), reason::kUnknownRoom),
                Refused(8, Join(kCode, {"pellicor", 1}), reason::kWrongGame),
                Refused(9, Join(kCode, {"brindlemark", 2}), reason::kWrongGame),
                Refused(10, Join(), reason::kRoomFull),
                Refused(11, Encode(online::RejoinMessage(kGame, Key(1, kCode, kOtherRoom), 0, 0, 0)),
                        reason::kNotAllowed),
                Refused(12, Kept("x"), reason::kNotNow),
            })},
      {"refusals of a seated connection close it, and the other seat hears it go: not-now, malformed, too-large",
       Then(Opened(),
            {
                Refused(2, Join(), reason::kNotNow, {{1, Peer(false)}}),
                Says(3, Rejoin(1, 0, 1, 2),
                     {{3, Seated(1, 0, 1, true, RecordText(0, kOpening, {2, {}}, {1, {}}))}, {1, Peer(true)}}),
                Refused(3, "send keep=1\n\x01", reason::kMalformed, {{1, Peer(false)}}),
                Refused(1, "send keep=1\n" + std::string(online::kMaxMessageBytes, 'x'), reason::kTooLarge),
                Says(1, Kept("after"), {}),
                Says(4, Rejoin(0, 0, 2, 1), {{4, Seated(0, 0, 2, false, RecordText(0, kOpening, {2, {}}, {1, {}}))}}),
                Says(5, Rejoin(1, 0, 1, 2),
                     {{5, Seated(1, 0, 1, true, RecordText(0, kOpening, {2, {}}, {1, {}}))}, {4, Peer(true)}}),
                ServerRefuses(5, reason::kMalformed, {{4, Peer(false)}}),
                {Step::Kind::Refused, 5, std::string(reason::kTooLarge), {}, {}, {}},  // already refused
            })},
      {"record-full: a kept message, a restart or a reopen that would take the record past 1 MiB",
       {
           Says(1, Host(kOpening), {{1, Seated(0, 0, 0, false, RecordText(0, kOpening))}}),
           Says(1, Kept(big), {}),
           Says(1, Kept("1234"), {}),  // exactly full
           Refused(1, Kept(""), reason::kRecordFull),
           Says(2, Rejoin(0, 0, 2, 0), {{2, Seated(0, 0, 2, false, RecordText(0, kOpening, {2, {}}))}}),
           Refused(2, Restart(std::string(online::kMaxRecordBytes - online::kEntryBytes + 1, 'o')),
                   reason::kRecordFull),
           Says(3, Reopen(Key(0, kOtherCode, kOtherRoom), RecordText(0, full_opening)),
                {{3, Seated(Key(0, kOtherCode, kOtherRoom), 0, 0, false, RecordText(0, full_opening))}}),
           Refused(4, Reopen(Key(1, "GHJ789", "00000000000000c3"), RecordText(0, full_opening, {}, {0, {"a"}})),
                   reason::kRecordFull),
       }},
      {"busy: no room beyond the most, hosted or reopened; one that ends makes room",
       {
           Says(1, Host("a"), {{1, Seated(0, 0, 0, false, RecordText(0, "a"))}}),
           Refused(2, Host("b"), reason::kBusy),
           Refused(3, Reopen(Key(0, kOtherCode, kOtherRoom), RecordText(0, "b")), reason::kBusy),
           Says(1, Leave(), {}, {1}),
           Says(4, Reopen(Key(0, kOtherCode, kOtherRoom), RecordText(0, "b")),
                {{4, Seated(Key(0, kOtherCode, kOtherRoom), 0, 0, false, RecordText(0, "b"))}}),
       },
       1},
      {"room-taken: a reopen of a held code for another room, or of a held room under another code",
       Then(Opened(),
            {
                Refused(3, Reopen(Key(0, kCode, kOtherRoom), RecordText(0, kOpening)), reason::kRoomTaken),
                Refused(4, Reopen(Key(0, kOtherCode, kRoom), RecordText(0, kOpening)), reason::kRoomTaken),
            })},
      {"a reopen is refused for a wrong secret, a record that is not whole, and another game",
       Then(Opened(),
            {
                Refused(3, Reopen({std::string(kCode), std::string(kRoom), 1, FakeSecret(kRoom, 0)}, kWhole),
                        reason::kNotAllowed),
                Refused(4, Reopen(Key(1), RecordText(0, kOpening, {1, {"h1"}})), reason::kMalformed),
                Refused(5, Reopen(Key(1), RecordText(0, std::nullopt)), reason::kMalformed),
                Refused(6, Reopen(Key(1), "round 0\nopening 9\nshort\n"), reason::kMalformed),
                Refused(7, Encode(online::ReopenMessage({"pellicor", 1}, Key(1), kWhole)), reason::kWrongGame),
            })},
      {"a code that is taken is drawn again; when every draw is taken, the relay is busy",
       {
           Says(1, Host("a"), {{1, Seated(0, 0, 0, false, RecordText(0, "a"))}}),
           Says(2, Host("b"), {{2, Seated(Key(0, kOtherCode, kSecondRoom), 0, 0, false, RecordText(0, "b"))}}),
           Refused(3, Host("c"), reason::kBusy),
       },
       4,
       {std::string(kCode), std::string(kCode), std::string(kOtherCode)}},
  };
}

// The sources of a case: its codes in turn (the last again once they run out), room ids a1, a2, ...
RoomSources FixedSources(std::vector<std::string> codes) {
  // The queue and the counter are shared, so copies of these functions go on from the same place
  // instead of each starting over. The pointer also lets a lambda that is not mutable change what
  // it points to.
  auto queue = std::make_shared<std::deque<std::string>>(codes.begin(), codes.end());
  // Raised before it is used, so the first identity ends in 1 and the digit 0 is never given. One
  // hexadecimal digit is enough for fifteen identities in a case.
  auto ids = std::make_shared<int>(0);
  // Gives the codes in turn but never removes the last, so the source cannot run dry. With ABC234,
  // ABC234, DEF567 the first host gets ABC234, the second draws it again and then gets DEF567, and
  // the third draws nothing but DEF567, which is taken, until the relay gives up as busy.
  return {[queue] {
            std::string code = queue->front();
            if (queue->size() > 1) queue->pop_front();
            return code;
          },
          [ids] {
            // Static because the lambda captures only the counter; the array is then there for
            // every call.
            static constexpr char kDigits[] = "0123456789abcdef";
            return std::string("00000000000000a") + kDigits[++*ids];
          },
          FakeSecret};
}

// Plays each case's steps in order on one relay, feeding it through the four calls a server makes
// and comparing the actions each call returns. Steps depend on those before them, so after a first
// failure later ones in the same case may fail only as a consequence; the trace names the case and
// the step to start from.
TEST(Rooms, EachSequenceSendsExactlyWhatTheProtocolSays) {
  for (const Case& c : Sequences()) {
    SCOPED_TRACE(c.name);
    // Made inside the loop, so no room, used code or ended connection of one case reaches the
    // next.
    Rooms rooms(FixedSources(c.codes), c.most_rooms);
    // The clock is the test's own and moves only in Waits steps, so ten minutes pass at once and
    // the limits can be checked to the second.
    const Time start{};
    Time now = start;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      // Steps are counted from 1 here, and the text is cut because some messages are as large as a
      // whole record.
      SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + step.text.substr(0, 60));
      // New for each step, so that what one call sent cannot be taken for the answer to the next.
      Actions actions;
      switch (step.kind) {
        case Step::Kind::Says: actions = rooms.Receive(step.from, step.text, now); break;
        case Step::Kind::Ends: actions = rooms.Closed(step.from, now); break;
        case Step::Kind::Refused: actions = rooms.Refuse(step.from, step.text, now); break;
        case Step::Kind::Waits:
          // `now` stays moved for the steps that follow, so a seat that ends after Waits(30min, 1)
          // is gone from minute 30 and its room expires at 40. It must be set before Expire, which
          // judges the rooms by it.
          now = start + step.at;
          actions = rooms.Expire(now);
          break;
      }
      EXPECT_EQ(actions.sends, step.sends);
      EXPECT_EQ(actions.closes, step.closes);
      if (step.rooms) {
        EXPECT_EQ(rooms.room_count(), *step.rooms);
      }
      // The log never shows a seat's secret.
      for (const std::string& event : actions.events)
        for (const std::string_view room : {kRoom, kOtherRoom})
          for (std::uint32_t seat = 0; seat < 2; ++seat)
            EXPECT_EQ(event.find(FakeSecret(room, seat)), std::string::npos) << event;
    }
  }
}

}  // namespace
}  // namespace gamehost
