// How the platform and the games report a failure, everywhere: a function that can fail returns false (or a
// value that tests false: no image, an empty optional) and takes `std::string* why` last; on failure it sets
// *why, when given, to one line naming the file or value and what is wrong. Callers add only their name.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace platform {

// Sets the reason and returns false, for `return fail(why, "...");`.
inline bool fail(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return false;
}

// A value echoed in a reason (an argument, a file name), cut to a readable length so that one line stays one
// line: at most kShownLength characters, the cut marked with "...".
inline constexpr std::size_t kShownLength = 60;
inline std::string shown(std::string_view value) {
  if (value.size() <= kShownLength) return std::string(value);
  return std::string(value.substr(0, kShownLength - 3)) + "...";
}

}  // namespace platform
