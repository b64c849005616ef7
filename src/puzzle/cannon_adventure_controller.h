#pragma once

#include "round/round_cannon.h"

namespace nestfall {

/// The puzzle round's cannon, on the same object as the AdventureController: every shot is
/// counted for the stars, and it loads only colours that are still on the board, the first one
/// 0.1 seconds after the round starts. It never holds a colour gone from the board: one that
/// left it before the load is replaced at the load, and one that leaves it while loaded or
/// waiting as the next egg is replaced after that landing, each by a colour drawn from those
/// still there.
class CannonAdventureController : public RoundCannon {
 public:
  using RoundCannon::RoundCannon;

  void Start() override;

  /// Draws the first preview kind and loads it; called by name 0.1 seconds after the start.
  void AddStartEgg();
  /// Loads the previewed kind when nothing is loaded (another drawn from the board when that one
  /// has left it) and previews a kind from the board.
  void GenNextEgg();
  /// After a landing: replaces the loaded egg and the next one, each if its colour has left the
  /// board, by a colour drawn from those still there (nothing when the board is empty).
  void ReplaceGoneColours();

 protected:
  [[nodiscard]] const InvokeTable& Invokables() const override;
  /// Counts the shot.
  void BeforeShot() override;
  void EnableFlight(GameObject& shot, int kind) override;
  void TellShot(int kind) override;
  Ref<GameObject> MakeLoaded(int kind) override;
  Ref<GameObject> MakePreview(int kind) override;
  void TellSwap(const EggsSwapped& swap) override;

 private:
  /// A kind drawn from the board's kinds list, which must not be empty.
  [[nodiscard]] int DrawKind();
  void TellLoaded();
  void LogReplaced(int gone, int kind, const char* where);
};

}  // namespace nestfall
