#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "board/egg_kind.h"
#include "endless/cannon_controller.h"
#include "endless/egg_controller.h"
#include "endless/game_controller.h"
#include "endless/graneda_controller.h"
#include "engine_fixture.h"
#include "platform/core/input.h"
#include "platform/core/input_source.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/ui_event_system.h"
#include "round/egg_state.h"
#include "round/shot.h"

namespace nestfall::testing {

inline constexpr float kShotMass = 0.5f;
inline constexpr Vector3 kCannonAt{0, -5, 0};
inline constexpr Vector3 kFireOffset{0, 1, 0};
inline constexpr Vector3 kNextAt{-2, -5.5f, 0};

/// Pointer actions for the next frame, queued by the test.
class QueuedPointer : public InputSource {
 public:
  struct Action {
    enum class Kind { kPress, kMove, kRelease } kind;
    Vector2 at;
  };
  explicit QueuedPointer(std::shared_ptr<std::vector<Action>> queue) : queue_(std::move(queue)) {}

  void Feed(long /*frame*/, Input& input, Engine& /*engine*/) override {
    for (const Action& action : *queue_) {
      switch (action.kind) {
        case Action::Kind::kPress:
          input.PressPointer(action.at);
          break;
        case Action::Kind::kMove:
          input.MovePointer(action.at);
          break;
        case Action::Kind::kRelease:
          input.ReleasePointer(action.at);
          break;
      }
    }
    queue_->clear();
  }

 private:
  std::shared_ptr<std::vector<Action>> queue_;
};

/// The endless round's controller on a bare scene, held still (disabled, so it neither feeds nor
/// moves the wall; its static operations still act on it), with its eggs as bare EggStates under
/// a container at the origin; and the cannon beside it with flying forms of mass kShotMass and
/// previews named "Preview <kind>".
class CannonTest : public EngineTest {
 protected:
  CannonTest() {
    InstallPhysics(engine());
    UiEventSystem::Install(engine());
    engine().SetInputSource(std::make_unique<QueuedPointer>(pointer_));

    GameObject& round = world().CreateObject("GameController");
    GameController& game = round.AddComponent<GameController>();
    game.enabled = false;
    game_ = RefTo(game);
    game.EggContainer = RefTo(world().CreateObject("EggContainer"));
    for (int kind = 0; kind < kColourCount; ++kind) {
      game.listEggStaticPrefabs[kind] = PlacedTemplate(kind);
      game.listEggStaticBombPrefabs[kind] = PlacedTemplate(kind);
      game.listEggGravityPrefabs[kind] = MarkerTemplate("Falling");
      game.listEggEffectPrefabs[kind] = MarkerTemplate("Burst");
    }
    game.multiColorEggStaticPrefab = PlacedTemplate(kMultiColorEgg);
    game.multiColorEggGravityPrefab = MarkerTemplate("Falling");
    game.multiColorEggEffectPrefab = MarkerTemplate("Burst");
    game.eggEffectHaveBombPrefab = MarkerTemplate("Bomb burst");
    game.granedaEffPrefab = MarkerTemplate("Explosion");
    world().AwakeAll();
  }

  [[nodiscard]] GameController& game() const { return *game_; }

