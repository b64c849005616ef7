#include "board/board.h"

#include <algorithm>

namespace nestfall {
namespace {

bool IsOccupied(const std::vector<Vector3>& positions, Vector3 cell) {
  return std::any_of(positions.begin(), positions.end(),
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
