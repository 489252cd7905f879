// A relay's address as a player types it: what is read from it, how it is shown again, the site's pages beside
// it, and each kind of address refused with the url (safely shown) and its fault.
#include <gtest/gtest.h>

#include <string>

#include "platform/relay_link.h"

namespace platform {
namespace {

TEST(RelayAddress, ReadsTheSchemeHostPortAndPathAndShowsThemAgain) {
  const struct {
    std::string url;
    RelayAddress address;
    std::string text;  // as RelayAddress::text() shows it
  } cases[] = {
      {"ws://127.0.0.1:8000/relay", {false, "127.0.0.1", 8000, "/relay"}, "ws://127.0.0.1:8000/relay"},
      {"ws://127.0.0.1:8000", {false, "127.0.0.1", 8000, "/relay"}, "ws://127.0.0.1:8000/relay"},
      {"ws://example.org", {false, "example.org", 80, "/relay"}, "ws://example.org/relay"},
      {"wss://example.org", {true, "example.org", 443, "/relay"}, "wss://example.org/relay"},
      {"wss://example.org:443/relay", {true, "example.org", 443, "/relay"}, "wss://example.org/relay"},
      {"ws://example.org:443/", {false, "example.org", 443, "/"}, "ws://example.org:443/"},
      {"WSS://Games.Example.ORG/Play/Relay",
       {true, "games.example.org", 443, "/Play/Relay"},
       "wss://games.example.org/Play/Relay"},
      {"wS://localhost:1", {false, "localhost", 1, "/relay"}, "ws://localhost:1/relay"},
      {"ws://localhost:65535/r?room=AB&x=1",
       {false, "localhost", 65535, "/r?room=AB&x=1"},
       "ws://localhost:65535/r?room=AB&x=1"},
      {"ws://localhost?x=1", {false, "localhost", 80, "/relay?x=1"}, "ws://localhost/relay?x=1"},
      {"ws://[::1]:8000", {false, "::1", 8000, "/relay"}, "ws://[::1]:8000/relay"},
      {"wss://[2001:DB8::7]/relay", {true, "2001:db8::7", 443, "/relay"}, "wss://[2001:db8::7]/relay"},
      {"ws://[::ffff:127.0.0.1]:80", {false, "::ffff:127.0.0.1", 80, "/relay"}, "ws://[::ffff:127.0.0.1]/relay"},
      {"ws://relay-1.a2.example:08000",
       {false, "relay-1.a2.example", 8000, "/relay"},
       "ws://relay-1.a2.example:8000/relay"},
  };
  for (const auto& c : cases) {
    std::string why = "untouched";
    const auto address = parse_relay_address(c.url, &why);
    ASSERT_TRUE(address) << c.url << ": " << why;
    EXPECT_EQ(*address, c.address) << c.url;
    EXPECT_EQ(address->text(), c.text) << c.url;
    EXPECT_EQ(why, "untouched") << c.url;
    EXPECT_EQ(parse_relay_address(address->text(), nullptr), address) << c.url << ": its text reads back as itself";
  }
}

TEST(RelayAddress, RefusesWhatIsNoRelaysAddressNamingTheUrlAndTheFault) {
  const struct {
    std::string url, why;
  } cases[] = {
      {"", "no relay address given (ws://HOST:PORT/relay)"},
      {"127.0.0.1:8000", "127.0.0.1:8000: a relay's address starts with ws:// or wss://"},
      {"ftp://host", "ftp://host: a relay's address starts with ws:// or wss://"},
      {"http://host:8000/relay", "http://host:8000/relay: a web page's address; a relay's starts with ws:// or wss://"},
      {"HTTPS://host", "HTTPS://host: a web page's address; a relay's starts with ws:// or wss://"},
      {"ws://", "ws://: no host"},
      {"ws:///relay", "ws:///relay: no host"},
      {"ws://:8000/relay", "ws://:8000/relay: no host"},
      {"ws://[]:8000", "ws://[]:8000: no IPv6 address between '[' and ']'"},
      {"ws://a@b", "ws://...@b: a relay's address takes no user name or password ('@')"},
      {"wss://player:hunter2@relay.example/relay",
       "wss://...@relay.example/relay: a relay's address takes no user name or password ('@')"},
      {"ws://host/relay#top", "ws://host/relay#top: a relay's address has no fragment ('#')"},
      {"ws://host /relay", "ws://host /relay: a relay's address holds no spaces or control characters"},
      {"ws://host/re\nlay", "ws://host/re\\nlay: a relay's address holds no spaces or control characters"},
      {"ws://ho\x1b[2Jst", "ws://ho\\e[2Jst: a relay's address holds no spaces or control characters"},
      {"ws://h\x7fst", "ws://h\\x7fst: a relay's address holds no spaces or control characters"},
      {"ws://caf\xc3\xa9.example",
       "ws://caf\xc3\xa9.example: a relay's address is written in ASCII (other characters %-encoded)"},
      {"ws://host:0", "ws://host:0: the port must be a number from 1 to 65535"},
      {"ws://host:65536", "ws://host:65536: the port must be a number from 1 to 65535"},
      {"ws://host:99999999999999999999", "ws://host:99999999999999999999: the port must be a number from 1 to 65535"},
      {"ws://host:", "ws://host:: the port must be a number from 1 to 65535"},
      {"ws://host:http", "ws://host:http: the port must be a number from 1 to 65535"},
      {"ws://host:+80", "ws://host:+80: the port must be a number from 1 to 65535"},
      {"ws://host:80:81", "ws://host:80:81: the port must be a number from 1 to 65535"},
      {"ws://[::1]8000", "ws://[::1]8000: something after the IPv6 address's ']' that is no port"},
      {"ws://[::1:8000", "ws://[::1:8000: an IPv6 address without its closing ']'"},
      {"ws://[127.0.0.1]", "ws://[127.0.0.1]: no IPv6 address between '[' and ']'"},
      {"ws://[fe80::1%25eth0]", "ws://[fe80::1%25eth0]: no IPv6 address between '[' and ']'"},
      {"ws://::1:8000", "ws://::1:8000: no host"},
      {"ws://256.1.1.1", "ws://256.1.1.1: no IPv4 address (four numbers of 0 to 255)"},
      {"ws://1.2.3", "ws://1.2.3: no IPv4 address (four numbers of 0 to 255)"},
      {"ws://host..example", "ws://host..example: an empty part in the host name"},
      {"ws://host.example.", "ws://host.example.: an empty part in the host name"},
      {"ws://-host.example", "ws://-host.example: a part of the host name starts or ends with '-'"},
      {"ws://under_score.example", "ws://under_score.example: a host name of letters, digits, '-' and '.' only"},
      {"ws://back\\slash", "ws://back\\\\slash: a host name of letters, digits, '-' and '.' only"},
      {"ws://" + std::string(64, 'a'),
       "ws://" + std::string(64, 'a') + ": a part of the host name longer than 63 characters"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(parse_relay_address(c.url, &why)) << c.url;
    EXPECT_EQ(why, c.why) << c.url;
  }
}

TEST(RelayAddress, AFaultsLineShowsALongUrlCutShort) {
  std::string why;
  EXPECT_FALSE(parse_relay_address("ws://host:1/" + std::string(500, 'x') + " ", &why));
  EXPECT_LT(why.size(), 200u) << why;
  EXPECT_NE(why.find("...: a relay's address holds no spaces"), std::string::npos) << why;
}

TEST(RelayAddress, TheSitesPageBesideTheRelayTakesTheWebsSchemeHostAndPort) {
  const struct {
    std::string relay, page, link;
  } cases[] = {
      {"ws://127.0.0.1:8000/relay", "brindlemark.html?join=ABC234",
       "http://127.0.0.1:8000/brindlemark.html?join=ABC234"},
      {"wss://games.example/relay", "pellicor.html", "https://games.example/pellicor.html"},
      {"wss://games.example:8443/deep/relay?x=1", "pellicor.html", "https://games.example:8443/pellicor.html"},
      {"ws://games.example:80/relay", "/index.html", "http://games.example/index.html"},
      {"ws://[::1]:8000/relay", "brindlemark.html", "http://[::1]:8000/brindlemark.html"},
      {"wss://[::1]/relay", "", "https://[::1]/"},
  };
  for (const auto& c : cases) {
    const auto relay = parse_relay_address(c.relay, nullptr);
    ASSERT_TRUE(relay) << c.relay;
    EXPECT_EQ(site_page(*relay, c.page), c.link) << c.relay;
  }
}

}  // namespace
}  // namespace platform
