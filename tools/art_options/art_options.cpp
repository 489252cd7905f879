// See art_options.h.
#include "art_options.h"

namespace art_options {

// Takes the output folder, then the other arguments as pairs of option and value, refusing the
// whole line at the first pair that does not fit.
std::optional<Folders> parse(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  Folders folders{argv[1], std::nullopt, std::nullopt};
  for (int i = 2; i < argc; i += 2) {
    const std::string option = argv[i];
    std::optional<std::string>* folder = option == "--icons" ? &folders.icons
                                         : option == "--preview" ? &folders.preview
                                                                 : nullptr;
    // A folder already set means a repeated option; "tool out --icons" stops here too, with i + 1
    // equal to argc.
    if (folder == nullptr || folder->has_value() || i + 1 >= argc) return std::nullopt;
    *folder = argv[i + 1];
  }
  return folders;
}

std::string usage(const std::string& tool) {
  return "usage: " + tool + " OUTPUT_FOLDER [--icons ICON_FOLDER] [--preview PREVIEW_FOLDER]\n";
}

}  // namespace art_options
