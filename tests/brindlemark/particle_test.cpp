// Hit sparks: creation, flight and the 40-frame life, and the particle pass that removes sparks while it
// walks the list.
#include <gtest/gtest.h>

#include "brindlemark/game.h"
#include "support.h"

namespace brindlemark {
namespace {

TEST(Spark, CreateAppendsAndReturnsZero) {
  ParticleList particles;
  EXPECT_EQ(TParticle::Create(particles, 1, 2, 0, 0, 9, 9, 9), 0);
  EXPECT_EQ(TParticle::Create(particles, 5, 6, -1, 1, 10, 20, 30), 0);
  ASSERT_EQ(particles.size(), 2u);
  const TParticle& last = *particles.back();
  EXPECT_EQ(last.Pos->X, 5);
  EXPECT_EQ(last.Pos->Y, 6);
  EXPECT_EQ(last.Vel->X, -1);
  EXPECT_EQ(last.Vel->Y, 1);
  EXPECT_EQ(last.R, 10);
  EXPECT_EQ(last.G, 20);
  EXPECT_EQ(last.B, 30);
  EXPECT_EQ(last.Life, 0);
}

TEST(Spark, LivesFortyUpdatesAndMovesOnEach) {
  ParticleList particles;
  TParticle::Create(particles, 100, 100, -1, -1, 0, 0, 0);
  const auto spark = particles.front();
  for (int i = 1; i < 40; ++i) {
    spark->Update(particles);
    ASSERT_EQ(particles.size(), 1u) << i;
  }
  spark->Update(particles);
  EXPECT_TRUE(particles.empty());
  EXPECT_EQ(spark->Life, 40);
  EXPECT_EQ(spark->Pos->X, 60);
  EXPECT_EQ(spark->Pos->Y, 60);
}

// One particle pass with the camera at (scroll_x, scroll_y).
void Pass(test::Table& t, int mx = 0, int my = 0) {
  t.input.pointer_moved(mx, my);
  UpdateCamera(t.game, t.input);
  t.list.begin_frame();
  DrawParticles(t.game, t.list);
}

TEST(ParticlePass, DrawsEachSparkGrowingAndFadingInItsColour) {
  test::Table t;
  TParticle::Create(t.game.Particles, 50, 60, 0, 0, 10, 20, 30);
  Pass(t, 320, 200);  // Scroll (-192, -120)
  ASSERT_EQ(t.list.commands().size(), 1u);
  const auto& first = t.list.commands()[0];
  EXPECT_EQ(first.kind, platform::DrawKind::Rect);
  EXPECT_EQ(first.x, 50 - 192);
  EXPECT_EQ(first.y, 60 - 120);
  EXPECT_FLOAT_EQ(first.w, 2.25f);
  EXPECT_FLOAT_EQ(first.h, 2.25f);
  EXPECT_FLOAT_EQ(first.alpha, 1 - 1 / 40.0f);
  EXPECT_EQ(first.colour, (platform::Rgb{10, 20, 30}));
  for (int frame = 2; frame <= 40; ++frame) Pass(t);
  // The last drawing, at Life 40 after its removal: clear and 12 pixels square, where it was made.
  ASSERT_EQ(t.list.commands().size(), 1u);
  const auto& last = t.list.commands()[0];
  EXPECT_EQ(last.x, 50);
  EXPECT_EQ(last.y, 60);
  EXPECT_FLOAT_EQ(last.w, 12);
  EXPECT_FLOAT_EQ(last.alpha, 0);
  EXPECT_TRUE(t.game.Particles.empty());
  Pass(t);
  EXPECT_TRUE(t.list.commands().empty());
}

TEST(ParticlePass, RemovalsDuringThePassSkipAndRepeatNothing) {
  // Ages 39, 0, 39, 39, 10, 39: the old ones leave in this pass, between and next to the young ones.
  test::Table t;
  const float ages[] = {39, 0, 39, 39, 10, 39};
  std::vector<std::shared_ptr<TParticle>> sparks;
  for (int i = 0; i < 6; ++i) {
    TParticle::Create(t.game.Particles, i * 10, 0, 0, 0, i, 0, 0);
    t.game.Particles.back()->Life = ages[i];
    sparks.push_back(t.game.Particles.back());
  }
  Pass(t);
  const auto& cmds = t.list.commands();
  ASSERT_EQ(cmds.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(cmds[i].colour.r, i) << "visited in list order, each once";
    EXPECT_EQ(sparks[i]->Life, ages[i] + 1) << i;
  }
  ASSERT_EQ(t.game.Particles.size(), 2u);
  EXPECT_EQ(t.game.Particles.front(), sparks[1]);
  EXPECT_EQ(t.game.Particles.back(), sparks[4]);
}

TEST(ParticlePass, FiftySparksOfAStrikeLiveThroughFortyFramesFromTheStrike) {
  test::Table t;
  const UnitRef striker = test::Put(t.game, 0, 0, 2, 2);
  const UnitRef target = test::Put(t.game, 1, 0, 3, 2);
  CalcPaths(t.game);
  t.game.Selected = striker;
  t.PointAt(3, 2);
  t.Click(platform::kMouseRight);
  t.Frame();  // the strike, and the sparks' first update
  ASSERT_EQ(t.game.Particles.size(), 50u);
  for (const auto& spark : t.game.Particles) ASSERT_EQ(spark->Life, 1);
  for (int frame = 2; frame <= 39; ++frame) t.Frame();
  EXPECT_EQ(t.game.Particles.size(), 50u);
  t.Frame();
  EXPECT_TRUE(t.game.Particles.empty());
}

}  // namespace
}  // namespace brindlemark
