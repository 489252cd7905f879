// --seed's promise as a player sees it, for either game's end-to-end tests: the picture a game shows is the same
// for the same seed, and another for another seed.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "xdriver.h"

namespace e2e {

// `picture_for(seed)` starts the game with --seed, takes the picture to compare and ends the game; an empty
// shot when it could not.
inline void ExpectTheSeedFixesThePicture(const std::function<Screenshot(const std::string& seed)>& picture_for,
                                         const std::string& seed, const std::string& other_seed) {
  const Screenshot first = picture_for(seed);
  ASSERT_FALSE(first.rgb.empty());
  EXPECT_EQ(picture_for(seed).rgb, first.rgb) << "the same seed, " << seed;
  EXPECT_NE(picture_for(other_seed).rgb, first.rgb) << "another seed, " << other_seed;
}

}  // namespace e2e
