// pellicor_art: paints the five pictures of the colour-territory game and writes them into a folder.
// Usage: pellicor_art OUTPUT_FOLDER [--icons ICON_FOLDER] [--preview PREVIEW_FOLDER]
// With --icons it also paints the game's application icon at every size (normally into pellicor/icons, which
// it creates if need be); with --preview it also writes mock screenshots and a sheet of the icons.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "icon.h"
#include "pictures.h"
#include "png_writer.h"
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

bool write(const std::vector<pellicor_art::Picture>& pictures, const std::string& folder) {
  for (const auto& picture : pictures) {
    const std::string path = folder + "/" + picture.name;
    if (!pngwrite::save(path, pellicor_art::png_bytes(picture))) {
      std::fprintf(stderr, "pellicor_art: cannot write %s (does the folder exist?)\n", path.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Folders> folders = parse(argc, argv);
  if (!folders) {
    std::fprintf(stderr, "usage: pellicor_art OUTPUT_FOLDER [--icons ICON_FOLDER] [--preview PREVIEW_FOLDER]\n");
    return 2;
  }
  const auto pictures = pellicor_art::all_pictures();
  if (!write(pictures, folders->output)) return 1;
  if (folders->icons) {
    // The icons' folder is new beside the game's data, so a first run makes it.
    std::error_code ignored;
    std::filesystem::create_directories(*folders->icons, ignored);
    if (!write(pellicor_art::all_icons(), *folders->icons)) return 1;
  }
  if (folders->preview && !pellicor_art::write_previews(pictures, *folders->preview)) {
    std::fprintf(stderr, "pellicor_art: cannot write the previews into %s\n", folders->preview->c_str());
    return 1;
  }
  return 0;
}
