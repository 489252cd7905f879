// Hit sparks: small squares thrown by every strike, which fly, grow and fade over 40 frames. The Particles
// list is the only lasting holder of a spark; a spark takes itself off the list on its 40th update.
#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "brindlemark/point.h"
#include "platform/draw_list.h"

namespace brindlemark {

struct Game;
struct TParticle;

using ParticleList = std::list<std::shared_ptr<TParticle>>;

inline constexpr float kSparkLife = 40.0f;

struct TParticle {
  PointRef Pos;  // top-left corner in battlefield pixels
  PointRef Vel;  // pixels per frame
  std::int32_t R = 0;
  std::int32_t G = 0;
  std::int32_t B = 0;
  float Life = 0;  // frames lived

  // Appends a new spark to the end of `particles`.
  static int Create(ParticleList& particles, std::int32_t x, std::int32_t y, std::int32_t vx, std::int32_t vy,
                    std::int32_t r, std::int32_t g, std::int32_t b);
  // One frame of flight and ageing; on the 40th the spark removes itself from `particles`.
  int Update(ParticleList& particles);
};

// Updates and draws every spark in list order, oldest first. A spark that removes itself is still drawn
// in that frame, and the sparks after it are each visited exactly once.
void DrawParticles(Game& game, platform::DrawList& list);

}  // namespace brindlemark
