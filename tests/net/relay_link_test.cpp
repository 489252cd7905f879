// The desktop's relay link against a WebSocket server of the test's own on 127.0.0.1: messages both ways in
// order (those sent while connecting too, and one of a mebibyte), every way a connection ends and the words the
// player is given for it, and wss:// refusing a certificate this machine does not trust or that names another
// host. Every wait is a poll loop with a deadline of a few seconds.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/relay_link_desktop.h"
#include "tests/net/scoped_variable.h"
#include "tests/net/test_certificate.h"
#include "tests/net/test_relay.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using net_test::Manner;
using net_test::TestRelay;

// An upper bound and no fixed delay: a wait ends as soon as its condition holds. It has to stay
// well above the one-second times given to the link further down.
constexpr auto kPatience = 5s;

// Turns a URL into a link that has only begun to connect. An address that does not parse fails the
// test with the parser's reason and gives null.
std::unique_ptr<RelayLink> connect(const std::string& url, const LinkTimes& times = {}) {
  std::string why;
  const auto address = parse_relay_address(url, &why);
  EXPECT_TRUE(address) << why;
  return address ? connect_relay(*address, times) : nullptr;
}

// Polls the link until `done`, or until `patience` has passed: false then.
template <class Done>
bool poll_until(RelayLink& link, Done done, std::chrono::steady_clock::duration patience = kPatience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  // The condition is looked at before the first poll and again after each one, ahead of the
  // deadline, so what the last poll brought still counts.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    link.poll();
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

bool poll_until_closed(RelayLink& link) {
  return poll_until(link, [&] { return link.state() == LinkState::Closed; });
}

// Takes `count` messages as they arrive; fewer when they do not come in time.
std::vector<std::string> take(RelayLink& link, std::size_t count) {
  // Each round drains all that has arrived, so the result can hold more than `count`. The outcome
  // of the wait is not looked at: callers compare the whole list, and a missing or surplus message
  // makes that comparison fail.
  std::vector<std::string> got;
  poll_until(link, [&] {
    while (auto text = link.receive()) got.push_back(std::move(*text));
    return got.size() >= count;
  });
  return got;
}

TEST(RelayLink, CarriesMessagesBothWaysInOrderThoseSentWhileConnectingFirst) {
  TestRelay relay(Manner::Echo);
  const auto link = connect(relay.url());
  ASSERT_TRUE(link);
  // Nothing has polled the link yet, so the three messages below are handed over before the
  // handshake can be seen as done, and must still go out first.
  EXPECT_EQ(link->state(), LinkState::Connecting);
  std::vector<std::string> sent;
  for (int i = 0; i < 3; ++i) sent.push_back("host version=1 game=pellicor early=" + std::to_string(i));
  for (const auto& text : sent) link->send(text);
  ASSERT_TRUE(poll_until(*link, [&] { return link->state() == LinkState::Open; })) << link->why_closed();
  for (int i = 0; i < 300; ++i) {
    // The number makes each message unique and the dots vary its length by 0 to 6, so a swapped,
    // lost or joined message cannot pass unnoticed: message 10 is "move 10" and three dots.
    sent.push_back("send keep=1\nmove " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 7), '.'));
    link->send(sent.back());
  }
  sent.push_back("");  // an empty message is a message too
  link->send("");
  // Compares order, content and count at once: 3 early messages, 300 numbered ones and the empty
  // one make 304. The next check asks the same of what the relay received.
  EXPECT_EQ(take(*link, sent.size()), sent);
  EXPECT_EQ(relay.seen().messages, sent);
  EXPECT_FALSE(link->receive());
  EXPECT_EQ(link->state(), LinkState::Open);
  EXPECT_EQ(link->why_closed(), "");
}

TEST(RelayLink, TheHandshakeNamesTheHostPortAndPathOfTheAddress) {
  TestRelay relay(Manner::Echo);
  const std::string port = std::to_string(relay.port());
  for (const std::string& url : {"ws://127.0.0.1:" + port + "/relay", "ws://localhost:" + port + "/r/2?room=AB"}) {
    const auto link = connect(url);
    EXPECT_TRUE(poll_until(*link, [&] { return link->state() == LinkState::Open; })) << link->why_closed();
  }
  // The host must arrive as it was written, "localhost" and not the address it resolves to, and
  // the query must stay part of the path.
  EXPECT_EQ(relay.seen().handshakes,
            (std::vector<std::string>{"127.0.0.1:" + port + " /relay", "localhost:" + port + " /r/2?room=AB"}));
}

TEST(RelayLink, AMessageOfAMebibyteGoesAndComesBackWhole) {
  TestRelay relay(Manner::Echo);
  const auto link = connect(relay.url());
  std::string record(std::size_t{1} << 20, ' ');
  // 7919 leaves 15 when divided by 26, which shares no factor with 26, so the text runs through
  // all the letters (a, p, e and so on) before repeating. A piece lost or moved would break the
  // pattern, unless the shift is a multiple of 26.
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<char>('a' + (i * 7919) % 26);
  link->send(record);
  // Shows that the large message ends where it should and that a short one neither overtakes it
  // nor is joined to it.
  link->send("after");
  EXPECT_EQ(take(*link, 2), (std::vector<std::string>{record, "after"}));
}

