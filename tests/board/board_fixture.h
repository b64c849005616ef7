#pragma once

#include "board/board.h"
#include "board/egg_state.h"
#include "board/lattice.h"
#include "engine_fixture.h"
#include "platform/game_object.h"

namespace nestfall::testing {

/// A cell of a hand-built wall: rows counted down from world y `top`, odd rows shifted right.
[[nodiscard]] inline Vector3 CellAt(int row, int col, float top = 5) {
  return {kColumnPitch * static_cast<float>(col) + (row % 2 != 0 ? kOddRowOffset : 0.0f),
          top - kRowPitch * static_cast<float>(row), 0};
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
