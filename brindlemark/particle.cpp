// Hit sparks: flight, ageing and the particle pass; see particle.h.
#include "brindlemark/particle.h"

#include <algorithm>
#include <iterator>

#include "brindlemark/game.h"

namespace brindlemark {

int TParticle::Create(ParticleList& particles, std::int32_t x, std::int32_t y, std::int32_t vx, std::int32_t vy,
                      std::int32_t r, std::int32_t g, std::int32_t b) {
  auto spark = std::make_shared<TParticle>();
  spark->Pos = TPoint::Create(x, y);
  spark->Vel = TPoint::Create(vx, vy);
  spark->R = r;
  spark->G = g;
  spark->B = b;
  particles.push_back(std::move(spark));
  return 0;
}

int TParticle::Update(ParticleList& particles) {
  Pos->X += Vel->X;
  Pos->Y += Vel->Y;
  Life += 1.0f;
  if (Life < kSparkLife) return 0;
  // Erasing may drop the last holder of this spark, so nothing of it is touched afterwards.
  const auto self = std::find_if(particles.begin(), particles.end(),
                                 [this](const auto& spark) { return spark.get() == this; });
  if (self != particles.end()) particles.erase(self);
  return 0;
}

void DrawParticles(Game& game, platform::DrawList& list) {
  for (auto it = game.Particles.begin(); it != game.Particles.end();) {
    // Hold the spark and the next position: the update may take this spark off the list.
    const std::shared_ptr<TParticle> spark = *it;
    const auto next = std::next(it);
    spark->Update(game.Particles);
    list.set_alpha(1.0f - spark->Life / kSparkLife);
    list.set_colour(spark->R, spark->G, spark->B);
    const float size = 2.0f + spark->Life / 4.0f;
    list.draw_rect(static_cast<float>(game.Scroll->X + spark->Pos->X),
                   static_cast<float>(game.Scroll->Y + spark->Pos->Y), size, size);
    it = next;
  }
}

}  // namespace brindlemark
