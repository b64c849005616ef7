#pragma once

#include <optional>
#include <vector>

#include "board/lattice.h"
#include "platform/core/vector3.h"

namespace nestfall {

// Where a shot sticks in the wall, decided over the placed eggs' world positions in board order,
// whose order decides every tie. Every distance is a world distance over all three coordinates,
// so the rule holds while the wall moves.

/// How far from a shot a board egg may lie for the shot to touch it (inclusive).
inline constexpr float kLandingReach = kColumnPitch;
/// How far from a shot a free neighbour cell may lie for the shot to stick there (inclusive).
inline constexpr float kCellReach = kOddRowOffset;
/// A cell is occupied when an egg lies strictly closer than this to its centre.
inline constexpr float kOccupiedRadius = 0.1f;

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

/// Takes the eggs at `positions` within reach of `pos` in board order and tries each one's
/// neighbour cells in lattice order; the first cell within reach of `pos` and free wins.
[[nodiscard]] LandingCell ChooseLandingCell(const std::vector<Vector3>& positions, Vector3 pos);

/// A shot whose path of one frame, from `from` to `to`, comes strictly closer than kCellReach to
/// a board egg while approaching it has met the wall, even when no landing cell lay on the path
/// (a path through the touching points of two cells misses both). It sticks in the free
/// neighbour cell, of the eggs within kLandingReach of the point where it met the wall, nearest
/// to that point; ties (within rounding) go to board order, then to lattice order. None when the
/// path meets no egg or no such cell is free.
[[nodiscard]] std::optional<Vector3> ChooseContactCell(const std::vector<Vector3>& positions,
                                                       Vector3 from, Vector3 to);

/// The puzzle round's top-row snap for a shot at `x` that has passed the wall: of the free cells
/// of the top row (a wide row at world y `rowY`, from the column nearest `rowStartX`), the one
/// whose column is nearest the column nearest `x` (halves go to the even neighbour), the first
/// of equals. None when the top row is full.
[[nodiscard]] std::optional<Vector3> ChooseTopRowCell(const std::vector<Vector3>& positions,
                                                      float rowStartX, float rowY, float x);

/// Whether any of the eggs at `positions` lies strictly closer than kOccupiedRadius to `cell`.
[[nodiscard]] bool IsCellOccupied(const std::vector<Vector3>& positions, Vector3 cell);

/// The fraction of the path from `from` along `step` at which it first comes within `reach` of
/// `centre` (0 when it starts there), for a path that gets strictly closer than `reach` while
/// approaching, within `longest` steps; none for a path that never does, or only moves away.
[[nodiscard]] std::optional<float> MeetingFraction(Vector3 from, Vector3 step, Vector3 centre,
                                                   float reach, float longest = 1);

}  // namespace nestfall
