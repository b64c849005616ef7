#pragma once

#include "round/round_cannon.h"

namespace nestfall {

/// The puzzle round's cannon, on the same object as the AdventureController: every shot is
/// counted for the stars, and it loads only colours that are still on the board, the first one
/// 0.1 seconds after the round starts.
class CannonAdventureController : public RoundCannon {
 public:
  using RoundCannon::RoundCannon;

  void Start() override;

  /// Draws the first preview kind and loads it; called by name 0.1 seconds after the start.
  void AddStartEgg();
  /// Loads the previewed kind when nothing is loaded and previews a kind from the board.
  void GenNextEgg();

 protected:
  [[nodiscard]] const InvokeTable& Invokables() const override;
  /// Counts the shot.
  void BeforeShot() override;
  void EnableFlight(GameObject& shot, int kind) override;
  void TellShot(int kind) override;
};

}  // namespace nestfall
