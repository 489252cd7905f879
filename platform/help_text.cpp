// See help_text.h.
#include "platform/help_text.h"

#include <algorithm>

#include "platform/viewport.h"

namespace platform {

namespace {

constexpr std::string_view kMaxScalePlaceholder = "{max_scale}";

// Whether `usage` has `name` as a whole word: "[--seed N]" names --seed, "[--seeds]" does not.
bool names_option(std::string_view usage, std::string_view name) {
  for (std::size_t at = usage.find(name); at != std::string_view::npos; at = usage.find(name, at + 1)) {
    const std::size_t after = at + name.size();
    if (after == usage.size() || usage[after] == ' ' || usage[after] == ']' || usage[after] == '\n') return true;
  }
  return false;
}

}  // namespace

HelpText read_help_text(std::string_view text) {
  std::string filled(text);
  const std::string max_scale = std::to_string(kMaxScale);
  for (std::size_t at = filled.find(kMaxScalePlaceholder); at != std::string::npos;
       at = filled.find(kMaxScalePlaceholder, at + max_scale.size()))
    filled.replace(at, kMaxScalePlaceholder.size(), max_scale);
  // The usage runs to the first blank line: one line, or several forms of the command, one a line.
  const std::size_t end = filled.find("\n\n");
  if (end == std::string::npos) {
    const std::size_t line = filled.find('\n');
    if (line == std::string::npos) return {filled, ""};
    return {filled.substr(0, line), filled.substr(line + 1)};
  }
  return {filled.substr(0, end), filled.substr(end + 2)};
}

std::vector<std::string> options_missing_from_usage(const HelpText& help) {
  std::vector<std::string> missing;
  const std::string_view body = help.body;
  for (std::size_t start = 0; start < body.size();) {
    const std::size_t end = std::min(body.find('\n', start), body.size());
    std::string_view line = body.substr(start, end - start);
    start = end + 1;
    if (!line.starts_with("  -")) continue;  // an option's line; its description's further lines are indented more
    line.remove_prefix(2);
    if (line.starts_with("-h, ")) line.remove_prefix(4);
    if (!line.starts_with("--")) continue;
    const std::string name(line.substr(0, line.find(' ')));
    const bool always_there = name == "--" || name == "--help" || name == "--version";
    if (!always_there && !names_option(help.usage, name)) missing.push_back(name);
  }
  return missing;
}

}  // namespace platform
