#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace nestfall {

/// The star display of one level button on the level map: three empty-star slots and three
/// filled stars, all scene objects wired by the map's builder.
class LevelData : public Behaviour {
 public:
  using Behaviour::Behaviour;

  Ref<GameObject> star1BG;
  Ref<GameObject> star2BG;
  Ref<GameObject> star3BG;
  Ref<GameObject> star1;
  Ref<GameObject> star2;
  Ref<GameObject> star3;

  /// Shows the best star count, 0 to 3: the filled stars, then empty slots up to three, except
  /// that `star1BG` never shows and 0 shows nothing. Any other value changes nothing.
  void SetStar(int star);
};

}  // namespace nestfall
