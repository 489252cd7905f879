// Loading pictures into numbered images of equal frames; see image_store.h.
#include "platform/image_store.h"

#include <algorithm>
#include <cassert>

#include "platform/atlas.h"
#include "platform/failure.h"

namespace platform {

// Treats the whole picture as a strip of one cell, so both loaders share finish_load's checks. The
// 0 x 0 size of a failed decode is never used, as finish_load returns first when there is no
// picture.
Image ImageStore::load(const std::string& path, unsigned flags, std::string* why) {
  std::string reason;
  auto picture = load_png_file(path, &reason);
  const int w = picture ? picture->width : 0;
  const int h = picture ? picture->height : 0;
  // The size is copied out beforehand because the picture is moved from in this same call.
  return finish_load(path, std::move(picture), w, h, 0, 1, flags, reason, why);
}

Image ImageStore::load_strip(const std::string& path, int cell_w, int cell_h, int first, int count, unsigned flags,
                             std::string* why) {
  std::string reason;
  auto picture = load_png_file(path, &reason);
  return finish_load(path, std::move(picture), cell_w, cell_h, first, count, flags, reason, why);
}

Image ImageStore::finish_load(const std::string& path, std::optional<Pixels> picture, int cell_w, int cell_h,
                              int first, int count, unsigned flags, const std::string& reason, std::string* why) {
  if (!picture) {
    fail(why, path + ": " + reason);
    return Image{};
  }
  // Masking comes before cutting, so a keyed pixel at a cell's edge may also take colour from the
  // neighbouring cell.
  if (flags & kImageMasked) apply_mask(*picture, mask_);
  std::vector<Pixels> frames = cut_strip(*picture, cell_w, cell_h, first, count);
  if (frames.empty()) {
    fail(why, path + ": the picture (" + std::to_string(picture->width) + " x " + std::to_string(picture->height) +
                  ") is too small for " + std::to_string(count) + " frames of " + std::to_string(cell_w) + " x " +
                  std::to_string(cell_h) + " from frame " + std::to_string(first));
    return Image{};
  }
  // Checked here, at loading, so the player hears of it at start instead of seeing black where it belongs.
  const int side = std::max(atlas_extent(cell_w), atlas_extent(cell_h));
  if (max_texture_ > 0 && side > max_texture_) {
    // The border lies on both sides of a frame: with a limit of 2048 and a border of 1, the
    // message would say 2046.
    const int most = max_texture_ - 2 * kAtlasBorder;
    fail(why, path + ": frames of " + std::to_string(cell_w) + " x " + std::to_string(cell_h) +
                  " pixels are too large for this graphics card, which holds at most " + std::to_string(most) +
                  " x " + std::to_string(most));
    return Image{};
  }
  return add(std::move(frames), (flags & kImageFiltered) != 0, path);
}

// An id is the index in images_, so the third image gets id 2. Entries are never removed or
// reordered, which keeps handles valid. Growth may move the entries, so a reference from name()
// must not be held across an add.
Image ImageStore::add(std::vector<Pixels> frames, bool filtered, std::string name) {
  if (frames.empty()) return Image{};
  images_.push_back(Entry{std::move(frames), filtered, std::move(name)});
  return Image{static_cast<int>(images_.size()) - 1};
}

// Gives 0 for a negative or too large id. The other getters lean on this as their bounds check;
// add() refuses empty lists, so a stored image has at least one frame.
int ImageStore::frame_count(Image image) const {
  return image && image.id < image_count() ? static_cast<int>(images_[image.id].frames.size()) : 0;
}

// The first frame speaks for all, since an image's frames share one size.
int ImageStore::width(Image image) const { return frame_count(image) ? images_[image.id].frames[0].width : 0; }

int ImageStore::height(Image image) const { return frame_count(image) ? images_[image.id].frames[0].height : 0; }

bool ImageStore::filtered(Image image) const { return frame_count(image) && images_[image.id].filtered; }

const Pixels& ImageStore::frame(Image image, int n) const {
  // The assert is gone under NDEBUG, so callers must keep n within frame_count().
  assert(n >= 0 && n < frame_count(image));
  return images_[image.id].frames[n];
}

const std::string& ImageStore::name(Image image) const {
  assert(frame_count(image) > 0);
  return images_[image.id].name;
}

}  // namespace platform
