// The little a game keeps between runs when the player asks for something that needs it (online play): a named
// text, such as the relay's address last used or the seat of an unfinished online game. On the desktop a file
// under the player's XDG folders (kept_text_desktop.cpp), in a page the browser's localStorage for the site
// (kept_text_browser.cpp). Nothing is kept unless a game calls keep_text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/failure.h"

namespace platform {

// What a kept text is: a setting the player chose (the relay's address), or the state of a game under way.
enum class KeptKind {
  Setting,  // desktop: ${XDG_CONFIG_HOME:-~/.config}/brindlemark-pellicor/NAME
  State,    // desktop: ${XDG_STATE_HOME:-~/.local/state}/brindlemark-pellicor/NAME, readable by the player alone
};

// Whether `name` is one a text may be kept as, the same on the desktop and in a page: a plain file name of at most
// kKeptNameMost letters, digits, '.', '-' and '_' (room in a file name of 255 bytes for a temporary file's
// additions) that neither names a folder ('.' and '..') nor hides ('.' first, as the temporary files do).
inline constexpr std::size_t kKeptNameMost = 200;
inline bool is_kept_name(std::string_view name) {
  if (name.empty() || name.size() > kKeptNameMost || name.front() == '.') return false;
  for (const char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letter && c != '.' && c != '-' && c != '_') return false;
  }
  return true;
}
// Why `name` is refused, in a line naming it.
inline std::string kept_name_refusal(std::string_view name) {
  return shown(name) + ": not a plain file name (at most 200 of the letters, digits, '.', '-' and '_', not "
                       "starting with '.')";
}

// The text kept as `name` (a plain file name: letters, digits, '.', '-', '_'); nothing when none is kept or it
// cannot be read.
std::optional<std::string> kept_text(KeptKind kind, std::string_view name);
// Keeps `text` as `name`, replacing what was kept: written whole to a temporary file and put in place, so that
// a failed write leaves the old text. False, with `why` naming the file and the system's reason, when it cannot.
bool keep_text(KeptKind kind, std::string_view name, std::string_view text, std::string* why);
// Forgets `name`; nothing happens when none is kept.
void forget_text(KeptKind kind, std::string_view name);
// Where `name` is kept, for a message: the file's path, or "this browser's storage for the site".
std::string kept_place(KeptKind kind, std::string_view name);

// Gives the player a file of their own to keep, such as a game's record for a maintainer to look at. On the
// desktop it is written as a state text is (`name` a plain file name, in the state folder, the player's alone),
// `where` its full path; in a page the browser downloads it as `name`, `where` "your browser's downloads as
// NAME". False, with `why` naming the file and the reason, when it cannot.
bool hand_over_file(std::string_view name, std::string_view text, std::string* where, std::string* why);

}  // namespace platform
