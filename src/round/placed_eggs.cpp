/*
 * Reads the scene's placed eggs into plain positions and cells, puts the board rules to them and
 * turns the answers back into eggs. A pass takes one ViewBoard, makes its cells with CellsOf and
 * hands the resulting Removal to EggsOf with the same view, because a Removal names eggs by their
 * index there. Nothing is kept between calls, and the list itself is changed here by
 * RemoveFromBoard alone.
 */
#include "round/placed_eggs.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace nestfall {

// Skips entries whose object is gone, so an index here can be lower than the egg's index in the
// list.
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
  // The indices are used unchecked, so `removal` must come from the cells of this same view.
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

std::optional<Vector3> ChooseContactCell(const EggList& board, Vector3 from, Vector3 to) {
  return ChooseContactCell(PositionsOf(board), from, to);
}

bool IsCellOccupied(const EggList& board, Vector3 cell) {
  return IsCellOccupied(PositionsOf(board), cell);
}

namespace {

/// The egg whose world y `beats` the best so far, from `start`; the earliest of equals.
template <class Beats>
Ref<GameObject> MostEgg(const EggList& board, float start, Beats beats) {
  Ref<GameObject> most;
  float mostY = start;
  for (const Ref<GameObject>& egg : board) {
    const float y = egg->transform().position().y;
    if (beats(y, mostY)) {
      mostY = y;
      most = egg;
    }
  }
  return most;
}

}  // namespace

// Starting from the lowest float lets the first finite height win. The comparison is strict, so of
// heights 2, 5 and 5 the second egg is kept.
Ref<GameObject> TopEggOf(const EggList& board) {
  return MostEgg(board, std::numeric_limits<float>::lowest(), std::greater<float>());
}

Ref<GameObject> BottomEggOf(const EggList& board) {
  return MostEgg(board, std::numeric_limits<float>::max(), std::less<float>());
}

bool AnyEggAtDangerLine(const EggList& board, const Ref<GameObject>& rope) {
  // With no rope there is no line to reach; an empty board gives false as well.
  if (!rope) return false;
  const float ropeY = rope->transform().position().y;
  return std::any_of(board.begin(), board.end(), [ropeY](const Ref<GameObject>& egg) {
    return egg->transform().position().y - kDangerLineMargin < ropeY;
  });
}

void ResetEggStates(const EggList& board) {
  for (const Ref<GameObject>& entry : board) {
    if (const GameObject* egg = entry.Get()) EggStateOf(*egg).state = 0;
  }
}

void RemoveFromBoard(EggList& board, std::vector<GameObject*> eggs) {
  // `eggs` is this function's own copy, so it can be sorted by address; each board entry then
  // needs a binary search instead of a full scan.
  std::sort(eggs.begin(), eggs.end());
  std::erase_if(board, [&eggs](const Ref<GameObject>& entry) {
    return std::binary_search(eggs.begin(), eggs.end(), entry.Get());
  });
}

}  // namespace nestfall
