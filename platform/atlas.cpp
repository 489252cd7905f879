// Shelf packing into pages; see atlas.h.
#include "platform/atlas.h"

#include <algorithm>
#include <cstring>

namespace platform {

int Atlas::new_page(int width, int height) {
  Page page;
  page.width = width;
  page.height = height;
  page.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
  pages_.push_back(std::move(page));
  return static_cast<int>(pages_.size()) - 1;
}

AtlasSlot Atlas::add(const Pixels& frame) {
  const int w = atlas_extent(frame.width);
  const int h = atlas_extent(frame.height);
  if (w > page_size_ || h > page_size_) {
    // Too big to share: a page of its own, leaving the shared page open for later frames.
    const int page = new_page(w, h);
    blit(pages_[page], frame, kAtlasBorder, kAtlasBorder);
    return AtlasSlot{page, kAtlasBorder, kAtlasBorder, frame.width, frame.height};
  }
  if (open_page_ >= 0 && shelf_x_ + w > page_size_) {
    shelf_y_ += shelf_h_;
    shelf_x_ = 0;
    shelf_h_ = 0;
  }
  if (open_page_ < 0 || shelf_y_ + h > page_size_) {
    open_page_ = new_page(page_size_, page_size_);
    shelf_x_ = shelf_y_ = shelf_h_ = 0;
  }
  const AtlasSlot slot{open_page_, shelf_x_ + kAtlasBorder, shelf_y_ + kAtlasBorder, frame.width, frame.height};
  blit(pages_[open_page_], frame, slot.x, slot.y);
  shelf_x_ += w;
  shelf_h_ = std::max(shelf_h_, h);
  return slot;
}

// Copies the frame with its interior at (x, y) and repeats its edge texels into the one-texel ring around it.
void Atlas::blit(Page& page, const Pixels& frame, int x, int y) {
  for (int row = -1; row <= frame.height; ++row) {
    const int src_row = std::clamp(row, 0, frame.height - 1);
    for (int col = -1; col <= frame.width; ++col) {
      const int src_col = std::clamp(col, 0, frame.width - 1);
      std::uint8_t* dst = page.rgba.data() + (static_cast<std::size_t>(y + row) * page.width + (x + col)) * 4;
      std::memcpy(dst, frame.at(src_col, src_row), 4);
    }
  }
  page.dirty = true;
}

}  // namespace platform
