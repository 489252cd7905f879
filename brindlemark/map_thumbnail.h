// A battlefield in small, for choosing a map: one block a tile, land in the grass's colour and water as the
// battlefield shows it over grass. Made once when the start screen opens, from each map's terrain.
#pragma once

#include <cstdint>

#include "brindlemark/grid.h"
#include "platform/colour.h"
#include "platform/image_data.h"
#include "platform/image_store.h"

namespace brindlemark {

// Pixels a tile takes in a thumbnail, on each axis.
inline constexpr int kThumbnailTile = 2;
inline constexpr int kThumbnailWidth = kColumns * kThumbnailTile;
inline constexpr int kThumbnailHeight = kRows * kThumbnailTile;

// The mean colour of every frame of `image`, each pixel weighted by how much it covers.
platform::Rgb MeanColour(const platform::ImageStore& images, platform::Image image);

// The colours a thumbnail paints land and water in: the grass's mean, and the water's mean laid over it at the
// battlefield's water alpha.
struct ThumbnailColours {
  platform::Rgb land;
  platform::Rgb water;
};
ThumbnailColours ColoursOf(const platform::ImageStore& images, platform::Image grass, platform::Image water);

// The thumbnail of `terrain` (0 land, above 0 water), opaque throughout.
platform::Pixels MapThumbnail(const TerrainGrid& terrain, const ThumbnailColours& colours);

}  // namespace brindlemark
