// How the platform, the games and the tools report a failure, everywhere: a function that can fail returns false (or a
// value that tests false: no image, an empty optional) and takes `std::string* why` last; on failure it sets
// *why, when given, to one line naming the file or value and what is wrong. Callers add only their name.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// Sets the reason and returns false, for `return fail(why, "...");`.
inline bool fail(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return false;
}

// Sets the reason and gives no value, for `return nothing(why, "...");` in a function that returns an optional.
inline std::nullopt_t nothing(std::string* why, std::string reason) {
  fail(why, std::move(reason));
  return std::nullopt;
}

// A program's one line to the player on standard error, "PROGRAM: TEXT": a notice, or the reason it ends.
inline void tell(std::string_view program, std::string_view text) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(program.size()), program.data(), static_cast<int>(text.size()),
               text.data());
}

// How a program ends on a failure it cannot go on from: its one line, and exit code 1. `failed` gives the code
// for main to return; `stop` ends the program from anywhere (a tool's or a benchmark's step deep in its work).
inline int failed(std::string_view program, std::string_view why) {
  tell(program, why);
  return 1;
}
[[noreturn]] inline void stop(std::string_view program, std::string_view why) { std::exit(failed(program, why)); }

// A value echoed in a reason (an argument, a file name), cut to a readable length so that a huge one cannot
// flood the terminal: at most kShownLength bytes, the cut marked with "..." and never inside a UTF-8 character.
inline constexpr std::size_t kShownLength = 80;
inline std::string shown(std::string_view value) {
  constexpr std::string_view kCut = "...";
  if (value.size() <= kShownLength) return std::string(value);
  std::size_t end = kShownLength - kCut.size();
  while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;  // a continuation byte
  return std::string(value.substr(0, end)) + std::string(kCut);
}

}  // namespace platform
