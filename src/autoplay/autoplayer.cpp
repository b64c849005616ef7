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

/// Points sorted by height: the nearest to a place is among those whose height differs from it
/// by less than the nearest distance found so far.
class PointsByHeight {
 public:
  explicit PointsByHeight(std::vector<Vector3> points) : points_(std::move(points)) {
    std::sort(points_.begin(), points_.end(),
              [](const Vector3& a, const Vector3& b) { return a.y < b.y; });
  }

  /// The distance from `at` to the nearest point, 1e9 without points.
  [[nodiscard]] float Nearest(Vector3 at) const {
    float best = 1e9f;
    const auto middle = std::lower_bound(points_.begin(), points_.end(), at.y,
                                         [](const Vector3& point, float y) { return point.y < y; });
    for (auto up = middle; up != points_.end() && up->y - at.y < best; ++up) {
      best = std::min(best, Distance(*up, at));
    }
    for (auto down = middle; down != points_.begin();) {
      --down;
      if (at.y - down->y >= best) break;
      best = std::min(best, Distance(*down, at));
    }
    return best;
  }

 private:
  std::vector<Vector3> points_;
};

/// Points sorted into square buckets by x and y, so that the eggs near a place are found without
/// looking at every egg.
class PointGrid {
 public:
  static constexpr float kBucket = 0.9f;

  explicit PointGrid(const std::vector<Vector3>& points) : points_(points) {
    if (points.empty()) return;
    float right = points[0].x;
    float top = points[0].y;
    left_ = right;
    bottom_ = top;
    for (const Vector3& point : points) {
      left_ = std::min(left_, point.x);
      right = std::max(right, point.x);
      bottom_ = std::min(bottom_, point.y);
      top = std::max(top, point.y);
    }
    columns_ = static_cast<int>((right - left_) / kBucket) + 1;
    rows_ = static_cast<int>((top - bottom_) / kBucket) + 1;
    starts_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
    for (const Vector3& point : points) ++starts_[BucketOf(point) + 1];
    for (std::size_t i = 1; i < starts_.size(); ++i) starts_[i] += starts_[i - 1];
    order_.resize(points.size());
    std::vector<int> filled(starts_.begin(), starts_.end() - 1);
    for (std::size_t i = 0; i < points.size(); ++i) order_[filled[BucketOf(points[i])]++] = i;
  }

  /// Calls `visit(i)` for every point i that may lie within `radius` of `at`, and for no point
  /// further than `radius` plus a bucket's diagonal.
  template <class Visit>
  void Near(Vector3 at, float radius, Visit visit) const {
    if (points_.empty()) return;
    const int reach = static_cast<int>(std::ceil(radius / kBucket));
    const int column = static_cast<int>(std::floor((at.x - left_) / kBucket));
    const int row = static_cast<int>(std::floor((at.y - bottom_) / kBucket));
    for (int r = std::max(row - reach, 0); r <= std::min(row + reach, rows_ - 1); ++r) {
      for (int c = std::max(column - reach, 0); c <= std::min(column + reach, columns_ - 1); ++c) {
        for (std::size_t i : Bucket(c, r)) visit(i);
      }
    }
  }

 private:
  struct Range {
    const std::size_t* first;
    const std::size_t* last;
    [[nodiscard]] const std::size_t* begin() const { return first; }
    [[nodiscard]] const std::size_t* end() const { return last; }
  };
  static int Clamped(int index, int count) { return std::clamp(index, 0, count - 1); }
  [[nodiscard]] std::size_t BucketOf(Vector3 point) const {
    const int column = Clamped(static_cast<int>((point.x - left_) / kBucket), columns_);
    const int row = Clamped(static_cast<int>((point.y - bottom_) / kBucket), rows_);
    return static_cast<std::size_t>(row) * columns_ + column;
  }
  [[nodiscard]] Range Bucket(int column, int row) const {
    const std::size_t bucket = static_cast<std::size_t>(row) * columns_ + column;
    return {order_.data() + starts_[bucket], order_.data() + starts_[bucket + 1]};
  }

