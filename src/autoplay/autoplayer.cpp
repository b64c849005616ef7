#include "autoplay/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/egg_kind.h"
#include "platform/core/engine.h"

namespace nestfall {
namespace {

constexpr float kPathStep = 0.08f;
constexpr float kLongestPath = 40;
constexpr float kBlastRadius = 3;

struct Cell {
  Vector3 position;
  int kind;
};

std::vector<Cell> Snapshot(const EggList& board) {
  std::vector<Cell> cells;
  cells.reserve(board.size());
  for (const Ref<GameObject>& entry : board) {
    if (const GameObject* egg = entry.Get()) {
      cells.push_back({egg->transform().position(), EggStateOf(*egg).eggIndex});
    }
  }
  return cells;
}

bool Matches(int a, int b) { return a == b || a == kMultiColorEgg || b == kMultiColorEgg; }

/// How good a landing of `kind` at `cell` is: eggs that burst, and more for eggs that drop.
float ValueOfLanding(std::vector<Cell> cells, Vector3 cell, int kind) {
  cells.push_back({cell, kind});
  const std::size_t landed = cells.size() - 1;
  std::vector<bool> inGroup(cells.size(), false);
  std::vector<std::size_t> open{landed};
  inGroup[landed] = true;
  int groupSize = 1;
  while (!open.empty()) {
    const std::size_t at = open.back();
    open.pop_back();
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (inGroup[i] || Distance(cells[i].position, cells[at].position) >= kNeighbourRadius)
        continue;
      if (!Matches(cells[i].kind, kind)) continue;
      inGroup[i] = true;
      ++groupSize;
      open.push_back(i);
    }
  }

  float sameColourNeighbours = 0;
  for (std::size_t i = 0; i < landed; ++i) {
    if (cells[i].kind == kind && Distance(cells[i].position, cell) < kNeighbourRadius) {
      sameColourNeighbours += 1;
    }
  }
  // Keep the wall high: a landing low down brings the danger line nearer.
  const float height = cell.y * 0.02f;
  if (groupSize < kMinGroupSize) return 0.3f * sameColourNeighbours + height;

  // What stays hangs from the top row; whatever is not linked to it drops.
  float top = -1e9f;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (!inGroup[i]) top = std::max(top, cells[i].position.y);
  }
  std::vector<bool> linked(cells.size(), false);
  open.clear();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (!inGroup[i] && cells[i].position.y > top - 0.1f) {
      linked[i] = true;
      open.push_back(i);
    }
  }
  while (!open.empty()) {
    const std::size_t at = open.back();
    open.pop_back();
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (inGroup[i] || linked[i]) continue;
      if (Distance(cells[i].position, cells[at].position) >= kNeighbourRadius) continue;
      linked[i] = true;
      open.push_back(i);
    }
  }
  const auto dropped = std::count_if(linked.begin(), linked.end(), [](bool l) { return !l; }) -
                       static_cast<long>(groupSize);
  return 10.0f + groupSize + 1.5f * static_cast<float>(dropped) + height;
}

float ValueOfBlast(const std::vector<Cell>& cells, Vector3 at) {
  return static_cast<float>(std::count_if(cells.begin(), cells.end(), [at](const Cell& c) {
    return Distance(c.position, at) < kBlastRadius;
  }));
}

/// Follows the straight path of a shot fired at `degrees`, bouncing off the side walls, to its
/// first contact with the wall; the value of what happens there, or nothing.
std::optional<float> ValueOfAim(const AutoplayView& view, const std::vector<Cell>& cells,
                                const std::vector<Vector3>& positions, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  Vector3 direction{-std::sin(radians), std::cos(radians), 0};
  Vector3 at = view.firePoint;
  const bool grenade = IsGrenade(view.loadedKind);
  const float reach = grenade ? kCellReach : kLandingReach;
  float step = kPathStep;
  for (float travelled = 0; travelled < kLongestPath; travelled += step) {
    at += direction * step;
    if (at.x < view.leftBounceX || at.x > view.rightBounceX) {
      direction.x = -direction.x;
      at.x = std::clamp(at.x, view.leftBounceX, view.rightBounceX);
    }
    if (at.y > view.topLimit) return std::nullopt;
    float nearest = 1e9f;
    for (const Cell& cell : cells) nearest = std::min(nearest, Distance(cell.position, at));
    // Far from every egg the path can stride ahead, but never past the next wall bounce.
    const float toWall = std::min(at.x - view.leftBounceX, view.rightBounceX - at.x);
    step = std::max(kPathStep, std::min(nearest - reach, toWall));
    if (nearest > reach) continue;
    if (grenade) return ValueOfBlast(cells, at);
    const LandingCell landing = ChooseLandingCell(positions, at);
    if (landing.cell) return ValueOfLanding(cells, *landing.cell, view.loadedKind);
  }
  return std::nullopt;
}

}  // namespace

float Autoplayer::ChooseAim(const AutoplayView& view) {
  if (!view.board) return 0;
  const std::vector<Cell> cells = Snapshot(*view.board);
  std::vector<Vector3> positions;
  positions.reserve(cells.size());
  for (const Cell& cell : cells) positions.push_back(cell.position);
  float bestAim = 0;
  float bestValue = -1;
  // From the middle outwards, so that among equal values the straighter shot wins.
  for (int step = 0; step <= 2 * static_cast<int>(kWidestAim); ++step) {
    const float degrees = (step % 2 == 0 ? 1.0f : -1.0f) * static_cast<float>((step + 1) / 2);
    const auto value = ValueOfAim(view, cells, positions, degrees);
    if (value && *value > bestValue) {
      bestValue = *value;
      bestAim = degrees;
    }
  }
  return bestAim;
}

Vector2 Autoplayer::PointerFor(float degrees, int screenWidth, int screenHeight) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  const float reach = 0.5f * static_cast<float>(screenHeight);
  return {0.5f * static_cast<float>(screenWidth) - std::sin(radians) * reach,
          std::cos(radians) * reach};
}

void Autoplayer::Feed(long frame, Input& input, Engine& engine) {
  if (inner_) inner_->Feed(frame, input, engine);
  if (aiming_) {
    // The cannon turned to the pointer in the frame of the press; letting go fires.
    input.ReleasePointer(pointer_);
    aiming_ = false;
    nextDecisionAt_ = engine.time().time() + kPause;
    return;
  }
  if (engine.time().time() < nextDecisionAt_) return;
  const auto view = look_(engine);
  if (!view || !view->readyToShoot) return;
  pointer_ = PointerFor(ChooseAim(*view), engine.screenWidth(), engine.screenHeight());
  input.PressPointer(pointer_);
  aiming_ = true;
}

}  // namespace nestfall
