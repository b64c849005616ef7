#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace nestfall {

class SpriteRenderer;

/// The scenery either side of a round's backdrop, shown only while the screen is wider than the
/// play field, and tinted as the backdrop is (the endless round's calm grey and its alarms), so
/// the backdrop reads as going on past the field's posts. Drawn in front of the field, it also
/// hides whatever flies out past them.
class SideScenery : public Behaviour {
 public:
  using Behaviour::Behaviour;

  Ref<GameObject> left;
  Ref<GameObject> right;
  /// The backdrop whose colour the sides take.
  Ref<SpriteRenderer> backdrop;

  void LateUpdate() override;
};

}  // namespace nestfall
