// See game_window.h.
#include "platform/game_window.h"

#include "platform/failure.h"
#include "platform/image_data.h"

namespace platform {

bool GameWindow::open(const WindowOpening& opening, std::string* why) {
  // Caption, icon and resizability reach the graphics before either way of opening runs, so a
  // game's own opener finds them set.
  graphics.set_caption(opening.caption);
  // A window without its icon plays just the same.
  if (opening.icon)
    if (const auto icon = load_png_file("icons/64.png")) graphics.set_icon(*icon);
  graphics.set_resizable(opening.resizable);
  // With open_window set, rate and scale go unused here.
  const bool opened = opening.open_window ? opening.open_window(graphics, why)
                                          : graphics.open_window(list.screen_width(), list.screen_height(),
                                                                 opening.rate, opening.scale, why);
  // A failed opening leaves the image store's texture limit as it was and the input unattached.
  if (!opened) return false;
  if (!graphics.notice().empty()) tell(opening.program, graphics.notice());
  images.set_max_texture_size(graphics.max_texture_size());
  if (opening.events) graphics.attach_input(input);
  return true;
}

}  // namespace platform
