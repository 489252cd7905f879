// The relay's command line: --listen, --site, --key-file, --rooms, --connections, --help, --version, read the way
// the games read theirs (platform/command_line.h): "--name VALUE" or "--name=VALUE", the last of repeated options
// winning, "--" ending the options; an unknown option or a bad value is one line naming it, the usage line, and
// exit code 2.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/command_line.h"

namespace gamehost {

// The program's name, which its usage and version lines and its one-line messages start with.
inline constexpr const char* kProgram = "gamehost";

// Where the relay listens: an IP address as written, without brackets, and a port (0: one the system picks).
struct ListenAddress {
  std::string address = "127.0.0.1";
  std::uint16_t port = 8000;
  // "127.0.0.1:8000", or "[::1]:8000" for an IPv6 address, as an address in a URL writes it.
  std::string text() const;
};

struct Options {
  platform::CommandLine line;  // serve when line.play; else leave with its texts and exit code
  ListenAddress listen;
  std::optional<std::string> site;      // the folder of the site's files
  std::optional<std::string> key_file;  // the default's place when left out (key_file.h)
  std::size_t rooms = 1000;
  std::size_t connections = 1000;
};

// The largest --rooms and --connections.
inline constexpr std::size_t kMostLimit = 1'000'000;

// `arguments` as the program got them, element 0 being the program itself.
Options ReadOptions(const std::vector<std::string>& arguments);

}  // namespace gamehost
