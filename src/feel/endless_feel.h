#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"

namespace nestfall {

class AudioSource;
class GameObject;
class PopUps;
class UiText;

/// What the endless round shows and sounds beyond its rules, read from the round each frame
/// and never written back: score pop-ups where eggs left the board, the combo banner, a shake on
/// big drops and blasts, the best score during the round, the danger countdown with its alarm,
/// the firing sound and the new-best moment on the game-over panel.
class EndlessFeel : public Behaviour {
 public:
  using Behaviour::Behaviour;

  /// Eggs one shot must remove for the camera to shake.
  static constexpr int kBigDrop = 8;

  Ref<PopUps> popUps;
  Ref<UiText> txtBest;
  /// The danger countdown, hidden while the wall is free.
  Ref<GameObject> dangerBanner;
  Ref<UiText> txtDanger;
  /// Shown on the game-over panel when the round beat the stored best.
  Ref<GameObject> newBestBadge;
  Ref<AudioSource> soundShoot;
  Ref<AudioSource> soundDangerAlarm;
  Ref<AudioSource> soundNewBest;

  void Start() override;
  void LateUpdate() override;

 private:
  void WatchBoard();
  void WatchDanger();
  void WatchCannon();
  void WatchGameOver();
  /// Where the eggs of the last frame's board that are gone now stood, summed, and how many.
  [[nodiscard]] std::pair<Vector3, int> WhereEggsWent(std::size_t lastRoom) const;

  // The eggs shown and where, this frame and the last; kept as lists to reuse their room.
  std::vector<std::pair<const GameObject*, Vector3>> board_;
  std::vector<std::pair<const GameObject*, Vector3>> lastBoard_;
  /// The board's length this frame, nulls included, which the summing map was sized by.
  std::size_t boardRoom_ = 0;
  int lastScore_ = 0;
  bool wasHeld_ = false;
  bool wasLoaded_ = false;
  bool wasPushed_ = false;
  bool wasOver_ = false;
};

/// Plays `sound` when the sound switch is on.
void PlayIfSoundOn(const Ref<AudioSource>& sound);

}  // namespace nestfall
