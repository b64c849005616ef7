/*
 * Assembles a round's field piece by piece in the world. Drawn pieces go through AddSprite, which
 * fixes an object's place, picture and size; walls then gain a collider, and the two scenery
 * sprites are handed to a component that holds them. The cannon, rope and nests hang from the
 * layout object, so their heights count from the bottom of the screen and their depths must allow
 * for its own. AddAimGuide needs the Barrel that AddBarrel returns, so the barrel comes first.
 */
#include "scenes/field_builder.h"

#include <cstddef>
#include <utility>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "round/screen_fit.h"
#include "scenes/side_scenery.h"

namespace nestfall {
namespace {

constexpr float kWallThickness = ArtKit::kWallSize.width;
constexpr float kBarrelCentre = 0.55f;
constexpr Vector3 kNextPosition{-1.75f, 0.8f, 0};
constexpr float kNextNestDrop = 0.3f;
constexpr float kNextNestScale = 0.42f;

// Depths: negative z is nearer. The board, the shots and the fire point lie at z 0, since every
// board distance counts z.
constexpr float kWallDepth = 5;
// Rope and barrel have small positive depths, so whatever lies at z 0 is drawn in front of them.
constexpr float kRopeDepth = 0.5f;
constexpr float kBarrelDepth = 0.05f;
/// The side scenery lies in front of everything else in the world.
constexpr float kSceneryDepth = -20;
/// The layout lies in front of the board; what must meet the board is brought back to its plane.
constexpr float kBoardPlane = -kLayoutDepth;

}  // namespace

GameObject& AddSprite(World& world, std::string name, GameObject* parent, Vector3 local,
                      const ArtKit::Picture& picture, ArtKit::Size size) {
  GameObject& object = world.CreateObject(std::move(name), parent);
  object.transform().SetLocalPosition(local);
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.image = picture;
  // The size is set apart from the picture, which lets AddWall draw the one wall picture at the
  // height it is asked for.
  sprite.size = {size.width, size.height};
  return object;
}

GameObject& AddWall(World& world, std::string name, float side, float fieldHalfWidth,
                    float drawnHeight) {
  // Half a thickness outside the field, so that the inner face lands on its border: side -1, half
  // width 5 and thickness 1 give -5.5.
  const float centre = side * (fieldHalfWidth + kWallThickness / 2);
  GameObject& wall = AddSprite(world, std::move(name), nullptr, {centre, 0, kWallDepth},
                               ArtKit::Shared().wall, {kWallThickness, drawnHeight});
  auto& edge = wall.AddComponent<EdgeCollider2D>();
  // The inner face in the wall's own space, on the side towards the middle. With the same numbers
  // it is 0.5, and -5.5 + 0.5 = -5.
  const float inner = -side * kWallThickness / 2;
  edge.points = {{inner, -kWallReach}, {inner, kWallReach}};
  // Full bounce and no friction keep a shot's speed: one arriving at (3, 4) leaves at (-3, 4).
  edge.bounciness = 1;
  edge.friction = 0;
  return wall;
}

void AddSideScenery(World& world, GameObject& backdrop) {
  const ArtKit& art = ArtKit::Shared();
  constexpr ArtKit::Size kSize = ArtKit::kBackgroundSideSize;
  // The inner edge of each picture meets the backdrop's outer edge: widths of 10 and 4 give a
  // centre of 7, and 7 - 2 = 5. This relies on the backdrop standing at x 0.
  const float centre = ArtKit::kScreenSize.width / 2 + kSize.width / 2;
  const float y = backdrop.transform().position().y;
  auto& scenery = world.CreateObject("SideScenery").AddComponent<SideScenery>();
  scenery.left = RefTo(AddSprite(world, "SceneryLeft", nullptr, {-centre, y, kSceneryDepth},
                                 art.backgroundLeft, kSize));
  scenery.right = RefTo(AddSprite(world, "SceneryRight", nullptr, {centre, y, kSceneryDepth},
                                  art.backgroundRight, kSize));
  scenery.backdrop = RefTo(*backdrop.GetComponent<SpriteRenderer>());
  for (const Ref<GameObject>& side : {scenery.left, scenery.right}) side->SetActive(false);
}

GameObject& AddRope(World& world, GameObject& layout, float height) {
  // The parent adds the layout's depth, so it is taken off here to leave the rope at world depth
  // 0.5.
  return AddSprite(world, "rope", &layout, {0, height, kRopeDepth - kLayoutDepth},
                   ArtKit::Shared().rope, ArtKit::kRopeSize);
}

// Barrel, fire point and ray are children of the pivot, so turning the pivot alone carries all
// three round together.
Barrel AddBarrel(World& world, GameObject& layout, float pivotHeight, float muzzleLength) {
  const ArtKit& art = ArtKit::Shared();
  GameObject& pivot = world.CreateObject("Cannon", &layout);
  pivot.transform().SetLocalPosition({0, pivotHeight, kBoardPlane});
  AddSprite(world, "Barrel", &pivot, {0, kBarrelCentre, kBarrelDepth}, art.cannonBarrel,
            ArtKit::kCannonBarrelSize);
  GameObject& fire = world.CreateObject("FirePos", &pivot);
  // Local depth 0 keeps the fire point in the board's plane; an offset would enter the distances
  // measured from it to the board.
  fire.transform().SetLocalPosition({0, muzzleLength, 0});
  // The ray only says that a press is held; the aim guide draws the path.
  GameObject& ray = world.CreateObject("ray", &pivot);
  ray.transform().SetLocalPosition({0, muzzleLength, kBarrelDepth});
  return {pivot, fire, ray};
}

GameObject& AddCannonBase(World& world, GameObject& layout) {
  // Raised by half its height, the nest rests its lower edge on the layout's origin.
  return AddSprite(world, "CannonBase", &layout, {0, ArtKit::kCannonBaseSize.height / 2, 0},
                   ArtKit::Shared().cannonBase, ArtKit::kCannonBaseSize);
}

// The waiting point goes back to the board's plane, but the nest stays at the layout's nearer
// depth and so is drawn in front of an egg there. The nest sits at y 0.8 - 0.3 = 0.5.
GameObject& AddNextPoint(World& world, GameObject& layout) {
  GameObject& next = world.CreateObject("NextPos", &layout);
  next.transform().SetLocalPosition(kNextPosition + Vector3(0, 0, kBoardPlane));
  GameObject& nest =
      AddSprite(world, "NextNest", &layout, kNextPosition + Vector3(0, -kNextNestDrop, 0),
                ArtKit::Shared().cannonBase, ArtKit::kCannonBaseSize);
  nest.transform().SetLocalScale({kNextNestScale, kNextNestScale, 1});
  return next;
}

AimGuide& AddAimGuide(World& world, const Barrel& barrel, LookAtRound look) {
  const ArtKit& art = ArtKit::Shared();
  auto& guide = world.CreateObject("AimGuide").AddComponent<AimGuide>();
  // The guide keeps refs to the pivot and the ray, which the world owns, so the Barrel itself may
  // go out of scope.
  guide.Cannon = RefTo(barrel.pivot);
  guide.ray = RefTo(barrel.ray);
  guide.look = std::move(look);
  guide.bead = art.aimDot;
  guide.mark = art.aimMark;
  guide.beadSize = {ArtKit::kAimDotSize.width, ArtKit::kAimDotSize.height};
  guide.markSize = {ArtKit::kAimMarkSize.width, ArtKit::kAimMarkSize.height};
  return guide;
}

Ref<AudioSource> AddSound(World& world, std::string field, const ClipRef& clip) {
  auto& source = world.CreateObject(std::move(field)).AddComponent<AudioSource>();
  source.clip = clip;
  return RefTo(source);
}

void AddComboSounds(World& world,
                    const std::array<Ref<AudioSource>*, SoundKit::kComboLevels>& fields) {
  const SoundKit& sounds = SoundKit::Shared();
  // Names count from 1 and the kit from 0: entry 0 gets combo[0] as "soundComboLevel1". Each
  // pointer is written through without a test, so none may be null.
  for (std::size_t level = 0; level < fields.size(); ++level) {
    *fields[level] =
        AddSound(world, "soundComboLevel" + std::to_string(level + 1), sounds.combo[level]);
  }
}

}  // namespace nestfall
