// brindlemark_art: draws the five pictures of the tactics game into a folder (normally brindlemark/graphics).
// Usage: brindlemark_art OUTPUT_FOLDER [--preview PREVIEW_FOLDER]
// With --preview it also writes mock screenshots built from the files just written.
#include <cstdio>
#include <string>

#include "art.h"
#include "preview.h"

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--preview")) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [--preview PREVIEW_FOLDER]\n", argv[0]);
    return 2;
  }
  std::string error;
  if (!art::write_all(argv[1], &error)) {
    std::fprintf(stderr, "brindlemark_art: %s\n", error.c_str());
    return 1;
  }
  if (argc == 4 && !art::write_previews(argv[1], argv[3], &error)) {
    std::fprintf(stderr, "brindlemark_art: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
