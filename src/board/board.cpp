#include "board/board.h"

#include <algorithm>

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
  const auto found =
      std::ranges::find_if(eggs, [&egg](const BoardEgg& entry) { return entry.object == &egg; });
  return static_cast<std::size_t>(found - eggs.begin());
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
  std::ranges::sort(eggs);
  std::erase_if(board, [&eggs](const Ref<GameObject>& entry) {
    return std::ranges::binary_search(eggs, entry.Get());
  });
}

void RemoveFromBoard(EggList& board, const GameObject& egg) {
  std::erase_if(board, [&egg](const Ref<GameObject>& entry) { return entry.Get() == &egg; });
}

}  // namespace nestfall
