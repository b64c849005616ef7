#pragma once

#include <string>
#include <utility>

#include "board/lattice.h"
#include "engine_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/object_template.h"
#include "round/egg_state.h"
#include "round/placed_eggs.h"

namespace nestfall::testing {

/// A cell of a hand-built wall: rows counted down from world y `top`, odd rows shifted right.
[[nodiscard]] inline Vector3 CellAt(int row, int col, float top = 5) {
  return {kColumnPitch * static_cast<float>(col) + (row % 2 != 0 ? kOddRowOffset : 0.0f),
          top - kRowPitch * static_cast<float>(row), 0};
}

/// A bare egg: an object named `name` with only its record.
[[nodiscard]] inline TemplateRef EggTemplate(std::string name, int kind, bool bomb = false) {
  return MakeTemplate(std::move(name), [kind, bomb](GameObject& egg) {
    EggState& record = egg.AddComponent<EggState>();
    record.eggIndex = kind;
    record.haveBomb = bomb;
  });
}

/// An empty object named after its template, so that a test can count what was made.
[[nodiscard]] inline TemplateRef MarkerTemplate(std::string name) {
  return MakeTemplate(std::move(name), [](GameObject&) {});
}

/// A shot just short of `target`, on the way from the board egg nearest to it, so that a
/// landing picks exactly that cell.
[[nodiscard]] inline Vector3 ShotJustShortOf(const EggList& board, Vector3 target) {
  Vector3 nearest = target;
  float best = 1e9f;
  for (const Ref<GameObject>& egg : board) {
    const Vector3 at = egg->transform().position();
    if (Distance(at, target) < best) {
      best = Distance(at, target);
      nearest = at;
    }
  }
  return target + (nearest - target) * 0.1f;
}

/// A board of bare eggs (an object with an EggState each), in the order they are added.
class BoardTest : public EngineTest {
 protected:
  GameObject& AddEgg(Vector3 at, int kind = 0) {
    GameObject& egg = world().CreateObject("Egg " + std::to_string(kind));
    egg.AddComponent<EggState>().eggIndex = kind;
    egg.transform().SetPosition(at);
    board.push_back(RefTo(egg));
    return egg;
  }

  [[nodiscard]] int StateOf(int index) const { return EggStateOf(*board[index]).state; }

  [[nodiscard]] std::vector<int> States() const {
    std::vector<int> states;
    for (const Ref<GameObject>& egg : board) states.push_back(EggStateOf(*egg).state);
    return states;
  }

  EggList board;
};

}  // namespace nestfall::testing
