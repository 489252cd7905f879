// Loading the five pictures: frame counts and sizes, the game's own mask colour, and the one line naming a
// missing or too small file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "pellicor/game.h"
#include "pellicor/layout.h"
#include "png_writer.h"

namespace pellicor::test {
namespace {

// Runs a test inside a fresh temporary folder, since the pictures are read by paths relative to it.
class InTempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device device;
    root_ = std::filesystem::temp_directory_path() / ("pellicor-images-" + std::to_string(device()));
    std::filesystem::create_directories(root_ / "gfx");
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(root_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  // A picture without alpha holding `frames` frames of the file's size in one row, its top-left pixel of
  // colour `corner`.
  static void Write(const PictureFile& file, int frames, std::array<std::uint8_t, 3> corner = {40, 40, 40}) {
    const int width = file.frame_width * frames;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * file.frame_height * 3), 40);
    std::copy(corner.begin(), corner.end(), rgb.begin());
    ASSERT_TRUE(pngwrite::save(std::string("gfx/") + file.name, pngwrite::encode_rgb(width, file.frame_height, rgb)));
  }
  static void WriteAll() {
    for (const PictureFile& file : kPictures) Write(file, file.frames);
  }

 private:
  std::filesystem::path root_;
  std::filesystem::path previous_;
};

TEST_F(InTempFolder, LoadsTheFivePicturesAsTheirStrips) {
  WriteAll();
  platform::ImageStore images;
  Game game;
  std::string why;
  EXPECT_TRUE(LoadImages(game, images, &why)) << why;
  struct Case {
    platform::Image image;
    const PictureFile& file;
  };
  const Case cases[] = {
      {game.BoardImage, kBoardPicture}, {game.CellImage, kCellPicture},     {game.PointerImage, kPointerPicture},
      {game.TitleImage, kTitlePicture}, {game.BannerImage, kBannerPicture},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.name);
    EXPECT_EQ(images.frame_count(c.image), c.file.frames);
    EXPECT_EQ(images.width(c.image), c.file.frame_width);
    EXPECT_EQ(images.height(c.image), c.file.frame_height);
    EXPECT_TRUE(images.filtered(c.image));
    EXPECT_EQ(images.name(c.image), std::string("gfx/") + c.file.name);
  }
}

TEST_F(InTempFolder, SetsTheGamesMaskColourBeforeLoading) {
  WriteAll();
  Write(kBoardPicture, 1, {255, 0, 255});
  Write(kCellPicture, kCellPicture.frames, {0, 0, 0});
  platform::ImageStore images;  // its own mask colour, black, would mask the cells' black corner instead
  Game game;
  std::string why;
  ASSERT_TRUE(LoadImages(game, images, &why)) << why;
  EXPECT_EQ(images.frame(game.BoardImage, 0).at(0, 0)[3], 0) << "magenta is transparent";
  EXPECT_EQ(images.frame(game.BoardImage, 0).at(1, 0)[3], 255);
  EXPECT_EQ(images.frame(game.CellImage, 0).at(0, 0)[3], 255) << "black is drawn";
}

TEST_F(InTempFolder, NamesTheFirstMissingOrTooSmallPicture) {
  WriteAll();
  std::filesystem::remove("gfx/0003.png");
  Write(kPointerPicture, kPointerPicture.frames - 1);
  platform::ImageStore images;
  Game game;
  std::string why;
  ASSERT_FALSE(LoadImages(game, images, &why));
  EXPECT_NE(why.find("gfx/0002.png"), std::string::npos) << why;
  EXPECT_EQ(why.find('\n'), std::string::npos);

  Write(kPointerPicture, kPointerPicture.frames);
  ASSERT_FALSE(LoadImages(game, images, &why));
  EXPECT_NE(why.find("gfx/0003.png"), std::string::npos) << why;
}

}  // namespace
}  // namespace pellicor::test
