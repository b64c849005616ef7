#include "board/board.h"

#include <algorithm>

namespace nestfall {

LandingCell ChooseLandingCell(const EggList& board, Vector3 pos) {
  LandingCell found;
  for (const Ref<GameObject>& entry : board) {
    const GameObject* egg = entry.Get();
    if (!egg) continue;
    const Vector3 centre = egg->transform().position();
    if (Distance(centre, pos) > kLandingReach) continue;
    found.touched = true;
    for (const Vector3 cell : NeighbourCells(centre)) {
      if (Distance(cell, pos) > kCellReach) continue;
      if (IsCellOccupied(board, cell)) continue;
      found.cell = cell;
      return found;
    }
  }
  return found;
}

bool IsCellOccupied(const EggList& board, Vector3 cell) {
  return std::ranges::any_of(board, [cell](const Ref<GameObject>& entry) {
    const GameObject* egg = entry.Get();
    return egg && Distance(egg->transform().position(), cell) < kOccupiedRadius;
  });
}

std::vector<BoardEgg> SnapshotBoard(const EggList& board) {
  std::vector<BoardEgg> eggs;
  eggs.reserve(board.size());
  for (const Ref<GameObject>& entry : board) {
    if (const GameObject* egg = entry.Get()) {
      eggs.push_back({egg->transform().position(), &EggStateOf(*egg)});
    }
  }
  return eggs;
}

void MarkConnected(const EggList& board, const GameObject& anchor, float radius) {
  MarkLinked(board, anchor, radius, [](const EggState&, const EggState&) { return true; });
}

void ResetEggStates(const EggList& board) {
  for (const Ref<GameObject>& entry : board) {
    if (const GameObject* egg = entry.Get()) EggStateOf(*egg).state = 0;
  }
}

void RemoveFromBoard(EggList& board, const GameObject& egg) {
  std::erase_if(board, [&egg](const Ref<GameObject>& entry) { return entry.Get() == &egg; });
}

}  // namespace nestfall
