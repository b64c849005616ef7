#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "board/egg_cell.h"
#include "board/landing.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/core/vector3.h"
#include "round/egg_state.h"

namespace nestfall {

// A round's placed eggs as the scene's objects: the list both controllers keep, a pass's view of
// it, and the board's rules asked of it. The rules themselves work on cells and positions
// (board/); these only read the objects once and hand the answers back.

/// The placed eggs, in the order they joined the board; all children of the egg container.
using EggList = std::vector<Ref<GameObject>>;

/// The record of a board egg (an EggStateBomb is found too); every board egg carries one.
[[nodiscard]] inline EggState& EggStateOf(const GameObject& egg) {
  return *egg.GetComponent<EggState>();
}

/// A board egg as one pass sees it: the object, its record and its world position, each read
/// once. Valid only within the call that made it, while no egg moves.
struct BoardEgg {
  GameObject* object;
  EggState* record;
  Vector3 position;
};
using BoardView = std::vector<BoardEgg>;

/// The board's eggs in list order, for one pass.
[[nodiscard]] BoardView ViewBoard(const EggList& board);

/// The view's eggs as the rules see them, in the same order.
[[nodiscard]] EggCells CellsOf(const BoardView& eggs);

/// The eggs of `eggs` that `removal` names, in its order.
[[nodiscard]] std::vector<BoardEgg> EggsOf(const BoardView& eggs, const Removal& removal);

/// Where `egg` stands in `eggs`; the view's size when it is not there.
[[nodiscard]] std::size_t IndexOf(const BoardView& eggs, const GameObject& egg);

/// The world positions of the board eggs, in list order.
[[nodiscard]] std::vector<Vector3> PositionsOf(const EggList& board);

/// ChooseLandingCell, ChooseContactCell and IsCellOccupied over the board as it stands.
[[nodiscard]] LandingCell ChooseLandingCell(const EggList& board, Vector3 pos);
[[nodiscard]] std::optional<Vector3> ChooseContactCell(const EggList& board, Vector3 from,
                                                       Vector3 to);
[[nodiscard]] bool IsCellOccupied(const EggList& board, Vector3 cell);

/// The placed egg with the greatest (least) world y, the earliest of equals; none on an empty
/// board.
[[nodiscard]] Ref<GameObject> TopEggOf(const EggList& board);
[[nodiscard]] Ref<GameObject> BottomEggOf(const EggList& board);

/// Whether an egg of the board has reached the danger line `rope`: its centre less than
/// kDangerLineMargin above the line's world y. Never without a line.
[[nodiscard]] bool AnyEggAtDangerLine(const EggList& board, const Ref<GameObject>& rope);

/// Sets every board egg's state back to 0, in list order.
void ResetEggStates(const EggList& board);

/// Takes `eggs` off the board at once, keeping the order of the rest; the objects stay alive for
/// the caller to destroy.
void RemoveFromBoard(EggList& board, std::vector<GameObject*> eggs);

}  // namespace nestfall
