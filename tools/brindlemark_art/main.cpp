// brindlemark_art: draws the five pictures of the tactics game into a folder (normally brindlemark/graphics).
// Usage: brindlemark_art OUTPUT_FOLDER [--icons ICON_FOLDER] [--preview PREVIEW_FOLDER]
// With --icons it also draws the game's application icon at every size (normally into brindlemark/icons); with
// --preview it also writes sheets of the pictures enlarged, read back from the files just written, and of the
// icons.
#include <cstdio>
#include <optional>
#include <string>

#include "art.h"
#include "art_options.h"
#include "preview.h"

namespace {

int fail(const std::string& error) {
  std::fprintf(stderr, "brindlemark_art: %s\n", error.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const auto folders = art_options::parse(argc, argv);
  if (!folders) {
    std::fputs(art_options::usage(argv[0]).c_str(), stderr);
    return 2;
  }
  std::string error;
  if (!art::write_all(folders->output, &error)) return fail(error);
  if (folders->icons && !art::write_icons(*folders->icons, &error)) return fail(error);
  if (folders->preview && !art::write_previews(folders->output, *folders->preview, &error)) return fail(error);
  return 0;
}
