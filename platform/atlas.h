// Packs image frames into large texture pages, each frame ringed by a one-texel border copied from its own
// edge, so that filtering at fractional positions never bleeds in a neighbouring frame. Pure CPU work; the
// GL renderer uploads the pages. Sharing pages is what lets a whole frame go out in a handful of draw calls.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/image_data.h"

namespace platform {

// The ring of texels around every frame: a frame of w × h takes w + 2 × h + 2 texels of its page.
inline constexpr int kAtlasBorder = 1;
inline constexpr int atlas_extent(int side) { return side + 2 * kAtlasBorder; }

// Where a frame's pixels lie: page number and interior rectangle in texels.
struct AtlasSlot {
  int page = 0;
  int x = 0, y = 0, w = 0, h = 0;
};

class Atlas {
 public:
  explicit Atlas(int page_size = 2048) : page_size_(page_size) {}

  AtlasSlot add(const Pixels& frame);

  struct Page {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    bool dirty = true;  // changed since the renderer last uploaded it
  };
  std::vector<Page>& pages() { return pages_; }
  const std::vector<Page>& pages() const { return pages_; }

 private:
  int new_page(int width, int height);
  void blit(Page& page, const Pixels& frame, int x, int y);

  int page_size_;
  std::vector<Page> pages_;
  int open_page_ = -1;  // the shared page that shelves are filling
  int shelf_x_ = 0;
  int shelf_y_ = 0;
  int shelf_h_ = 0;
};

}  // namespace platform