  /// Adds the cannon beside the controller; its start step runs at the next frame.
  CannonController& AddCannon() {
    CannonController& cannon = game().gameObject().AddComponent<CannonController>();
    game().cannon = RefTo(cannon);
    GameObject& barrel = world().CreateObject("Cannon");
    barrel.transform().SetPosition(kCannonAt);
    GameObject& fire = world().CreateObject("FirePos", &barrel);
    fire.transform().SetLocalPosition(kFireOffset);
    GameObject& ray = world().CreateObject("Ray", &barrel);
    GameObject& next = world().CreateObject("NextPos");
    next.transform().SetPosition(kNextAt);
    cannon.Cannon = RefTo(barrel);
    cannon.FirePos = RefTo(fire);
    cannon.NextPos = RefTo(next);
    cannon.ray = RefTo(ray);
    for (int kind = 0; kind < kColourCount; ++kind) {
      cannon.listEggPrefabs[kind] = FlyingTemplate(kind);
      cannon.listEggStaticPrefabs[kind] = MarkerTemplate("Preview " + std::to_string(kind));
    }
    cannon.multiColorPrefab = FlyingTemplate(kMultiColorEgg);
    cannon.multiColorStaticPrefab = MarkerTemplate("Preview 50");
    cannon.granedaPrefab = FlyingTemplate(kGrenadeEgg);
    cannon.granedaStaticPrefab = MarkerTemplate("Preview 100");
    cannon_ = RefTo(cannon);
    return cannon;
  }
  [[nodiscard]] CannonController& cannon() const { return *cannon_; }

  /// Takes the loaded egg away, as a shot does, and loads the previewed kind at once.
  void Reload() {
    DestroyLoaded();
    cannon().GenNextEgg();
  }
  void DestroyLoaded() {
    if (GameObject* egg = cannon().currEgg.Get()) world().DestroyImmediate(*egg);
  }

  /// A placed egg of `kind` at a world position, on the board.
  GameObject& AddEgg(Vector3 at, int kind = 0) {
    GameObject& egg = world().Instantiate(PlacedTemplate(kind), at, 0, game().EggContainer.Get());
    game().listEgg.push_back(RefTo(egg));
    return egg;
  }

  void Press(Vector2 at) { pointer_->push_back({QueuedPointer::Action::Kind::kPress, at}); }
  void Move(Vector2 at) { pointer_->push_back({QueuedPointer::Action::Kind::kMove, at}); }
  void Release(Vector2 at) { pointer_->push_back({QueuedPointer::Action::Kind::kRelease, at}); }
  /// Presses and, a frame later, releases at the bottom-centre's column: a straight shot.
  void TapStraightUp() {
    const Vector2 above{static_cast<float>(engine().screenWidth()) / 2, 400};
    Press(above);
    StepFrames(1);
    Release(above);
    StepFrames(1);
  }

  /// Live objects that are on the shot layer.
  [[nodiscard]] std::vector<GameObject*> Shots() const {
    std::vector<GameObject*> shots;
    for (const auto& object : engine_->world().objects()) {
      if (object->alive() && object->layer() == kShotLayer) {
        shots.push_back(object.get());
      }
    }
    return shots;
  }
  [[nodiscard]] int CountNamed(const std::string& name) const {
    int count = 0;
    for (const auto& object : engine_->world().objects()) {
      if (object->alive() && object->name() == name) ++count;
    }
    return count;
  }

  static TemplateRef PlacedTemplate(int kind) { return EggTemplate("Egg", kind); }
  /// The cannon's flying form of `kind`: a record, a body that does not fall, a disc and the
  /// disabled flight that the kind selects.
  static TemplateRef FlyingTemplate(int kind) {
    return MakeTemplate("Flying", [kind](GameObject& egg) {
      egg.AddComponent<EggState>().eggIndex = kind;
      auto& body = egg.AddComponent<Rigidbody2D>();
      body.SetGravityScale(0);
      body.SetMass(kShotMass);
      egg.AddComponent<CircleCollider2D>().radius = 0.3f;
      if (IsGrenade(kind)) {
        egg.AddComponent<GranedaController>().enabled = false;
      } else {
        auto& flight = egg.AddComponent<EggController>();
        flight.eggIndex = kind;
        flight.enabled = false;
      }
    });
  }

 private:
  std::shared_ptr<std::vector<QueuedPointer::Action>> pointer_ =
      std::make_shared<std::vector<QueuedPointer::Action>>();
  Ref<GameController> game_;
  Ref<CannonController> cannon_;
};

}  // namespace nestfall::testing
