// pellicor_art: paints the five pictures of the colour-territory game and writes them into a folder.
// Usage: pellicor_art OUTPUT_FOLDER [--preview PREVIEW_FOLDER]
#include <cstdio>
#include <string>

#include "pictures.h"
#include "png_writer.h"
#include "preview.h"

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--preview")) {
    std::fprintf(stderr, "usage: pellicor_art OUTPUT_FOLDER [--preview PREVIEW_FOLDER]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const auto pictures = pellicor_art::all_pictures();
  for (const auto& picture : pictures) {
    const std::string path = folder + "/" + picture.name;
    if (!pngwrite::save(path, pellicor_art::png_bytes(picture))) {
      std::fprintf(stderr, "pellicor_art: cannot write %s (does the folder exist?)\n", path.c_str());
      return 1;
    }
  }
  if (argc == 4 && !pellicor_art::write_previews(pictures, argv[3])) {
    std::fprintf(stderr, "pellicor_art: cannot write the previews into %s\n", argv[3]);
    return 1;
  }
  return 0;
}
