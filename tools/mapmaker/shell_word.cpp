// Quoting for the shell; see shell_word.h.
#include "shell_word.h"

#include "platform/failure.h"
#include "platform/utf8.h"

namespace mapmaker {

namespace {

// A character a shell takes literally anywhere in a word: ASCII letters and digits, these marks, and any
// character beyond ASCII that is no control (escaped() leaves it as it is).
bool is_plain(std::string_view character) {
  constexpr std::string_view kMarks = "_./+-:,=@%";
  const unsigned char c = static_cast<unsigned char>(character[0]);
  if (c >= 0x80) return platform::escaped(character) == character;
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         kMarks.find(static_cast<char>(c)) != std::string_view::npos;
}

// What stands for one character inside $'...': the escapes of escaped(), except that a control of Latin-1's
// upper half goes byte by byte (bash reads \uHHHH in the terminal's own encoding), and a single quote is \'.
std::string dollar_quoted(const platform::ShownPiece& piece, std::string_view character) {
  if (character[0] == '\'') return "\\'";
  if (!piece.text.starts_with("\\u")) return piece.text;
  std::string bytes;
  for (char byte : character) bytes += platform::shown_piece(std::string_view(&byte, 1)).text;
  return bytes;
}

}  // namespace

std::string shell_word(std::string_view word) {
  bool plain = !word.empty(), printable = true;
  std::string dollar = "$'";
  for (std::size_t at = 0; at < word.size();) {
    const platform::ShownPiece piece = platform::shown_piece(word.substr(at));
    const std::string_view character = word.substr(at, piece.length);
    plain = plain && is_plain(character);
    printable = printable && (piece.text == character || character == "\\");
    dollar += dollar_quoted(piece, character);
    at += piece.length;
  }
  if (plain) return std::string(word);
  if (!printable) return dollar + "'";
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace mapmaker
