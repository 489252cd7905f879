// The list of pictures and their files.
#include <filesystem>

#include "art.h"
#include "png_writer.h"

namespace art {

std::vector<Picture> all_pictures() {
  std::vector<Picture> pictures;
  pictures.push_back(Picture{"gras.png", make_grass(), rgb(0, 0, 0)});
  pictures.push_back(Picture{"water.png", make_water(), rgb(20, 60, 140)});
  pictures.push_back(Picture{"units.png", make_units(), rgb(28, 22, 20)});
  pictures.push_back(Picture{"selection.png", make_selection(), rgb(255, 255, 255)});
  pictures.push_back(Picture{"reflection.png", make_reflection(), rgb(255, 255, 255)});
  return pictures;
}

std::vector<std::uint8_t> encode(const Picture& picture) {
  const Canvas& c = picture.canvas;
  return pngwrite::encode_rgba(c.width(), c.height(), c.to_rgba8(picture.matte));
}

bool write_all(const std::string& folder, std::string* error) { return write_pictures(all_pictures(), folder, error); }

bool write_pictures(const std::vector<Picture>& pictures, const std::string& folder, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (const Picture& picture : pictures) {
    const std::string path = (std::filesystem::path(folder) / picture.file).string();
    if (!pngwrite::save(path, encode(picture))) {
      if (error) *error = path + ": cannot write the file";
      return false;
    }
  }
  return true;
}

}  // namespace art
