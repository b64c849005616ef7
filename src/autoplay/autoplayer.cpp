#include "autoplay/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include "board/cluster_match.h"
#include "board/detached_eggs.h"
#include "board/egg_kind.h"
#include "board/grenade_blast.h"
#include "board/landing.h"
#include "platform/core/engine.h"
#include "round/aim.h"
#include "round/placed_eggs.h"

namespace nestfall {
namespace {

constexpr float kPathStep = 0.08f;
constexpr float kLongestPath = 40;

EggCells Snapshot(const EggList& board) { return CellsOf(ViewBoard(board)); }

/// How good a landing of `kind` at `cell` is: eggs that burst, and more for eggs that drop.
float ValueOfLanding(const AimView& view, EggCells cells, Vector3 cell, int kind) {
  float sameColourNeighbours = 0;
  for (const EggCell& egg : cells) {
    if (egg.kind == kind && Distance(egg.position, cell) < kNeighbourRadius) {
      sameColourNeighbours += 1;
    }
  }
  // Keep the wall high: a landing low down brings the danger line nearer.
  const float height = cell.y * 0.02f;

  cells.push_back({cell, kind, false});
  const Removal burst = ClusterMatch(cells, cells.size() - 1, kNeighbourRadius, view.join);
  if (burst.eggs.empty()) return 0.3f * sameColourNeighbours + height;

  EggCells rest;
  for (std::size_t i = 0, next = 0; i < cells.size(); ++i) {
    if (next < burst.eggs.size() && burst.eggs[next] == i) {
      ++next;
    } else {
      rest.push_back(cells[i]);
    }
  }
  const auto anchors = view.topRowBottom ? TopRowEggs(rest, *view.topRowBottom) : HighestEgg(rest);
  const Removal dropped = DetachedEggs(rest, anchors, kNeighbourRadius, view.topLimit);
  return 10.0f + static_cast<float>(burst.eggs.size()) +
         1.5f * static_cast<float>(dropped.eggs.size()) + height;
}

/// Landings already valued in one decision: many aims end in the same cell.
class LandingValues {
 public:
  LandingValues(const AimView& view, const EggCells& cells) : view_(view), cells_(cells) {}

  float Of(Vector3 cell) {
    for (const auto& [known, value] : known_) {
      if (known.x == cell.x && known.y == cell.y && known.z == cell.z) return value;
    }
    const float value = ValueOfLanding(view_, cells_, cell, view_.loadedKind);
    known_.emplace_back(cell, value);
    return value;
  }

 private:
  const AimView& view_;
  const EggCells& cells_;
  std::vector<std::pair<Vector3, float>> known_;
};

/// The eggs by height, for the distance from a point on a path to the nearest of them: only
/// eggs within that distance in height need looking at. The root is taken once, of the least
/// square, which is the least distance exactly.
class NearestEgg {
 public:
  explicit NearestEgg(const std::vector<Vector3>& positions) : byHeight_(positions) {
    std::sort(byHeight_.begin(), byHeight_.end(),
              [](const Vector3& a, const Vector3& b) { return a.y < b.y; });
  }

  [[nodiscard]] float DistanceFrom(Vector3 at) const {
    if (byHeight_.empty()) return 1e9f;
    float leastSquare = std::numeric_limits<float>::max();
    const auto consider = [&](const Vector3& position) {
      const Vector3 d = position - at;
      if (d.y * d.y > leastSquare) return false;
      leastSquare = std::min(leastSquare, d.x * d.x + d.y * d.y + d.z * d.z);
      return true;
    };
    const auto middle =
        std::lower_bound(byHeight_.begin(), byHeight_.end(), at.y,
                         [](const Vector3& position, float y) { return position.y < y; });
    for (auto above = middle; above != byHeight_.end() && consider(*above); ++above) {
    }
    for (auto below = middle; below != byHeight_.begin() && consider(*(below - 1)); --below) {
    }
    return std::sqrt(leastSquare);
  }

  /// Whether every egg is surely farther from `at` than `distance`, known from the height of the
  /// lowest egg alone; the margin is far wider than the rounding of DistanceFrom.
  [[nodiscard]] bool SurelyFartherThan(Vector3 at, float distance) const {
    if (byHeight_.empty()) return false;
    const float belowLowest = byHeight_.front().y - at.y;
    return belowLowest * 0.9999f > distance + 1e-4f;
  }

 private:
  std::vector<Vector3> byHeight_;
};

/// Follows the straight path of a shot fired at `degrees`, bouncing off the side walls, to its
/// first contact with the wall; the value of what happens there, or nothing.
std::optional<float> ValueOfAim(const AimView& view, const EggCells& cells,
                                const std::vector<Vector3>& positions, const NearestEgg& nearestEgg,
                                LandingValues& landings, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  Vector3 direction{-std::sin(radians), std::cos(radians), 0};
  Vector3 at = view.firePoint;
  const bool grenade = IsGrenade(view.loadedKind);
  const float reach = grenade ? kGrenadeContact : kLandingReach;
  float step = kPathStep;
  for (float travelled = 0; travelled < kLongestPath; travelled += step) {
    const Vector3 before = at;
    at += direction * step;
    if (at.x < view.leftBounceX || at.x > view.rightBounceX) {
      direction.x = -direction.x;
      at.x = std::clamp(at.x, view.leftBounceX, view.rightBounceX);
    }
    if (at.y > view.topLimit) return std::nullopt;
    // Far from every egg the path can stride ahead, but never past the next wall bounce. Well
    // below the eggs the bounce is the nearer limit, and the nearest egg need not be looked for.
    const float toWall = std::min(at.x - view.leftBounceX, view.rightBounceX - at.x);
    if (nearestEgg.SurelyFartherThan(at, reach + toWall)) {
      step = std::max(kPathStep, toWall);
      continue;
    }
    const float nearest = nearestEgg.DistanceFrom(at);
    step = std::max(kPathStep, std::min(nearest - reach, toWall));
    if (nearest > reach) continue;
    if (grenade) return static_cast<float>(GrenadeBlast(cells, at).eggs.size());
    const LandingCell landing = ChooseLandingCell(positions, at);
    if (landing.cell) return landings.Of(*landing.cell);
    if (const auto contact = ChooseContactCell(positions, before, at)) return landings.Of(*contact);
  }
  return std::nullopt;
}

}  // namespace

float Autoplayer::ChooseAim(const AimView& view) {
  if (!view.board) return 0;
  const EggCells cells = Snapshot(*view.board);
  std::vector<Vector3> positions;
  positions.reserve(cells.size());
  for (const EggCell& cell : cells) positions.push_back(cell.position);
  const NearestEgg nearestEgg(positions);
  LandingValues landings(view, cells);
  float bestAim = 0;
  float bestValue = -1;
  // From the middle outwards, so that among equal values the straighter shot wins.
  for (int step = 0; step <= 2 * static_cast<int>(kWidestAutoplayAim); ++step) {
    const float degrees = (step % 2 == 0 ? 1.0f : -1.0f) * static_cast<float>((step + 1) / 2);
    const auto value = ValueOfAim(view, cells, positions, nearestEgg, landings, degrees);
    if (value && *value > bestValue) {
      bestValue = *value;
      bestAim = degrees;
    }
  }
  return bestAim;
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
  // From the cannon's pivot, where every aim is measured from.
  pointer_ = PointerForAim(ChooseAim(*view), PixelOf(engine, view->firePoint), AimReach(engine));
  input.PressPointer(pointer_);
  aiming_ = true;
}

}  // namespace nestfall
