#pragma once

#include <array>
#include <string>

#include "feel/aim_guide.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "scenes/art/art_kit.h"
#include "scenes/sounds/sound_kit.h"

namespace nestfall {

class AudioSource;
class GameObject;
class World;

// The rounds' play field, in world units: sprites, the side walls, the danger line, the cannon
// and the sound sources. Each adds new objects, owned by the world, and returns them.

/// How far a side wall's edge reaches up and down from the middle of the screen: far beyond
/// it, so no shot slips round its ends.
inline constexpr float kWallReach = 20;

/// A sprite `local` from `parent` (or placed in the world, without a parent).
GameObject& AddSprite(World& world, std::string name, GameObject* parent, Vector3 local,
                      const ArtKit::Picture& picture, ArtKit::Size size);

/// A side wall whose inner face stands `fieldHalfWidth` from the middle, on the left for `side`
/// -1 and on the right for 1. Its edge sends shots back without loss; its picture is drawn
/// `drawnHeight` tall.
GameObject& AddWall(World& world, std::string name, float side, float fieldHalfWidth,
                    float drawnHeight);

/// The scenery either side of `backdrop` (a sprite of the backdrop picture, centred), shown on a
/// screen wider than the field, in front of the field so nothing strays over it.
void AddSideScenery(World& world, GameObject& backdrop);

/// How far from the middle the camera shows anything at all: the backdrop and its side scenery.
inline constexpr float kSceneryHalfWidth =
    ArtKit::kScreenSize.width / 2 + ArtKit::kBackgroundSideSize.width;

/// The danger line, `height` above the bottom of the screen (the Layout object).
GameObject& AddRope(World& world, GameObject& layout, float height);

/// What turns with the cannon about its pivot.
struct Barrel {
  GameObject& pivot;
  GameObject& firePoint;
  GameObject& ray;
};

/// The cannon's pivot `pivotHeight` above the bottom of the screen, back in the board's plane,
/// with the barrel, the fire point `muzzleLength` along it and the aiming ray beyond.
Barrel AddBarrel(World& world, GameObject& layout, float pivotHeight, float muzzleLength);

/// The aim guide over the cannon's barrel, reading the round through `look`.
AimGuide& AddAimGuide(World& world, const Barrel& barrel, LookAtRound look);

/// The nest the cannon stands in.
GameObject& AddCannonBase(World& world, GameObject& layout);

/// The point where the next egg waits, beside the cannon, with its small nest.
GameObject& AddNextPoint(World& world, GameObject& layout);

/// A sound source named after the round's field it fills.
Ref<AudioSource> AddSound(World& world, std::string field, const ClipRef& clip);

/// One source a combo level, "soundComboLevel1" upward, into `fields` in that order.
void AddComboSounds(World& world,
                    const std::array<Ref<AudioSource>*, SoundKit::kComboLevels>& fields);

/// Fills a round's soundComboLevel1 to soundComboLevel7.
template <typename Round>
void AddComboSounds(World& world, Round& round) {
  AddComboSounds(world, {&round.soundComboLevel1, &round.soundComboLevel2, &round.soundComboLevel3,
                         &round.soundComboLevel4, &round.soundComboLevel5, &round.soundComboLevel6,
                         &round.soundComboLevel7});
}

}  // namespace nestfall
