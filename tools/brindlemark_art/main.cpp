// brindlemark_art: draws the five pictures of the tactics game into a folder (normally brindlemark/graphics).
// Usage: brindlemark_art OUTPUT_FOLDER [--icons ICON_FOLDER] [--preview PREVIEW_FOLDER]
// With --icons it also draws the game's application icon at every size (normally into brindlemark/icons); with
// --preview it also writes mock screenshots built from the files just written, and a sheet of the icons.
#include <cstdio>
#include <optional>
#include <string>

#include "art.h"
#include "preview.h"

namespace {

struct Folders {
  std::string output;
  std::optional<std::string> icons;
  std::optional<std::string> preview;
};

// The output folder first, then each option at most once, in either order.
std::optional<Folders> parse(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  Folders folders{argv[1], std::nullopt, std::nullopt};
  for (int i = 2; i < argc; i += 2) {
    const std::string option = argv[i];
    std::optional<std::string>* folder = option == "--icons" ? &folders.icons
                                         : option == "--preview" ? &folders.preview
                                                                 : nullptr;
    if (folder == nullptr || folder->has_value() || i + 1 >= argc) return std::nullopt;
    *folder = argv[i + 1];
  }
  return folders;
}

int fail(const std::string& error) {
  std::fprintf(stderr, "brindlemark_art: %s\n", error.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Folders> folders = parse(argc, argv);
  if (!folders) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [--icons ICON_FOLDER] [--preview PREVIEW_FOLDER]\n", argv[0]);
    return 2;
  }
  std::string error;
  if (!art::write_all(folders->output, &error)) return fail(error);
  if (folders->icons && !art::write_icons(*folders->icons, &error)) return fail(error);
  if (folders->preview && !art::write_previews(folders->output, *folders->preview, &error)) return fail(error);
  return 0;
}
