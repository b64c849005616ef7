/*
 * Supplies the set-up steps that egg and effect templates are built from. PlacedEgg and
 * OneShotEffect return templates whose set-up functions own their captured pictures and settings,
 * while AddPicture and AddShotBody add components at once to the object they are given.
 */
#include "scenes/egg_templates.h"

#include <algorithm>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "round/egg_state.h"

namespace nestfall {

SpriteRenderer& AddPicture(GameObject& object, const ArtKit::Picture& picture, ArtKit::Size size) {
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.image = picture;
  sprite.size = {size.width, size.height};
  return sprite;
}

TemplateRef PlacedEgg(std::string name, int kind, ArtKit::Picture picture) {
  return MakeTemplate(std::move(name), [kind, picture = std::move(picture)](GameObject& egg) {
    egg.AddComponent<EggState>().eggIndex = kind;
    AddPicture(egg, picture, ArtKit::kEggSize);
  });
}

Animator::StateFunction ShowFrames(ArtKit::Frames frames, bool hideAtEnd) {
  return [frames = std::move(frames), hideAtEnd](GameObject& object, float t) {
    // Without a sprite or frames the object is left as it is, not even hidden at the end. The
    // check also keeps `last` from being -1, which would give std::clamp a range with its ends
    // reversed.
    SpriteRenderer* sprite = object.GetComponent<SpriteRenderer>();
    if (!sprite || frames.empty()) return;
    if (hideAtEnd && t >= 1) {
      sprite->visible = false;
      return;
    }
    // Each frame gets an equal share of the state. With 8 frames, t = 0.5 shows frame 4, and t = 1
    // works out as 8, which the clamp brings back to 7.
    const auto last = static_cast<int>(frames.size()) - 1;
    const int frame = std::clamp(static_cast<int>(t * static_cast<float>(frames.size())), 0, last);
    sprite->image = frames[static_cast<std::size_t>(frame)];
  };
}

TemplateRef OneShotEffect(std::string name, ArtKit::Frames frames, ArtKit::Size size,
                          float seconds) {
  return MakeTemplate(
      std::move(name), [frames = std::move(frames), size, seconds](GameObject& effect) {
        // The first frame is set here so that the effect has a picture before its animator first
        // runs.
        AddPicture(effect, frames.empty() ? nullptr : frames.front(), size);
        effect.AddComponent<Animator>().AddState("Play", seconds, false, ShowFrames(frames, true));
      });
}

void AddShotBody(GameObject& egg, float mass, float radius) {
  auto& body = egg.AddComponent<Rigidbody2D>();
  body.SetGravityScale(0);
  body.SetMass(mass);
  body.SetFreezeRotation(true);
  auto& disc = egg.AddComponent<CircleCollider2D>();
  disc.radius = radius;
  disc.friction = 0;
  disc.bounciness = 1;
}

}  // namespace nestfall
