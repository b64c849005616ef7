#pragma once

#include <string_view>
#include <vector>

#include "feel/level_tile.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_text.h"

namespace nestfall {

/// The line over the level map's levels: what to do next, or, once every level is cleared, that
/// they all are and the stars won.
class MapHeading : public Behaviour {
 public:
  using Behaviour::Behaviour;

  Ref<UiText> text;

  void Start() override;
};

/// Opens with a flourish each level opened since the map was last shown (one after another),
/// remembering what it has shown in a plain setting beside the progress, "map_levels_shown".
class MapUnlocks : public Behaviour {
 public:
  using Behaviour::Behaviour;

  static constexpr float kStagger = 0.3f;
  static constexpr std::string_view kShownKey = "map_levels_shown";

  /// The level buttons' padlocks, by level from 1.
  std::vector<Ref<LevelLock>> locks;

  void Start() override;
};

}  // namespace nestfall
