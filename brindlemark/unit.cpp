// Units: creation, moving, striking, walking and drawing; see unit.h.
#include "brindlemark/unit.h"

#include <algorithm>
#include <string>

#include "brindlemark/draw.h"
#include "brindlemark/game.h"
#include "brindlemark/particle.h"
#include "platform/font.h"

namespace brindlemark {

namespace {

constexpr int kStepPixels = 4;
constexpr int kLabelRise = 8;
constexpr platform::Rgb kHitColour{200, 100, 80};
constexpr platform::Rgb kFallColour{0, 0, 0};

// Takes the next node from the start end of the pending route: the node nearest the unit.
void TakeNextNode(TUnit& unit) {
  if (!unit.Path->Parent) {
    unit.Node = std::move(unit.Path);
    unit.Path = nullptr;
    return;
  }
  NodeRef child = unit.Path;
  while (child->Parent->Parent) child = child->Parent;
  unit.Node = std::move(child->Parent);
  child->Parent = nullptr;
}

// One 4-pixel step along one axis toward `target`; a step never overshoots, as both lie on the 4-pixel grid.
void StepToward(std::int32_t& position, std::int32_t target) {
  if (target < position) position -= kStepPixels;
  if (target > position) position += kStepPixels;
}

}  // namespace

double KindMultiplier(int attacker, int target) {
  if (target == attacker + 1 || (attacker == 2 && target == 0)) return 1.5;
  if (target == attacker - 1 || (attacker == 0 && target == 2)) return 0.5;
  return 1.0;
}

bool Walking(const TUnit& unit) { return unit.Path || unit.Node; }

int TUnit::Load(Game& game, platform::ImageStore& images, std::string* why) {
  if (!LoadPictures(game, images, {kUnitPicture}, why)) return 0;
  return TNode::Load(game, images, why);
}

UnitRef TUnit::Create(std::int32_t team, std::int32_t kind, std::int32_t x, std::int32_t y) {
  auto unit = std::make_shared<TUnit>();
  unit->Team = team;
  unit->Char = kind;
  unit->Pos = TPoint::Create(x, y);
  unit->SPos = TPoint::Create(kTileSize * x, kTileSize * y);
  return unit;
}

int TUnit::Move(Game& game, std::int32_t x, std::int32_t y) {
  const UnitRef self = shared_from_this();  // the Units cell may be the last other holder
  Path = Paths[x][y];
  game.Units[Pos->X][Pos->Y] = nullptr;
  Pos = TPoint::Create(x, y);
  game.Units[x][y] = self;
  CalcPaths(game);
  Moved = 1;
  return 0;
}

int TUnit::Attack(Game& game, platform::Random& random, TUnit& target) {
  double damage = kBaseDamage + random.real(kDamageSpread);
  damage *= KindMultiplier(Char, target.Char);
  target.Health = static_cast<std::int32_t>(std::max(target.Health - damage, 0.0));
  const platform::Rgb colour = target.Health > 0 ? kHitColour : kFallColour;
  for (int i = 0; i < kSparksPerHit; ++i) {
    // The draws for one spark come in the order vy, vx, v, u.
    const int vy = random.integer(-1, 1);
    const int vx = random.integer(-1, 1);
    const double v = random.real(kTileSize);
    const double u = random.real(kTileSize);
    TParticle::Create(game.Particles, static_cast<std::int32_t>(target.SPos->X + u),
                      static_cast<std::int32_t>(target.SPos->Y + v), vx, vy, colour.r, colour.g, colour.b);
  }
  Attacked = 1;
  Moved = 1;
  return 0;
}

int TUnit::Update() {
  if (Path && !Node) TakeNextNode(*this);
  if (!Node) return 0;
  const std::int32_t tx = kTileSize * Node->Pos->X;
  const std::int32_t ty = kTileSize * Node->Pos->Y;
  StepToward(SPos->X, tx);
  StepToward(SPos->Y, ty);
  if (SPos->X == tx && SPos->Y == ty) Node = nullptr;
  return 0;
}

int TUnit::Render(const Game& game, platform::DrawList& list, int x, int y) const {
  const int sx = x + SPos->X;
  const int sy = y + SPos->Y;
  const platform::Image marks = game.Look.SideMarks;
  if (game.Look.DimActed && Moved != 0) list.set_colour(kActedShade.r, kActedShade.g, kActedShade.b);
  list.draw_image(marks, SideBase(Team), static_cast<float>(sx), static_cast<float>(sy + kTileSize - kSideMarkHeight));
  list.draw_image(game.Pictures.UnitImage, Char, static_cast<float>(sx), static_cast<float>(sy));
  list.set_colour(255, 255, 255);
  const std::string label = std::to_string(Health);
  const int width = platform::text_width(label);
  // Centred over the unit in single precision; an odd width drops the half pixel toward zero.
  const int lx = static_cast<int>(static_cast<float>(sx) + (16.0f - static_cast<float>(width) * 0.5f));
  const int ly = sy - kLabelRise;
  if (marks) {
    // On its side's tag the health needs no rim: the tag's own lightness sets it off from grass and water.
    list.draw_image(marks, SideTag(Team), static_cast<float>(sx), static_cast<float>(ly));
    const platform::Rgb text = kSideTagText[Team];
    list.set_colour(text.r, text.g, text.b);
  } else {
    DrawOutlinedText(list, label, lx, ly);
    SetTeamColour(list, Team);
  }
  list.draw_text(label, static_cast<float>(lx), static_cast<float>(ly));
  list.set_colour(255, 255, 255);
  return 0;
}

}  // namespace brindlemark
