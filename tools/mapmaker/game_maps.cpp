// Where mapmaker finds the game's maps; see game_maps.h.
#include "game_maps.h"

#include <filesystem>

namespace mapmaker {

brindlemark::MapFolders GameMapFolders() {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Without /proc the path stays relative, to the current folder: the best guess left.
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  const fs::path shipped = program.parent_path() / GAME_MAPS_FROM_MAPMAKER;
  fs::path real = fs::weakly_canonical(shipped, ec);
  if (ec) real = shipped.lexically_normal();
  return brindlemark::GameMapFolders((real / "").string());
}

}  // namespace mapmaker
