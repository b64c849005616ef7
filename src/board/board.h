#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/egg_cell.h"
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

/// The view's eggs as the rules see them, in the same order.
[[nodiscard]] EggCells CellsOf(const BoardView& eggs);

/// The eggs of `eggs` that `removal` names, in its order.
[[nodiscard]] std::vector<BoardEgg> EggsOf(const BoardView& eggs, const Removal& removal);

/// Where `egg` stands in `eggs`; the view's size when it is not there.
[[nodiscard]] std::size_t IndexOf(const BoardView& eggs, const GameObject& egg);

/// Takes the board eggs within reach of `pos` in list order and tries each one's neighbour cells
/// in lattice order; the first cell within reach of `pos` and free wins. Changes nothing.
[[nodiscard]] LandingCell ChooseLandingCell(const EggList& board, Vector3 pos);
/// The same choice over the board eggs' world positions, in list order.
[[nodiscard]] LandingCell ChooseLandingCell(const std::vector<Vector3>& positions, Vector3 pos);

/// A shot whose path of one frame, from `from` to `to`, comes strictly closer than kCellReach to
/// a board egg while approaching it has met the wall, even when no landing cell lay on the path
/// (a path through the touching points of two cells misses both). It sticks in the free
/// neighbour cell, of the eggs within kLandingReach of the point where it met the wall, nearest
/// to that point; ties (within rounding) go to list order, then to lattice order. None when the
/// path meets no egg or no such cell is free.
[[nodiscard]] std::optional<Vector3> ChooseContactCell(const std::vector<Vector3>& positions,
                                                       Vector3 from, Vector3 to);
[[nodiscard]] std::optional<Vector3> ChooseContactCell(const EggList& board, Vector3 from,
                                                       Vector3 to);

/// The world positions of the board eggs, in list order.
[[nodiscard]] std::vector<Vector3> PositionsOf(const EggList& board);

/// Whether any board egg lies strictly closer than kOccupiedRadius to `cell`.
[[nodiscard]] bool IsCellOccupied(const EggList& board, Vector3 cell);

/// The eggs of a view sorted into square buckets as wide as a search radius, so that the eggs
/// closer than that radius to a place are among the nine buckets around it.
class BoardIndex {
 public:
  BoardIndex(const BoardView& eggs, float radius);

  /// Calls `visit(egg)` for every egg of the nine buckets around `at`, in list order within a
  /// bucket; every egg closer than the radius to `at` is among them.
  template <class Visit>
  void ForEachNear(Vector3 at, Visit visit) const {
    const auto [column, row] = BucketOf(at);
    for (std::int64_t r = row - 1; r <= row + 1; ++r) {
      for (std::int64_t c = column - 1; c <= column + 1; ++c) {
        const auto found = buckets_.find(Key(c, r));
        if (found == buckets_.end()) continue;
        for (const std::size_t i : found->second) visit((*eggs_)[i]);
      }
    }
  }

 private:
  [[nodiscard]] std::pair<std::int64_t, std::int64_t> BucketOf(Vector3 at) const;
  static std::int64_t Key(std::int64_t column, std::int64_t row) { return column * 4000037 + row; }

  const BoardView* eggs_;
  float bucket_;
  std::unordered_map<std::int64_t, std::vector<std::size_t>> buckets_;
};

/// Marks (state 1) every unmarked egg of `eggs` closer than `radius` to `from` for which
/// `joins(fromRecord, candidateRecord)` holds, and searches on from each. A step depends only on
/// its two eggs, so the marked set does not depend on the order of the search.
template <class JoinRule>
void MarkLinked(const BoardView& eggs, const GameObject& from, float radius, JoinRule joins) {
  const BoardIndex index(eggs, radius);
  struct Open {
    Vector3 at;
    const EggState* record;
  };
  std::vector<Open> open{{from.transform().position(), &EggStateOf(from)}};
  while (!open.empty()) {
    const Open source = open.back();
    open.pop_back();
    index.ForEachNear(source.at, [&](const BoardEgg& candidate) {
      if (candidate.record->state != 0 || Distance(candidate.position, source.at) >= radius) return;
      if (!joins(*source.record, *candidate.record)) return;
      candidate.record->state = 1;
      open.push_back({candidate.position, candidate.record});
    });
  }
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
