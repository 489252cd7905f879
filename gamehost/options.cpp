// The relay's command line; see options.h.
#include "gamehost/options.h"

#include <arpa/inet.h>

#include <array>
#include <string_view>

#include "gamehost/help_text.h"
#include "platform/failure.h"
#include "platform/help_text.h"

namespace gamehost {

namespace {

// Walks the argument list once and fills an Options that starts from its defaults. The main loop
// and TakeValue share one cursor, so an option can consume the argument after it as its value.
// Values are parsed before they are stored, and a refusal or a request for help or version clears
// line.play, which ends the loop: the first of these decides the outcome and later arguments go
// unread.
bool IsOption(const std::string& argument) { return argument.starts_with("--") || argument == "-h"; }

// A whole number from `least` to `most`, in decimal digits alone.
std::optional<std::size_t> ParseCount(std::string_view text, std::size_t least, std::size_t most) {
  // Ten digits keep the value below 10^10, which a 64-bit size_t holds without overflow. Leading
  // zeros count too, so "00000000001" is refused although it is 1.
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::size_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  if (value < least || value > most) return std::nullopt;
  return value;
}

bool IsAddress(int family, const std::string& text) {
  std::array<unsigned char, 16> bytes{};
  // inet_pton gives 1 only for a well-formed address of that family. The parsed bytes are dropped;
  // 16 is room enough for IPv6, the larger of the two.
  return ::inet_pton(family, text.c_str(), bytes.data()) == 1;
}

// "ADDRESS:PORT", the address an IPv4 one or an IPv6 one in brackets.
std::optional<ListenAddress> ParseListen(const std::string& text) {
  // The last colon, since an IPv6 address has its own: "[::1]:8000" splits into "[::1]" and
  // "8000".
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  std::string address = text.substr(0, colon);
  const std::optional<std::size_t> port = ParseCount(std::string_view(text).substr(colon + 1), 0, 65535);
  if (!port) return std::nullopt;
  const bool bracketed = address.size() > 2 && address.front() == '[' && address.back() == ']';
  if (bracketed) address = address.substr(1, address.size() - 2);
  // Without brackets only IPv4 passes, so "::1:8000" is refused: its address part, "::1", is tried
  // as IPv4.
  if (bracketed ? !IsAddress(AF_INET6, address) : !IsAddress(AF_INET, address)) return std::nullopt;
  return ListenAddress{address, static_cast<std::uint16_t>(*port)};
}

class Reader {
 public:
  Reader(const std::vector<std::string>& arguments, const platform::HelpText& help) : args_(arguments), help_(help) {}

  Options Read() {
    // No step here: the body moves next_ past each argument, and TakeValue past a separate value.
    for (next_ = 1; next_ < args_.size() && options_.line.play;) {
      const std::string& argument = args_[next_++];
      // After "--" even "--rooms" is refused, as no argument is taken by position.
      if (options_ended_ || !IsOption(argument)) {
        Refuse("unexpected argument '" + platform::shown(argument) + "': it takes options alone");
      } else if (argument == "--") {
        options_ended_ = true;
      } else {
        Option(argument);
      }
    }
    return options_;
  }

 private:
  void Option(const std::string& argument) {
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    // "--help=x" does not match here and ends as an unknown option.
    if (equals == std::string::npos && (name == "--help" || name == "-h"))
      return Leave(0, help_.usage + "\n\n" + help_.body);
    if (equals == std::string::npos && name == "--version")
      return Leave(0, std::string(kProgram) + " " GAME_VERSION "\n");
    // Checked before the value is taken, so an unknown option is named as such even when nothing
    // follows it.
    if (name != "--listen" && name != "--site" && name != "--key-file" && name != "--rooms" && name != "--connections")
      return Refuse("unknown option '" + platform::shown(argument) + "'");
    std::string value;
    if (!TakeValue(argument, equals, &value)) return;
    if (name == "--listen") {
      const std::optional<ListenAddress> listen = ParseListen(value);
      if (!listen)
        return Refuse(
            "--listen takes ADDRESS:PORT, an IPv4 address or an IPv6 one in brackets and a port from 0 to "
            "65535 (127.0.0.1:8000, [::1]:8000), not '" +
            platform::shown(value) + "'");
      options_.listen = *listen;
    } else if (name == "--site" || name == "--key-file") {
      if (value.empty()) return Refuse(name + " needs a name, not an empty one");
      (name == "--site" ? options_.site : options_.key_file) = value;
    } else {
      const std::optional<std::size_t> count = ParseCount(value, 1, kMostLimit);
      if (!count)
        return Refuse(name + " takes a whole number from 1 to " + std::to_string(kMostLimit) + ", not '" +
                      platform::shown(value) + "'");
      (name == "--rooms" ? options_.rooms : options_.connections) = *count;
    }
  }

  // The option's value: after "=", or else the next argument (which may not itself be an option).
  bool TakeValue(const std::string& argument, std::size_t equals, std::string* value) {
    // The split is at the first "=", so "--site=a=b" gives "a=b". A value given this way may begin
    // with "--".
    if (equals != std::string::npos) {
      *value = argument.substr(equals + 1);
      return true;
    }
    if (next_ >= args_.size() || IsOption(args_[next_])) {
      Refuse(platform::shown(argument) + " needs a value");
      return false;
    }
    *value = args_[next_++];
    return true;
  }

  // Only records the outcome; the caller must still return at once.
  void Refuse(const std::string& why) {
    options_.line.play = false;
    options_.line.exit_code = 2;
    options_.line.err = std::string(kProgram) + ": " + why + "\n" + help_.usage + "\n";
  }

  void Leave(int code, std::string out) {
    options_.line.play = false;
    options_.line.exit_code = code;
    options_.line.out = std::move(out);
  }

  // Held by reference, so both must outlive the Reader.
  const std::vector<std::string>& args_;
  const platform::HelpText& help_;
  std::size_t next_ = 1;
  bool options_ended_ = false;
  Options options_;
};

}  // namespace

std::string ListenAddress::text() const {
  // The address is stored without brackets, so a colon in it marks IPv6.
  const bool v6 = address.find(':') != std::string::npos;
  return (v6 ? "[" + address + "]" : address) + ":" + std::to_string(port);
}

Options ReadOptions(const std::vector<std::string>& arguments) {
  const platform::HelpText help = platform::read_help_text(kHelpText);
  return Reader(arguments, help).Read();
}

}  // namespace gamehost
