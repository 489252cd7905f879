// See help_text.h.
#include "platform/help_text.h"

#include "platform/viewport.h"

namespace platform {

namespace {

constexpr std::string_view kMaxScalePlaceholder = "{max_scale}";

}  // namespace

HelpText read_help_text(std::string_view text) {
  std::string filled(text);
  const std::string max_scale = std::to_string(kMaxScale);
  for (std::size_t at = filled.find(kMaxScalePlaceholder); at != std::string::npos;
       at = filled.find(kMaxScalePlaceholder, at + max_scale.size()))
    filled.replace(at, kMaxScalePlaceholder.size(), max_scale);
  const std::size_t end = filled.find('\n');
  if (end == std::string::npos) return {filled, ""};
  const std::size_t body = filled.compare(end + 1, 1, "\n") == 0 ? end + 2 : end + 1;
  return {filled.substr(0, end), filled.substr(body)};
}

}  // namespace platform
