// Loaded images: each image is a numbered list of equal frames, kept in memory from load until exit.
// The store needs no GL, so draw-list tests can use real or hand-made images; the renderer uploads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/colour.h"
#include "platform/image_data.h"

namespace platform {

enum ImageFlags : unsigned {
  kImageNone = 0,
  kImageMasked = 1,    // colour-key masking for pictures without alpha
  kImageFiltered = 2,  // bilinear filtering when drawn at fractional positions
  kImageDefault = kImageMasked | kImageFiltered,
};

// A handle to a loaded image; an invalid handle ("no image") draws nothing.
struct Image {
  int id = -1;
  explicit operator bool() const { return id >= 0; }
  friend bool operator==(const Image&, const Image&) = default;
};

class ImageStore {
 public:
  // The colour that masking turns transparent, for images loaded from now on. Black at start.
  void set_mask_colour(Rgb mask) { mask_ = mask; }
  Rgb mask_colour() const { return mask_; }
  // The largest texture side the graphics card holds (0: no limit, for stores that never reach a GPU).
  // A picture whose frames, with the atlas border around each, would exceed it is refused when loaded.
  void set_max_texture_size(int texels) { max_texture_ = texels; }

  // Loads a whole picture as one frame. On failure returns no image; `why` names the file and the fault.
  Image load(const std::string& path, unsigned flags, std::string* why);
  // Loads `count` frames of cell_w × cell_h from cell `first` on. A picture too small gives no image.
  Image load_strip(const std::string& path, int cell_w, int cell_h, int first, int count, unsigned flags,
                   std::string* why);
  // Adds already decoded frames (the font, tests). All frames must have the same size. `name` names the
  // image in error messages.
  Image add(std::vector<Pixels> frames, bool filtered, std::string name = "");

  int frame_count(Image image) const;
  int width(Image image) const;   // of one frame; 0 for no image
  int height(Image image) const;  // of one frame; 0 for no image
  bool filtered(Image image) const;
  const Pixels& frame(Image image, int n) const;
  const std::string& name(Image image) const;  // the file it came from
  int image_count() const { return static_cast<int>(images_.size()); }

 private:
  struct Entry {
    std::vector<Pixels> frames;
    bool filtered = false;
    std::string name;
  };
  Image finish_load(const std::string& path, std::optional<Pixels> picture, int cell_w, int cell_h, int first,
                    int count, unsigned flags, const std::string& reason, std::string* why);

  std::vector<Entry> images_;
  Rgb mask_{0, 0, 0};
  int max_texture_ = 0;
};

}  // namespace platform
