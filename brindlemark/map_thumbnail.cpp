// Map thumbnails; see map_thumbnail.h.
#include "brindlemark/map_thumbnail.h"

#include <cmath>

#include "brindlemark/map_format.h"
#include "brindlemark/terrain.h"

namespace brindlemark {

namespace {

// Paints a map in small from two flat colours. ColoursOf averages the grass and water pictures
// with MeanColour, then lays the water over the land channel by channel with Mixed, and
// MapThumbnail fills a block for each tile from the result. The colours do not depend on the
// terrain, so one pair serves many maps. Mixed rounds to the nearest whole: 100 under 200 at alpha
// 0.25 gives 125.
int Mixed(int under, int over, double alpha) { return static_cast<int>(std::lround(under + (over - under) * alpha)); }

}  // namespace

platform::Rgb MeanColour(const platform::ImageStore& images, platform::Image image) {
  double sum[3] = {0, 0, 0};
  double weight = 0;
  for (int n = 0; n < images.frame_count(image); ++n) {
    const platform::Pixels& frame = images.frame(image, n);
    for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 4) {
      // Coverage from 0 to 1, so clear pixels add nothing and their hidden colour cannot tint the
      // mean.
      const double a = frame.rgba[i + 3] / 255.0;
      for (std::size_t k = 0; k < 3; ++k) sum[k] += frame.rgba[i + k] * a;
      weight += a;
    }
  }
  // No frames, or wholly clear ones, leave nothing to divide by.
  if (weight == 0) return platform::Rgb{0, 0, 0};
  return platform::Rgb{static_cast<int>(std::lround(sum[0] / weight)), static_cast<int>(std::lround(sum[1] / weight)),
                       static_cast<int>(std::lround(sum[2] / weight))};
}

ThumbnailColours ColoursOf(const platform::ImageStore& images, platform::Image grass, platform::Image water) {
  const platform::Rgb land = MeanColour(images, grass);
  const platform::Rgb wet = MeanColour(images, water);
  return {land, platform::Rgb{Mixed(land.r, wet.r, kWaterAlpha), Mixed(land.g, wet.g, kWaterAlpha),
                              Mixed(land.b, wet.b, kWaterAlpha)}};
}

platform::Pixels MapThumbnail(const TerrainGrid& terrain, const ThumbnailColours& colours) {
  platform::Pixels picture;
  picture.width = kThumbnailWidth;
  picture.height = kThumbnailHeight;
  picture.has_alpha = true;
  picture.rgba.resize(static_cast<std::size_t>(kThumbnailWidth) * kThumbnailHeight * 4);
  for (int y = 0; y < kThumbnailHeight; ++y)
    for (int x = 0; x < kThumbnailWidth; ++x) {
      // Whole division maps a block's pixels to one tile: the last pixel (63, 39) falls in column
      // 31, row 19.
      const bool land = IsLand(terrain[x / kThumbnailTile][y / kThumbnailTile]);
      const platform::Rgb colour = land ? colours.land : colours.water;
      std::uint8_t* p = picture.at(x, y);
      p[0] = static_cast<std::uint8_t>(colour.r);
      p[1] = static_cast<std::uint8_t>(colour.g);
      p[2] = static_cast<std::uint8_t>(colour.b);
      p[3] = 255;
    }
  return picture;
}

}  // namespace brindlemark
