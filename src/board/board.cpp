#include "board/board.h"

#include <algorithm>
#include <cmath>

namespace nestfall {
namespace {

/// Whether `a` and `b` are surely farther apart than `distance`, seen from one coordinate: a
/// quick test ahead of Distance, with a margin far wider than Distance's rounding.
bool SurelyApart(Vector3 a, Vector3 b, float distance) {
  return std::abs(a.y - b.y) > distance * 1.001f || std::abs(a.x - b.x) > distance * 1.001f;
}

bool IsOccupied(const std::vector<Vector3>& positions, Vector3 cell) {
  return std::any_of(positions.begin(), positions.end(), [cell](Vector3 egg) {
    return !SurelyApart(egg, cell, kOccupiedRadius) && Distance(egg, cell) < kOccupiedRadius;
  });
}

/// Paths that graze an egg's half-width, or cells equally near but for rounding, are told apart
/// by more than this, so that a shot aimed along a lattice line behaves the same on every column.
constexpr float kContactTolerance = 1e-3f;
constexpr float kContactReach = kCellReach - kContactTolerance;

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

/// The fraction of the path from `from` along `step` at which it comes within `reach` of
/// `centre` (0 when it starts there), for a path that gets strictly closer than `reach` while
/// approaching; none for a path that never does, or only moves away.
std::optional<float> MeetingFraction(Vector3 from, Vector3 step, Vector3 centre, float reach) {
  const Vector3 offset = from - centre;
  const float a = Dot(step, step);
  const float b = Dot(step, offset);
  if (a <= 0 || b >= 0) return std::nullopt;
  const float closest = std::min(1.0f, -b / a);
  if (Distance(from + step * closest, centre) >= reach) return std::nullopt;
  const float c = Dot(offset, offset) - reach * reach;
  if (c <= 0) return 0.0f;
  return (-b - std::sqrt(std::max(0.0f, b * b - a * c))) / a;
}

}  // namespace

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
      if (IsOccupied(positions, cell)) continue;
      nearest = cell;
      nearestDistance = distance;
    }
  }
  return nearest;
}

std::optional<Vector3> ChooseContactCell(const EggList& board, Vector3 from, Vector3 to) {
  return ChooseContactCell(PositionsOf(board), from, to);
}

std::vector<Vector3> PositionsOf(const EggList& board) {
  std::vector<Vector3> positions;
  positions.reserve(board.size());
  for (const Ref<GameObject>& entry : board) {
    if (const GameObject* egg = entry.Get()) positions.push_back(egg->transform().position());
  }
  return positions;
}

BoardView ViewBoard(const EggList& board) {
  BoardView eggs;
  eggs.reserve(board.size());
  for (const Ref<GameObject>& entry : board) {
    if (GameObject* egg = entry.Get()) {
      eggs.push_back({egg, &EggStateOf(*egg), egg->transform().position()});
    }
  }
  return eggs;
}

EggCells CellsOf(const BoardView& eggs) {
  EggCells cells;
  cells.reserve(eggs.size());
  for (const BoardEgg& egg : eggs) {
    cells.push_back({egg.position, egg.record->eggIndex, egg.record->haveBomb});
  }
  return cells;
}

std::vector<BoardEgg> EggsOf(const BoardView& eggs, const Removal& removal) {
  std::vector<BoardEgg> picked;
  picked.reserve(removal.eggs.size());
  for (const std::size_t index : removal.eggs) picked.push_back(eggs[index]);
  return picked;
}

std::size_t IndexOf(const BoardView& eggs, const GameObject& egg) {
  const auto found = std::find_if(eggs.begin(), eggs.end(),
                                  [&egg](const BoardEgg& entry) { return entry.object == &egg; });
  return static_cast<std::size_t>(found - eggs.begin());
}

LandingCell ChooseLandingCell(const EggList& board, Vector3 pos) {
  // Positions are read once; the occupancy tests rescan them.
  return ChooseLandingCell(PositionsOf(board), pos);
}

LandingCell ChooseLandingCell(const std::vector<Vector3>& positions, Vector3 pos) {
  LandingCell found;
  for (const Vector3 centre : positions) {
    if (SurelyApart(centre, pos, kLandingReach) || Distance(centre, pos) > kLandingReach) continue;
    found.touched = true;
    for (const Vector3 cell : NeighbourCells(centre)) {
      if (Distance(cell, pos) > kCellReach) continue;
      if (IsOccupied(positions, cell)) continue;
      found.cell = cell;
      return found;
    }
  }
  return found;
}

bool IsCellOccupied(const EggList& board, Vector3 cell) {
  return IsOccupied(PositionsOf(board), cell);
}

BoardIndex::BoardIndex(const BoardView& eggs, float radius)
    : eggs_(&eggs), bucket_(std::max(radius, 1e-3f)) {
  buckets_.reserve(eggs.size());
  for (std::size_t i = 0; i < eggs.size(); ++i) {
    const auto [column, row] = BucketOf(eggs[i].position);
    buckets_[Key(column, row)].push_back(i);
  }
}

std::pair<std::int64_t, std::int64_t> BoardIndex::BucketOf(Vector3 at) const {
  // Beyond any board, positions all share the outermost buckets; the distance test still holds.
  const auto index = [this](float value) {
    const float bucket = std::floor(value / bucket_);
    return std::isfinite(bucket) ? static_cast<std::int64_t>(std::clamp(bucket, -1e6f, 1e6f)) : 0;
  };
  return {index(at.x), index(at.y)};
}

void MarkConnected(const BoardView& eggs, const GameObject& anchor, float radius) {
  MarkLinked(eggs, anchor, radius, [](const EggState&, const EggState&) { return true; });
}

void MarkConnected(const EggList& board, const GameObject& anchor, float radius) {
  MarkConnected(ViewBoard(board), anchor, radius);
}

void ResetEggStates(const EggList& board) {
  for (const Ref<GameObject>& entry : board) {
    if (const GameObject* egg = entry.Get()) EggStateOf(*egg).state = 0;
  }
}

void RemoveFromBoard(EggList& board, std::vector<GameObject*> eggs) {
  std::sort(eggs.begin(), eggs.end());
  std::erase_if(board, [&eggs](const Ref<GameObject>& entry) {
    return std::binary_search(eggs.begin(), eggs.end(), entry.Get());
  });
}

void RemoveFromBoard(EggList& board, const GameObject& egg) {
  std::erase_if(board, [&egg](const Ref<GameObject>& entry) { return entry.Get() == &egg; });
}

}  // namespace nestfall
