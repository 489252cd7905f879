// Reading a relay's address as a player types it (ws:// or wss://, a host, a port, a path), and the addresses
// made from one: its own text and the pages of the site beside it. Pure: no lookup, no network.
#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/failure.h"
#include "platform/relay_link.h"

namespace platform {

namespace {

constexpr std::string_view kDefaultPath = "/relay";
constexpr std::size_t kMaxHostName = 253;
constexpr std::size_t kMaxLabel = 63;

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::uint16_t default_port(bool secure) { return secure ? 443 : 80; }

// The url as a reason shows it: escaped and cut short, and with whatever stands before an '@' of its host part
// hidden, since that is where a password would be written.
std::string shown_url(std::string_view url) {
  const std::size_t scheme_end = url.find("://");
  const std::size_t host_start = scheme_end == std::string_view::npos ? 0 : scheme_end + 3;
  const std::size_t host_end = std::min(url.find_first_of("/?#", host_start), url.size());
  const std::size_t at = url.substr(0, host_end).rfind('@');
  if (at == std::string_view::npos || at < host_start) return shown(url);
  return shown(std::string(url.substr(0, host_start)) + "..." + std::string(url.substr(at)));
}

bool is_ipv4(const std::string& host) {
  in_addr address{};
  return inet_pton(AF_INET, host.c_str(), &address) == 1;
}

bool is_ipv6(const std::string& host) {
  in6_addr address{};
  return inet_pton(AF_INET6, host.c_str(), &address) == 1;
}

// Why `host` (no brackets) is no host name or IPv4 address; nothing when it is one.
std::optional<std::string> host_name_fault(std::string_view host) {
  if (host.empty()) return "no host";
  if (host.size() > kMaxHostName) return "a host name of more than 253 characters";
  std::string_view last;
  for (std::size_t start = 0; start <= host.size();) {
    const std::size_t end = std::min(host.find('.', start), host.size());
    const std::string_view label = host.substr(start, end - start);
    if (label.empty()) return "an empty part in the host name";
    if (label.size() > kMaxLabel) return "a part of the host name longer than 63 characters";
    for (char c : label)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
        return "a host name of letters, digits, '-' and '.' only";
    if (label.front() == '-' || label.back() == '-') return "a part of the host name starts or ends with '-'";
    last = label;
    start = end + 1;
  }
  // As browsers read it: a host whose last part is a number is an IPv4 address, and must be a whole one.
  const bool numeric = std::all_of(last.begin(), last.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (numeric && !is_ipv4(std::string(host))) return "no IPv4 address (four numbers of 0 to 255)";
  return std::nullopt;
}

// Splits "HOST", "HOST:PORT", "[IPV6]" or "[IPV6]:PORT" into its host and its port (with its ':', if any);
// the fault when it is none of them.
std::optional<std::string> split_authority(std::string_view authority, std::string_view& host, std::string_view& port) {
  if (authority.find('@') != std::string_view::npos) return "a relay's address takes no user name or password ('@')";
  std::size_t host_end = 0;
  if (authority.starts_with('[')) {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return "an IPv6 address without its closing ']'";
    host = authority.substr(1, close - 1);
    if (!is_ipv6(std::string(host))) return "no IPv6 address between '[' and ']'";
    host_end = close + 1;
  } else {
    host_end = std::min(authority.find(':'), authority.size());
    host = authority.substr(0, host_end);
    if (auto fault = host_name_fault(host)) return fault;
  }
  port = authority.substr(host_end);
  if (!port.empty() && !port.starts_with(':')) return "something after the IPv6 address's ']' that is no port";
  return std::nullopt;
}

// Reads the host and port of `authority` into `address`; the fault when it cannot.
std::optional<std::string> read_authority(std::string_view authority, RelayAddress& address) {
  std::string_view host;
  std::string_view port;
  if (auto fault = split_authority(authority, host, port)) return fault;
  address.host = lower(host);
  if (port.empty()) return std::nullopt;
  port.remove_prefix(1);
  unsigned value = 0;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  if (port.empty() || error != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535)
    return "the port must be a number from 1 to 65535";
  address.port = static_cast<std::uint16_t>(value);
  return std::nullopt;
}

// The scheme's fault, or nothing with `secure` set.
std::optional<std::string> read_scheme(std::string_view scheme, bool& secure) {
  const std::string name = lower(scheme);
  if (name == "ws" || name == "wss") {
    secure = name == "wss";
    return std::nullopt;
  }
  if (name == "http" || name == "https") return "a web page's address; a relay's starts with ws:// or wss://";
  return "a relay's address starts with ws:// or wss://";
}

}  // namespace

std::string RelayAddress::text() const {
  const std::string shown_host = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  const std::string shown_port = port == default_port(secure) ? "" : ":" + std::to_string(port);
  return (secure ? "wss://" : "ws://") + shown_host + shown_port + path;
}

std::optional<RelayAddress> parse_relay_address(std::string_view url, std::string* why) {
  if (url.empty()) return nothing(why, "no relay address given (ws://HOST:PORT/relay)");
  const auto fault = [&](const std::string& what) { return nothing(why, shown_url(url) + ": " + what); };
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte == 0x7F) return fault("a relay's address holds no spaces or control characters");
    if (byte > 0x7F) return fault("a relay's address is written in ASCII (other characters %-encoded)");
  }
  if (url.find('#') != std::string_view::npos) return fault("a relay's address has no fragment ('#')");
  const std::size_t scheme_end = url.find("://");
  RelayAddress address;
  if (scheme_end == std::string_view::npos) return fault("a relay's address starts with ws:// or wss://");
  if (auto wrong = read_scheme(url.substr(0, scheme_end), address.secure)) return fault(*wrong);
  const std::string_view rest = url.substr(scheme_end + 3);
  const std::size_t path_start = std::min(rest.find_first_of("/?"), rest.size());
  address.port = default_port(address.secure);
  if (auto wrong = read_authority(rest.substr(0, path_start), address)) return fault(*wrong);
  const std::string_view path = rest.substr(path_start);
  address.path = path.starts_with('/') ? std::string(path) : std::string(kDefaultPath) + std::string(path);
  return address;
}

std::string site_page(const RelayAddress& relay, std::string_view page) {
  RelayAddress site = relay;
  site.path = "/" + std::string(page.starts_with('/') ? page.substr(1) : page);
  const std::string text = site.text();
  return (relay.secure ? "https" : "http") + text.substr(text.find("://"));
}

}  // namespace platform