TEST(RelayLink, TheRelaysGoodbyeClosesTheLinkWithItsReasonAndKeepsWhatCameBefore) {
  TestRelay relay(Manner::SayBye);
  const auto link = connect(relay.url());
  // Nothing is received while waiting, so both messages are still unread when the link closes.
  // They must remain available afterwards, unlike when the game closes the link itself.
  ASSERT_TRUE(poll_until_closed(*link));
  EXPECT_EQ(link->why_closed(), "the relay at " + relay.url() + " closed the connection: going down");
  EXPECT_EQ(link->receive(), "first");
  EXPECT_EQ(link->receive(), "last");
  EXPECT_FALSE(link->receive());
  link->send("too late");  // does nothing once closed
  link->poll();
  EXPECT_EQ(link->state(), LinkState::Closed);
}

TEST(RelayLink, APortNobodyListensOnGivesTheSystemsReason) {
  const net_test::ClosedPort closed;
  const std::string url = "ws://127.0.0.1:" + std::to_string(closed.port()) + "/relay";
  const auto link = connect(url);
  // A refused connection is not reported by the call that starts it; the link begins as Connecting
  // and reaches Closed only in the polling below.
  EXPECT_EQ(link->state(), LinkState::Connecting);
  link->send("queued for nobody");
  ASSERT_TRUE(poll_until_closed(*link));
  EXPECT_EQ(link->why_closed(), "cannot reach " + url + ": Connection refused");
  EXPECT_FALSE(link->receive());
}

TEST(RelayLink, ClosingSaysGoodbyeToTheRelayAndNothingMoreArrives) {
  TestRelay relay(Manner::Echo);
  const auto link = connect(relay.url());
  link->send("one");
  ASSERT_EQ(take(*link, 1), std::vector<std::string>{"one"});
  // The relay would echo this one too, but the link is closed before the echo is taken, and
  // receive must then give nothing.
  link->send("two");
  link->close();
  // The state changes at once, before the relay has seen the goodbye. That is why the wait below
  // asks the relay for its close code and not the link for its state, and why it goes on polling a
  // closed link.
  EXPECT_EQ(link->state(), LinkState::Closed);
  EXPECT_EQ(link->why_closed(), "this game closed its connection to the relay at " + relay.url());
  EXPECT_TRUE(poll_until(*link, [&] { return relay.seen().close_code.has_value(); }));
  EXPECT_EQ(relay.seen().close_code, 1000);  // normal
  EXPECT_FALSE(link->receive());
  EXPECT_EQ(link->state(), LinkState::Closed);
}

// The game's last words before it closes the link (a "leave", say) reach the relay, whole and before the goodbye,
// even while a large message is still on its way.
TEST(RelayLink, WhatTheGameSentBeforeClosingGoesWholeBeforeTheGoodbye) {
  TestRelay relay(Manner::Echo);
  const auto link = connect(relay.url());
  ASSERT_TRUE(poll_until(*link, [&] { return link->state() == LinkState::Open; })) << link->why_closed();
  // 3 MiB, or 3145728 bytes. Here the letters advance by 5 each time (31 less 26), giving a, f, k
  // and so on through the whole alphabet.
  std::string record(std::size_t{3} << 20, ' ');
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<char>('a' + (i * 31) % 26);
  link->send(record);
  link->send("leave");
  link->close();
  link->send("after closing");  // does nothing
  EXPECT_TRUE(poll_until(*link, [&] { return relay.seen().close_code.has_value(); }));
  // One copy serves the checks that follow. Exactly two messages are expected, which also proves
  // that "after closing" was dropped, and the count is asserted before the list is indexed.
  const auto seen = relay.seen();
  ASSERT_EQ(seen.messages.size(), 2u);
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts of 3 MiB on a mismatch.
  EXPECT_TRUE(seen.messages[0] == record) << "the large message came damaged";
  EXPECT_EQ(seen.messages[1], "leave");
  EXPECT_EQ(seen.close_code, 1000);
  EXPECT_FALSE(link->receive()) << "nothing arrives once closed";
}

TEST(RelayLink, AServerThatIsNoRelayOrSaysWhatNoRelaySaysIsNamed) {
  // The link can be turned away during the handshake, by the wrong kind of message or by one that
  // is too large. Each has its own words, compared in full after the relay's URL.
  const struct {
    Manner manner;
    std::string why;  // after "the relay at URL"
  } cases[] = {
      {Manner::Refuse404, " is no WebSocket relay (HTTP 404)"},
      {Manner::Binary, " sent a binary message"},
      {Manner::Flood, " sent a message larger than 2 MiB"},
  };
  for (const auto& c : cases) {
    TestRelay relay(c.manner);
    const auto link = connect(relay.url());
    link->send("hello");
    ASSERT_TRUE(poll_until_closed(*link)) << c.why;
    EXPECT_EQ(link->why_closed(), "the relay at " + relay.url() + c.why);
    EXPECT_FALSE(link->receive()) << c.why;
  }
}

