// pellicor_art: paints the five pictures of the colour-territory game and writes them into a folder.
// Usage: pellicor_art OUTPUT_FOLDER [--icons ICON_FOLDER] [--preview PREVIEW_FOLDER]
// With --icons it also paints the game's application icon at every size (normally into pellicor/icons, which
// it creates if need be); with --preview it also writes sheets of the letters, cells and pointers enlarged, and of
// the icons.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "art_options.h"
#include "platform/failure.h"
#include "icon.h"
#include "pictures.h"
#include "png_writer.h"
#include "preview.h"

namespace {

int fail(const std::string& why) { return platform::failed("pellicor_art", why); }

// Writes each picture into `folder`; false, with `why` naming the file and the reason, at the first that fails.
bool write(const std::vector<pellicor_art::Picture>& pictures, const std::string& folder, std::string* why) {
  for (const auto& picture : pictures)
    if (!pngwrite::save(folder + "/" + picture.name, pellicor_art::png_bytes(picture), why)) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const auto folders = art_options::parse(argc, argv);
  if (!folders) {
    std::fputs(art_options::usage("pellicor_art").c_str(), stderr);
    return 2;
  }
  const auto pictures = pellicor_art::all_pictures();
  std::string why;
  if (!write(pictures, folders->output, &why)) return fail(why);
  if (folders->icons) {
    // The icons' folder is new beside the game's data, so a first run makes it.
    std::error_code ignored;
    std::filesystem::create_directories(*folders->icons, ignored);
    if (!write(pellicor_art::all_icons(), *folders->icons, &why)) return fail(why);
  }
  if (folders->preview && !pellicor_art::write_previews(pictures, *folders->preview, &why)) return fail(why);
  return 0;
}
