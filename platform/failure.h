// How the platform, the games and the tools report a failure, everywhere: a function that can fail returns false (or a
// value that tests false: no image, an empty optional) and takes `std::string* why` last; on failure it sets
// *why, when given, to one line naming the file or value and what is wrong. Callers add only their name.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/utf8.h"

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

// What is shown of a value that came from outside (a file name, an argument) is made safe to see: printed
// raw, a control character could retitle or clear the terminal, a line break could fake a line of output, and
// a stray byte could hide the rest of a name. A character that is printable shows as itself: ASCII from space
// to '~', or any well-formed UTF-8 character that is not a control. Anything else shows as a backslash escape
// in the manner of C and of the shell's $'...': \a \b \t \n \v \f \r \e, \\ for a backslash itself (so
// that no escape can be faked), \xHH for any other control byte and for each byte that is not part of a
// well-formed UTF-8 character, and \uHHHH for the controls U+0080 to U+009F.
struct ShownPiece {
  std::string text;        // what shows
  std::size_t length = 0;  // the bytes of the value it stands for
};

inline ShownPiece shown_piece(std::string_view value) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto hex = [](unsigned code, int digits) {
    std::string text;
    for (int d = digits - 1; d >= 0; --d) text += kHex[(code >> (4 * d)) & 0xF];
    return text;
  };
  const Utf8Char c = decode_utf8(value);
  if (c.length == 0) return {"\\x" + hex(static_cast<unsigned char>(value[0]), 2), 1};
  if (c.code >= 0x80 && c.code < 0xA0) return {"\\u" + hex(static_cast<unsigned>(c.code), 4), c.length};
  if (c.code >= 0x80 || (c.code >= 0x20 && c.code < 0x7F && c.code != '\\'))
    return {std::string(value.substr(0, c.length)), c.length};
  static constexpr std::string_view kNamed[][2] = {{"\a", "\\a"}, {"\b", "\\b"},   {"\t", "\\t"},
                                                   {"\n", "\\n"}, {"\v", "\\v"},   {"\f", "\\f"},
                                                   {"\r", "\\r"}, {"\x1b", "\\e"}, {"\\", "\\\\"}};
  for (const auto& [raw, escape] : kNamed)
    if (value[0] == raw[0]) return {std::string(escape), 1};
  return {"\\x" + hex(c.code, 2), 1};
}

// `value` with every character in its visible form (shown_piece), whole.
inline std::string escaped(std::string_view value) {
  std::string text;
  for (std::size_t at = 0; at < value.size();) {
    const ShownPiece piece = shown_piece(value.substr(at));
    text += piece.text;
    at += piece.length;
  }
  return text;
}

// `value` escaped and, when that measures more than `limit` by `measure` (a function of a shown text), cut short
// so that it measures at most `limit` with the mark "..." that says so. The cut falls between whole characters
// and escapes, never inside one.
template <class Measure>
std::string shown_within(std::string_view value, std::size_t limit, Measure measure) {
  constexpr std::string_view kCut = "...";
  const std::string whole = escaped(value);
  if (static_cast<std::size_t>(measure(std::string_view(whole))) <= limit) return whole;
  const std::size_t room = limit - std::min(limit, static_cast<std::size_t>(measure(kCut)));
  std::string text;
  for (std::size_t at = 0; at < value.size();) {
    const ShownPiece piece = shown_piece(value.substr(at));
    if (static_cast<std::size_t>(measure(std::string_view(text + piece.text))) > room) break;
    text += piece.text;
    at += piece.length;
  }
  return text + std::string(kCut);
}

// A value echoed in a reason (an argument, a file name), escaped and cut to a readable length so that a huge
// one cannot flood the terminal: at most kShownLength bytes.
inline constexpr std::size_t kShownLength = 80;
inline std::string shown(std::string_view value) {
  return shown_within(value, kShownLength, [](std::string_view text) { return text.size(); });
}

}  // namespace platform
