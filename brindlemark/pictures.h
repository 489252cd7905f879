// The tactics game's pictures, written down once: each file, how it is cut into frames and the image flags it
// is loaded with. The game loads its pictures from this table; its art tool, tests and benchmark read it too.
#pragma once

#include <array>
#include <string>

#include "brindlemark/grid.h"
#include "brindlemark/unit.h"
#include "platform/image_store.h"

namespace brindlemark {

// In loading order: start-up loads the grass and the water, TUnit::Load the units, then TNode::Load the
// reflection and the selection marker.
enum PictureId : int { kGrassPicture, kWaterPicture, kUnitPicture, kReflectionPicture, kSelectionPicture };

struct PictureFile {
  const char* File;  // its name in kPictureFolder
  int CellWidth;     // the frames' size; 0 when the whole picture is one frame
  int CellHeight;
  int Count;       // frames, from the first cell on, left to right and then top to bottom
  unsigned Flags;  // platform::ImageFlags
};

// Where the pictures lie, relative to the program's folder.
inline constexpr const char* kPictureFolder = "graphics/";
// Water quarters: the eight ways land and water can meet at a quarter's corner, for each of the four quarters.
inline constexpr int kWaterFrames = 32;

// Indexed by PictureId. Grass, water and units are masked and filtered; the markers are neither, so they keep
// their exact pixels.
inline constexpr std::array<PictureFile, 5> kPictures{{
    {"gras.png", 0, 0, 1, platform::kImageDefault},
    {"water.png", kQuarterSize, kQuarterSize, kWaterFrames, platform::kImageDefault},
    {"units.png", kTileSize, kTileSize, kUnitKinds, platform::kImageDefault},  // frame k shows kind k
    {"reflection.png", 0, 0, 1, platform::kImageNone},
    {"selection.png", 0, 0, 1, platform::kImageNone},
}};

// The path the game reads a picture from, such as "graphics/gras.png".
inline std::string PicturePath(PictureId id) { return std::string(kPictureFolder) + kPictures[id].File; }

// The start screen's own pictures and its battles', loaded only when it is shown, so that the game without --menu
// never needs them.
enum MenuPictureId : int { kTitlePicture, kPlatePicture, kSidesPicture };

// A plate is the ground of one choice on the start screen, in three looks.
inline constexpr int kPlateWidth = 128;
inline constexpr int kPlateHeight = 24;
enum PlateLook : int { kPlatePlain, kPlatePointed, kPlateChosen, kPlateLooks };
// The gold of a pointed or chosen plate's rim, which the start screen's headings and the chosen map's frame
// take too.
inline constexpr platform::Rgb kMenuGold{252, 226, 140};

// A battle begun from the start screen marks each unit with its side: a base under it, and a tag behind its
// health. The sides differ in lightness and in shape as well as in colour: Blue's are dark and round, Red's
// light and pointed. Frame SideBase(team) lies under the tile's lower half, SideTag(team) behind the health.
inline constexpr int kSideMarkWidth = kTileSize;
inline constexpr int kSideMarkHeight = kTileSize / 2;
constexpr int SideBase(int team) { return team; }
constexpr int SideTag(int team) { return 2 + team; }
inline constexpr int kSideMarks = 4;

// Indexed by MenuPictureId; neither masked nor filtered, so that the lettering keeps its exact pixels.
inline constexpr std::array<PictureFile, 3> kMenuPictures{{
    {"title.png", 0, 0, 1, platform::kImageNone},  // the game's name, in letters of the built-in font enlarged
    {"plates.png", kPlateWidth, kPlateHeight, kPlateLooks, platform::kImageNone},  // frame k is PlateLook k
    {"sides.png", kSideMarkWidth, kSideMarkHeight, kSideMarks, platform::kImageNone},
}};

inline std::string MenuPicturePath(MenuPictureId id) { return std::string(kPictureFolder) + kMenuPictures[id].File; }

// Loads a picture of the table from `path`, whole or cut into its frames. No image, with `why`, on failure.
inline platform::Image LoadPicture(platform::ImageStore& images, const PictureFile& picture, const std::string& path,
                                   std::string* why) {
  if (picture.CellWidth == 0) return images.load(path, picture.Flags, why);
  return images.load_strip(path, picture.CellWidth, picture.CellHeight, 0, picture.Count, picture.Flags, why);
}

}  // namespace brindlemark
