// A game's manual page from a template and the game's help text: the synopsis, the options and the controls
// are the help's own usage line, option list and controls, written in roff, so the page never says them apart.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/help_text.h"

namespace man_page {

// The lines of the template that are replaced, each a line of its own.
inline constexpr std::string_view kSynopsisMarker = "{{synopsis}}";
inline constexpr std::string_view kOptionsMarker = "{{options}}";
inline constexpr std::string_view kControlsMarker = "{{controls}}";

// `page` with its markers replaced: the usage line as the synopsis, the help's first indented block as the
// options and the block under "Controls:" as the controls, each entry a tagged paragraph. The summary and any
// other prose of the help are left out: the page has its own description. A program without controls (a
// server) has a help without "Controls:" and a page without its marker. Nothing, and a one-line reason in
// `why`, when the help lacks a part the template marks, or the template a marker for a part the help has.
std::optional<std::string> fill(std::string_view page, const platform::HelpText& help, std::string* why);

}  // namespace man_page
