// See game_window.h.
#include "support/game_window.h"

#include <filesystem>

#include "platform/failure.h"

namespace support {

bool GameWindow::Open(const std::string& caption, int rate, const std::string& folder, bool events, std::string* why) {
  std::error_code failed;
  // The working directory belongs to the whole process and stays changed even if the window then
  // fails to open, so later relative paths, a second `folder` included, start from here.
  std::filesystem::current_path(folder, failed);
  if (failed) return platform::fail(why, folder + ": " + failed.message());
  graphics.set_caption(caption);
  if (!graphics.open_window(width_, height_, rate, {}, why)) return false;
  images.set_max_texture_size(graphics.max_texture_size());
  if (events) graphics.attach_input(input);
  return true;
}

}  // namespace support
