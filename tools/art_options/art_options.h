// The command line both art tools share: OUTPUT_FOLDER [--icons ICON_FOLDER] [--preview PREVIEW_FOLDER].
#pragma once

#include <optional>
#include <string>

namespace art_options {

struct Folders {
  std::string output;
  std::optional<std::string> icons;
  std::optional<std::string> preview;
};

// The output folder first, then each option at most once, in either order; nothing for anything else.
std::optional<Folders> parse(int argc, char** argv);

// The usage line for a tool of that name.
std::string usage(const std::string& tool);

}  // namespace art_options