// The usual times are 10 and 20 seconds; a second each here, to see the link give up.
TEST(RelayLink, ARelayThatStopsAnsweringIsNoticed) {
  // Both times are one second, so the same words, with "second" in the singular, are expected for
  // either manner, and the link gives up well within kPatience.
  const LinkTimes brief{1s, 1s};
  const Manner manners[] = {Manner::Mute, Manner::Silent};
  for (const Manner manner : manners) {
    TestRelay relay(manner);
    const auto link = connect(relay.url(), brief);
    ASSERT_TRUE(poll_until_closed(*link));
    EXPECT_EQ(link->why_closed(), "no answer from the relay at " + relay.url() + " for 1 second");
  }
}

// Gives each test a scratch folder for a certificate file. Trust is off until a test calls
// trust(), which the tests do before they connect.
class SecureLink : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("relay_link_test-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Makes this machine trust `identity`'s certificate alone, as set_default_verify_paths reads SSL_CERT_FILE.
  void trust(const net_test::TlsIdentity& identity) {
    const auto file = folder_ / "trusted.pem";
    std::ofstream(file) << identity.certificate_pem;
    trusted_file_.emplace("SSL_CERT_FILE", file.string());
    // The folder variable is set as well, or the system's own certificate folder would still
    // count. OpenSSL looks up certificates in a folder by hashed file names, so trusted.pem is not
    // found a second time through it.
    trusted_folder_.emplace("SSL_CERT_DIR", folder_.string());
  }

  std::filesystem::path folder_;
  // Optional because only a test that calls trust() sets them; in the others the variables stay as
  // they were.
  std::optional<net_test::ScopedVariable> trusted_file_, trusted_folder_;
};

TEST_F(SecureLink, ACertificateThisMachineDoesNotTrustIsRefused) {
  // The certificate names both hosts correctly, so the lack of trust is the only reason left to
  // refuse it.
  TestRelay relay(Manner::Echo, net_test::self_signed_identity({"localhost", "127.0.0.1"}));
  const auto link = connect(relay.url());
  link->send("secret");
  ASSERT_TRUE(poll_until_closed(*link));
  EXPECT_EQ(link->why_closed(), "the relay at " + relay.url() +
                                    " showed a certificate that this machine does not trust (self-signed "
                                    "certificate), so the game did not connect");
  // The text was queued before the handshake, so this shows that it was held back until the
  // certificate had been checked.
  EXPECT_TRUE(relay.seen().messages.empty());
}

TEST_F(SecureLink, ATrustedCertificateCarriesMessagesToTheAddressOrTheNameItNames) {
  const auto identity = net_test::self_signed_identity({"localhost", "127.0.0.1"});
  trust(identity);
  TestRelay relay(Manner::Echo, identity);
  // The same relay is reached once by address and once by name, as the certificate lists both and
  // each has to match its own entry.
  for (const std::string host : {"127.0.0.1", "localhost"}) {
    const auto link = connect(relay.url(host));
    link->send("hello over TLS from " + host);
    EXPECT_EQ(take(*link, 1), std::vector<std::string>{"hello over TLS from " + host}) << link->why_closed();
    EXPECT_EQ(link->state(), LinkState::Open);
  }
  // The name is asked for (SNI), an address never is.
  EXPECT_EQ(relay.seen().server_names, (std::vector<std::string>{"", "localhost"}));
}

TEST_F(SecureLink, ACertificateForAnotherNameIsRefusedEvenWhenTrusted) {
  // Trusted but issued for relay.example, so only the comparison of names can refuse it, for the
  // address as well as for "localhost".
  const auto identity = net_test::self_signed_identity({"relay.example"});
  trust(identity);
  TestRelay relay(Manner::Echo, identity);
  for (const std::string host : {"127.0.0.1", "localhost"}) {
    const auto link = connect(relay.url(host));
    link->send("secret");
    ASSERT_TRUE(poll_until_closed(*link)) << host;
    EXPECT_EQ(link->why_closed(), "the relay at " + relay.url(host) +
                                      " showed a certificate for another name, so the game did not connect");
  }
  EXPECT_TRUE(relay.seen().messages.empty());
}

TEST_F(SecureLink, ARelayWithoutTlsIsNoSecureOne) {
  TestRelay relay(Manner::Echo);
  const std::string url = "wss://127.0.0.1:" + std::to_string(relay.port()) + "/relay";
  const auto link = connect(url);
  ASSERT_TRUE(poll_until_closed(*link));
  // Only the beginning is fixed; the reason after the colon is left open and printed if the check
  // fails.
  EXPECT_EQ(link->why_closed().rfind("cannot talk securely with the relay at " + url + ": ", 0), 0u)
      << link->why_closed();
}

}  // namespace
}  // namespace platform
