// See command_line.h.
#include "platform/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>

#include "platform/failure.h"
#include "platform/viewport.h"

namespace platform {

namespace {

// Options are long ("--scale"), and -h asks for help as in every GNU program; "--" ends the options.
bool is_option(const std::string& argument) { return argument.rfind("--", 0) == 0 || argument == "-h"; }
constexpr const char* kEndOfOptions = "--";

// A seed is any unsigned 64-bit number, written whole in decimal digits (from_chars takes no sign for it).
std::optional<std::uint64_t> parse_seed(const std::string& text) {
  std::uint64_t seed = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, seed);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return seed;
}

// A refusal's two lines: why, and the command's first form, which --help follows with the others.
std::string refusal(const ProgramText& text, const std::string& why) {
  return text.name + ": " + why + "\n" + text.usage.substr(0, text.usage.find('\n')) + "\n";
}

class Reader {
 public:
  Reader(const std::vector<std::string>& arguments, const ProgramText& text) : args_(arguments), text_(text) {}

  CommandLine read() {
    for (next_ = 1; next_ < args_.size() && line_.play;) {
      const std::string& argument = args_[next_++];
      if (options_ended_ || !is_option(argument)) {
        line_.positional.push_back(argument);
      } else if (argument == kEndOfOptions) {
        options_ended_ = true;
      } else {
        option(argument);
      }
    }
    return line_;
  }

 private:
  void option(const std::string& argument) {
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    if (equals == std::string::npos && (name == "--help" || name == "-h"))
      return leave(0, text_.usage + "\n\n" + (text_.help ? text_.help() : ""), "");
    if (equals == std::string::npos && name == "--version")
      return leave(0, text_.name + " " + text_.version + "\n", "");
    // Every other option is --scale or --seed, which take a value, or one of the game's own.
    const auto own =
        std::find_if(text_.options.begin(), text_.options.end(), [&](const ChoiceOption& o) { return o.name == name; });
    const bool scale = name == "--scale";
    const bool seed = name == "--seed";
    const bool shared = scale || seed;
    if (!shared && own == text_.options.end()) return refuse("unknown option '" + shown(argument) + "'");
    if (!shared && own->choices.empty() && !own->check) {
      if (equals != std::string::npos)
        return refuse(name + " takes no value, not '" + shown(argument.substr(equals + 1)) + "'");
      line_.flags.insert(name);
      return;
    }
    std::string value;
    if (!take_value(argument, equals, &value)) return;
    if (scale) {
      const std::optional<WindowScale> parsed = parse_window_scale(value);
      if (!parsed)
        return refuse("--scale takes a whole number from 1 to " + std::to_string(kMaxScale) + ", auto or fill, not '" +
                      shown(value) + "'");
      line_.scale = *parsed;
      line_.scale_given = true;
      return;
    }
    if (seed) {
      line_.seed = parse_seed(value);
      if (!line_.seed)
        return refuse("--seed takes a whole number from 0 to " +
                      std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", not '" + shown(value) + "'");
      return;
    }
    if (own->check) {
      if (const std::optional<std::string> refusal = own->check(value)) return refuse(*refusal);
      line_.choices[name] = value;
      return;
    }
    if (std::find(own->choices.begin(), own->choices.end(), value) == own->choices.end()) {
      std::string choices;
      for (const std::string& c : own->choices) choices += (choices.empty() ? "" : " or ") + c;
      return refuse(name + " takes " + choices + ", not '" + shown(value) + "'");
    }
    line_.choices[name] = value;
  }

  // The option's value: after "=", or else the next argument (which may not itself be an option).
  bool take_value(const std::string& argument, std::size_t equals, std::string* value) {
    if (equals != std::string::npos) {
      *value = argument.substr(equals + 1);
      return true;
    }
    if (next_ >= args_.size() || is_option(args_[next_])) {
      refuse(shown(argument) + " needs a value");
      return false;
    }
    *value = args_[next_++];
    return true;
  }

  void refuse(const std::string& why) { leave(2, "", refusal(text_, why)); }

  void leave(int code, std::string out, std::string err) {
    line_.play = false;
    line_.exit_code = code;
    line_.out = std::move(out);
    line_.err = std::move(err);
  }

  const std::vector<std::string>& args_;
  const ProgramText& text_;
  std::size_t next_ = 1;
  bool options_ended_ = false;
  CommandLine line_;
};

}  // namespace

CommandLine read_command_line(const std::vector<std::string>& arguments, const ProgramText& text) {
  return Reader(arguments, text).read();
}

void refuse(CommandLine& line, const ProgramText& text, const std::string& why) {
  line.play = false;
  line.exit_code = 2;
  line.out.clear();
  line.err = refusal(text, why);
}

std::uint64_t seed_or(const CommandLine& line, std::uint64_t now) { return line.seed.value_or(now); }

int report(const CommandLine& line) {
  std::fputs(line.out.c_str(), stdout);
  std::fputs(line.err.c_str(), stderr);
  // Help piped into a full disk or a closed pipe has failed, and says so.
  if (std::fflush(stdout) != 0) return line.exit_code == 0 ? 1 : line.exit_code;
  return line.exit_code;
}

}  // namespace platform
