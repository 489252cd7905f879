// Loading the five pictures: frame counts and sizes, and the one line naming a missing or too small file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "pellicor/game.h"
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
  static void Write(const std::string& name, int width, int height) {
    const std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3), 40);
    ASSERT_TRUE(pngwrite::save("gfx/" + name, pngwrite::encode_rgb(width, height, rgb)));
  }
  static void WriteAll() {
    Write("0000.png", 640, 480);
    Write("0001.png", 576, 128);
    Write("0002.png", 144, 32);
    Write("0003.png", 640, 480);
    Write("0004.png", 640, 480);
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
    int frames, width, height;
  };
  const Case cases[] = {
      {game.BoardImage, 1, 640, 480},  {game.CellImage, 64, 36, 32},    {game.PointerImage, 3, 48, 32},
      {game.TitleImage, 1, 640, 480},  {game.BannerImage, 2, 640, 240},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(images.frame_count(c.image), c.frames);
    EXPECT_EQ(images.width(c.image), c.width);
    EXPECT_EQ(images.height(c.image), c.height);
    EXPECT_TRUE(images.filtered(c.image));
  }
}

TEST_F(InTempFolder, NamesTheFirstMissingOrTooSmallPicture) {
  WriteAll();
  std::filesystem::remove("gfx/0003.png");
  Write("0002.png", 96, 32);  // two pointer frames instead of three
  platform::ImageStore images;
  Game game;
  std::string why;
  ASSERT_FALSE(LoadImages(game, images, &why));
  EXPECT_NE(why.find("gfx/0002.png"), std::string::npos) << why;
  EXPECT_EQ(why.find('\n'), std::string::npos);

  Write("0002.png", 144, 32);
  ASSERT_FALSE(LoadImages(game, images, &why));
  EXPECT_NE(why.find("gfx/0003.png"), std::string::npos) << why;
}

}  // namespace
}  // namespace pellicor::test
