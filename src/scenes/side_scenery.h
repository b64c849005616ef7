#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace nestfall {

class SpriteRenderer;

/// The scenery either side of a backdrop, shown only while the screen is wider than the play
/// field (so a narrow screen never paints it). In a round it is tinted as the backdrop sprite is
/// (the endless round's calm grey and its alarms), so the backdrop reads as going on past the
/// field's posts; drawn in front of the field, it also hides whatever flies out past them.
class SideScenery : public Behaviour {
 public:
  using Behaviour::Behaviour;

  Ref<GameObject> left;
  Ref<GameObject> right;
  /// The backdrop sprite whose colour the sides take, if any.
  Ref<SpriteRenderer> backdrop;

  void LateUpdate() override;
};

}  // namespace nestfall
