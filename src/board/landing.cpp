#include "board/landing.h"

#include <algorithm>
#include <cmath>

namespace nestfall {
namespace {

/// Whether `a` and `b` are surely farther apart than `distance`, seen from one coordinate: a
/// quick test ahead of Distance, with a margin far wider than Distance's rounding.
bool SurelyApart(Vector3 a, Vector3 b, float distance) {
  return std::abs(a.y - b.y) > distance * 1.001f || std::abs(a.x - b.x) > distance * 1.001f;
}

/// Paths that graze an egg's half-width, or cells equally near but for rounding, are told apart
/// by more than this, so that a shot aimed along a lattice line behaves the same on every column.
constexpr float kContactTolerance = 1e-3f;
constexpr float kContactReach = kCellReach - kContactTolerance;

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

std::optional<float> MeetingFraction(Vector3 from, Vector3 step, Vector3 centre, float reach,
                                     float longest) {
  const Vector3 offset = from - centre;
  const float a = Dot(step, step);
  const float b = Dot(step, offset);
  if (a <= 0 || b >= 0) return std::nullopt;
  const float closest = std::min(longest, -b / a);
  if (Distance(from + step * closest, centre) >= reach) return std::nullopt;
  const float c = Dot(offset, offset) - reach * reach;
  if (c <= 0) return 0.0f;
  return (-b - std::sqrt(std::max(0.0f, b * b - a * c))) / a;
}

bool IsCellOccupied(const std::vector<Vector3>& positions, Vector3 cell) {
  return std::any_of(positions.begin(), positions.end(), [cell](Vector3 egg) {
    return !SurelyApart(egg, cell, kOccupiedRadius) && Distance(egg, cell) < kOccupiedRadius;
  });
}

std::optional<Vector3> ChooseContactCell(const std::vector<Vector3>& positions, Vector3 from,
                                         Vector3 to) {
  const Vector3 step = to - from;
  std::optional<float> first;
  for (const Vector3 centre : positions) {
    const auto fraction = MeetingFraction(from, step, centre, kContactReach);
    if (fraction && (!first || *fraction < *first)) first = fraction;
  }
  if (!first) return std::nullopt;

  const Vector3 contact = from + step * *first;
  std::optional<Vector3> nearest;
  float nearestDistance = 0;
  for (const Vector3 centre : positions) {
    if (SurelyApart(centre, contact, kLandingReach) || Distance(centre, contact) > kLandingReach) {
      continue;
    }
    for (const Vector3 cell : NeighbourCells(centre)) {
      const float distance = Distance(cell, contact);
      if (nearest && distance > nearestDistance - kContactTolerance) continue;
      if (IsCellOccupied(positions, cell)) continue;
      nearest = cell;
      nearestDistance = distance;
    }
  }
  return nearest;
}

LandingCell ChooseLandingCell(const std::vector<Vector3>& positions, Vector3 pos) {
  LandingCell found;
  for (const Vector3 centre : positions) {
    if (SurelyApart(centre, pos, kLandingReach) || Distance(centre, pos) > kLandingReach) continue;
    found.touched = true;
    for (const Vector3 cell : NeighbourCells(centre)) {
      if (Distance(cell, pos) > kCellReach) continue;
      if (IsCellOccupied(positions, cell)) continue;
      found.cell = cell;
      return found;
    }
  }
  return found;
}

std::optional<Vector3> ChooseTopRowCell(const std::vector<Vector3>& positions, float rowStartX,
                                        float rowY, float x) {
  // A shot that came up beside a top-row egg takes the free cell beside it rather than the
  // egg's own.
  const float nearest = std::nearbyint(x / kColumnPitch);
  const float firstColumn = rowStartX / kColumnPitch;
  std::optional<Vector3> best;
  for (int k = 0; k < kWideRowCells; ++k) {
    const Vector3 cell{kColumnPitch * (std::nearbyint(firstColumn) + static_cast<float>(k)), rowY,
                       0};
    if (IsCellOccupied(positions, cell)) continue;
    const float column = cell.x / kColumnPitch;
    if (!best || std::abs(column - nearest) < std::abs(best->x / kColumnPitch - nearest)) {
      best = cell;
    }
  }
  return best;
}

}  // namespace nestfall