  const std::vector<Vector3>& points_;
  float left_ = 0;
  float bottom_ = 0;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::size_t> starts_;
  std::vector<std::size_t> order_;
};

/// How good a landing of `kind` at `cell` is: eggs that burst, and more for eggs that drop.
float ValueOfLanding(std::vector<Cell> cells, Vector3 cell, int kind) {
  cells.push_back({cell, kind});
  const std::size_t landed = cells.size() - 1;
  std::vector<Vector3> positions;
  positions.reserve(cells.size());
  for (const Cell& each : cells) positions.push_back(each.position);
  const PointGrid grid(positions);
  const auto neighbours = [&](std::size_t at, auto visit) {
    grid.Near(cells[at].position, kNeighbourRadius, [&](std::size_t i) {
      if (Distance(cells[i].position, cells[at].position) < kNeighbourRadius) visit(i);
    });
  };
  std::vector<bool> inGroup(cells.size(), false);
  std::vector<std::size_t> open{landed};
  inGroup[landed] = true;
  int groupSize = 1;
  while (!open.empty()) {
    const std::size_t at = open.back();
    open.pop_back();
    neighbours(at, [&](std::size_t i) {
      if (inGroup[i] || !Matches(cells[i].kind, kind)) return;
      inGroup[i] = true;
      ++groupSize;
      open.push_back(i);
    });
  }

  float sameColourNeighbours = 0;
  neighbours(landed, [&](std::size_t i) {
    if (i != landed && cells[i].kind == kind) sameColourNeighbours += 1;
  });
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
    neighbours(at, [&](std::size_t i) {
      if (inGroup[i] || linked[i]) return;
      linked[i] = true;
      open.push_back(i);
    });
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
                                const std::vector<Vector3>& positions,
                                const PointsByHeight& byHeight,
                                std::vector<std::pair<Vector3, float>>& landings, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  Vector3 direction{-std::sin(radians), std::cos(radians), 0};
  Vector3 at = view.firePoint;
  const bool grenade = IsGrenade(view.loadedKind);
  const float reach = grenade ? kCellReach : kLandingReach;
  float step = kPathStep;
  for (float travelled = 0; travelled < kLongestPath; travelled += step) {
    const Vector3 before = at;
    at += direction * step;
    if (at.x < view.leftBounceX || at.x > view.rightBounceX) {
      direction.x = -direction.x;
      at.x = std::clamp(at.x, view.leftBounceX, view.rightBounceX);
    }
    if (at.y > view.topLimit) return std::nullopt;
    const float nearest = byHeight.Nearest(at);
    // Far from every egg the path can stride ahead, but never past the next wall bounce.
    const float toWall = std::min(at.x - view.leftBounceX, view.rightBounceX - at.x);
    step = std::max(kPathStep, std::min(nearest - reach, toWall));
    if (nearest > reach) continue;
    if (grenade) return ValueOfBlast(cells, at);
    const LandingCell landing = ChooseLandingCell(positions, at);
    std::optional<Vector3> cell = landing.cell;
    if (!cell) cell = ChooseContactCell(positions, before, at);
    if (!cell) continue;
    // Many aims end in the same cell; its value is worked out once.
    for (const auto& [where, value] : landings) {
      if (where == *cell) return value;
    }
    landings.emplace_back(*cell, ValueOfLanding(cells, *cell, view.loadedKind));
    return landings.back().second;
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
  const PointsByHeight byHeight(positions);
  std::vector<std::pair<Vector3, float>> landings;
  float bestAim = 0;
  float bestValue = -1;
  // From the middle outwards, so that among equal values the straighter shot wins.
  for (int step = 0; step <= 2 * static_cast<int>(kWidestAim); ++step) {
    const float degrees = (step % 2 == 0 ? 1.0f : -1.0f) * static_cast<float>((step + 1) / 2);
    const auto value = ValueOfAim(view, cells, positions, byHeight, landings, degrees);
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
