// brindlemark_art: draws the five pictures of the tactics game and the two of its start screen into a folder
// (normally brindlemark/graphics).
// Usage: brindlemark_art OUTPUT_FOLDER [--icons ICON_FOLDER] [--preview PREVIEW_FOLDER]
// With --icons it also draws the game's application icon at every size (normally into brindlemark/icons); with
// --preview it also writes sheets of the pictures enlarged, read back from the files just written, and of the
// icons.
#include <cstdio>
#include <optional>
#include <string>

#include "art.h"
#include "art_options.h"
#include "platform/failure.h"
#include "preview.h"

namespace {

int fail(const std::string& why) { return platform::failed("brindlemark_art", why); }

}  // namespace

int main(int argc, char** argv) {
  const auto folders = art_options::parse(argc, argv);
  if (!folders) {
    std::fputs(art_options::usage(argv[0]).c_str(), stderr);
    return 2;
  }
  std::string why;
  if (!art::write_all(folders->output, &why)) return fail(why);
  if (!art::write_pictures(art::all_menu_pictures(), folders->output, &why)) return fail(why);
  if (folders->icons && !art::write_icons(*folders->icons, &why)) return fail(why);
  if (folders->preview && !art::write_previews(folders->output, *folders->preview, &why)) return fail(why);
  return 0;
}
