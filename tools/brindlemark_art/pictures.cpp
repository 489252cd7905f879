// The game's pictures, each drawn by its maker, and their files.
#include <filesystem>
#include <string>

#include "art.h"
#include "png_writer.h"

namespace art {

Picture make_picture(brindlemark::PictureId id) {
  const std::string file = brindlemark::kPictures.at(id).File;
  // The matte is the colour a filtered edge fades toward: each picture's own, so that no dark fringe shows.
  switch (id) {
    case brindlemark::kGrassPicture: return Picture{file, make_grass(), rgb(0, 0, 0)};
    case brindlemark::kWaterPicture: return Picture{file, make_water(), rgb(20, 60, 140)};
    case brindlemark::kUnitPicture: return Picture{file, make_units(), rgb(28, 22, 20)};
    case brindlemark::kReflectionPicture: return Picture{file, make_reflection(), rgb(255, 255, 255)};
    // Leaves the switch for the return below it, which gives the function a result on every path.
    case brindlemark::kSelectionPicture: break;
  }
  return Picture{file, make_selection(), rgb(255, 255, 255)};
}

std::vector<Picture> all_pictures() {
  std::vector<Picture> pictures;
  // The index is cast straight to a picture id, so the ids must run from 0 in the order of the
  // table; the result keeps that order.
  for (int id = 0; id < static_cast<int>(brindlemark::kPictures.size()); ++id)
    pictures.push_back(make_picture(static_cast<brindlemark::PictureId>(id)));
  return pictures;
}

std::vector<std::uint8_t> encode(const Picture& picture) {
  // The matte comes in only during this conversion; the picture's canvas is read and left
  // unchanged.
  const Canvas& c = picture.canvas;
  return pngwrite::encode_rgba(c.width(), c.height(), c.to_rgba8(picture.matte));
}

// Every picture is drawn in memory before the first file is written.
bool write_all(const std::string& folder, std::string* why) { return write_pictures(all_pictures(), folder, why); }

bool write_pictures(const std::vector<Picture>& pictures, const std::string& folder, std::string* why) {
  std::error_code ec;
  // This overload reports an error through ec instead of throwing, and a folder that already
  // exists is no error.
  std::filesystem::create_directories(folder, ec);
  for (const Picture& picture : pictures) {
    const std::string path = (std::filesystem::path(folder) / picture.file).string();
    // The first failed save ends the loop; files saved before it stay in the folder.
    if (!pngwrite::save(path, encode(picture), why)) return false;
  }
  return true;
}

}  // namespace art
