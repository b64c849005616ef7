#pragma once

#include <optional>
#include <vector>

#include "board/egg_state.h"
#include "board/lattice.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/core/vector3.h"

namespace nestfall {

// The board rules that both rounds' controllers share, as plain functions over the board: the
// ordered list of placed eggs, whose order decides every tie. Every distance is a world distance
// over all three coordinates, so the rules hold while the wall moves.

/// The placed eggs, in the order they joined the board; all children of the egg container.
using EggList = std::vector<Ref<GameObject>>;

/// How far from a shot a board egg may lie for the shot to touch it (inclusive).
inline constexpr float kLandingReach = kColumnPitch;
/// How far from a shot a free neighbour cell may lie for the shot to stick there (inclusive).
inline constexpr float kCellReach = kOddRowOffset;
/// A cell is occupied when an egg lies strictly closer than this to its centre.
inline constexpr float kOccupiedRadius = 0.1f;
/// A marked group bursts when it holds at least this many eggs.
inline constexpr int kMinGroupSize = 3;
/// Burst effects, falling forms and the explosion live this many scaled seconds.
inline constexpr float kEffectSeconds = 2;
/// Effects are drawn this far in front of the board (negative z is nearer).
inline constexpr float kEffectDepth = -1;

// What CheckToPut answers a flying egg.
inline constexpr int kPutPlaced = 1;
inline constexpr int kPutNoFreeCell = 0;
inline constexpr int kPutNoContact = -1;

/// The outcome of the search for a landing cell.
struct LandingCell {
  /// Some board egg lay within reach of the shot.
  bool touched = false;
  /// The chosen free cell, world position; none when no cell qualified.
  std::optional<Vector3> cell;

  /// kPutPlaced when a cell was chosen, else kPutNoFreeCell or kPutNoContact.
  [[nodiscard]] int Result() const {
    return cell ? kPutPlaced : (touched ? kPutNoFreeCell : kPutNoContact);
  }
};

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

/// Takes the board eggs within reach of `pos` in list order and tries each one's neighbour cells
/// in lattice order; the first cell within reach of `pos` and free wins. Changes nothing.
[[nodiscard]] LandingCell ChooseLandingCell(const EggList& board, Vector3 pos);
/// The same choice over the board eggs' world positions, in list order.
[[nodiscard]] LandingCell ChooseLandingCell(const std::vector<Vector3>& positions, Vector3 pos);

/// The world positions of the board eggs, in list order.
[[nodiscard]] std::vector<Vector3> PositionsOf(const EggList& board);

/// Whether any board egg lies strictly closer than kOccupiedRadius to `cell`.
[[nodiscard]] bool IsCellOccupied(const EggList& board, Vector3 cell);

/// Marks (state 1), depth first in list order, every unmarked egg of `eggs` closer than `radius`
/// to `from` for which `joins(fromRecord, candidateRecord)` holds, and searches on from each.
template <class JoinRule>
void MarkLinked(const BoardView& eggs, const GameObject& from, float radius, JoinRule joins) {
  auto search = [&](auto& self, Vector3 at, const EggState& source) -> void {
    for (const BoardEgg& candidate : eggs) {
      if (candidate.record->state != 0 || Distance(candidate.position, at) >= radius) continue;
      if (!joins(source, *candidate.record)) continue;
      candidate.record->state = 1;
      self(self, candidate.position, *candidate.record);
    }
  };
  search(search, from.transform().position(), EggStateOf(from));
}

/// MarkLinked over the whole board as it stands.
template <class JoinRule>
void MarkLinked(const EggList& board, const GameObject& from, float radius, JoinRule joins) {
  MarkLinked(ViewBoard(board), from, radius, joins);
}

/// The connection search: marks every egg linked to `anchor` through chains of neighbours
/// closer than `radius`, whatever their kinds; the anchor itself too when it is in `eggs`.
void MarkConnected(const BoardView& eggs, const GameObject& anchor, float radius);
void MarkConnected(const EggList& board, const GameObject& anchor, float radius);

/// Sets every board egg's state back to 0, in list order.
void ResetEggStates(const EggList& board);

/// Takes `eggs` off the board at once, keeping the order of the rest; the objects stay alive for
/// the caller to destroy.
void RemoveFromBoard(EggList& board, std::vector<GameObject*> eggs);
void RemoveFromBoard(EggList& board, const GameObject& egg);

}  // namespace nestfall
