#include "board/board.h"

#include <algorithm>
#include <cmath>

namespace nestfall {
namespace {

bool IsOccupied(const std::vector<Vector3>& positions, Vector3 cell) {
  return std::ranges::any_of(positions,
                             [cell](Vector3 egg) { return Distance(egg, cell) < kOccupiedRadius; });
}

}  // namespace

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

LandingCell ChooseLandingCell(const EggList& board, Vector3 pos) {
  // Positions are read once; the occupancy tests rescan them.
  return ChooseLandingCell(PositionsOf(board), pos);
}

LandingCell ChooseLandingCell(const std::vector<Vector3>& positions, Vector3 pos) {
  LandingCell found;
  for (const Vector3 centre : positions) {
    if (Distance(centre, pos) > kLandingReach) continue;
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
  std::ranges::sort(eggs);
  std::erase_if(board, [&eggs](const Ref<GameObject>& entry) {
    return std::ranges::binary_search(eggs, entry.Get());
  });
}

void RemoveFromBoard(EggList& board, const GameObject& egg) {
  std::erase_if(board, [&egg](const Ref<GameObject>& entry) { return entry.Get() == &egg; });
}

}  // namespace nestfall
