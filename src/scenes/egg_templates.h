#pragma once

#include <string>

#include "platform/core/animator.h"
#include "platform/core/object_template.h"
#include "scenes/art/art_kit.h"

namespace nestfall {

class GameObject;
class SpriteRenderer;

// The pieces the rounds' egg templates are made of. The templates share the pictures they are
// given, not the kit.

/// Draws `object` with `picture`, `size` in world units.
SpriteRenderer& AddPicture(GameObject& object, const ArtKit::Picture& picture, ArtKit::Size size);

/// An egg on the board: its kind in an EggState, and its picture.
[[nodiscard]] TemplateRef PlacedEgg(std::string name, int kind, ArtKit::Picture picture);

/// Shows `frames` one after another over the state's length; with `hideAtEnd`, the sprite hides
/// once they have played through, so an effect is gone well before the board destroys it.
[[nodiscard]] Animator::StateFunction ShowFrames(ArtKit::Frames frames, bool hideAtEnd);

/// An effect that plays `frames` once over `seconds`, drawn `size`, and then hides.
[[nodiscard]] TemplateRef OneShotEffect(std::string name, ArtKit::Frames frames, ArtKit::Size size,
                                        float seconds);

/// A shot's body: it does not fall or turn, and its frictionless disc of `radius` bounces off
/// the walls without loss.
void AddShotBody(GameObject& egg, float mass, float radius);

}  // namespace nestfall
