#include "scenes/puzzle_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "board/board.h"
#include "board/egg_state.h"
#include "board/lattice.h"
#include "board/screen_fit.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/edge_collider2d.h"
#include "platform/engine.h"
#include "platform/engine_system.h"
#include "platform/physics_world.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_rect.h"
#include "platform/ui_text.h"
#include "puzzle/adventure_controller.h"
#include "puzzle/cannon_adventure_controller.h"
#include "puzzle/egg_adventure_controller.h"
#include "scenes/art/art_kit.h"
#include "scenes/game_master_object.h"
#include "scenes/game_scenes.h"
#include "scenes/puzzle_templates.h"
#include "scenes/scene_builders.h"
#include "scenes/sounds/sound_kit.h"
#include "shell/game_master.h"

namespace nestfall {
namespace {

// The play field, in world units.
/// The inner faces of the side walls, at the outer edges of a wide row's end cells; a shot's
/// centre stays kShotRadius inside them.
constexpr float kFieldHalfWidth = kColumnPitch * (kWideRowCells - 1) / 2 + kOddRowOffset;
constexpr float kWallThickness = ArtKit::kWallSize.width;
/// The walls reach far beyond the screen, so no shot slips round their ends.
constexpr float kWallReach = 20;
// Heights above the bottom edge of the screen (the Layout object).
/// The danger line: on a 9:16 screen thirteen rows of a level's wall fit above it.
constexpr float kRopeHeight = 2.45f;
constexpr float kCannonPivotHeight = 0.7f;
/// The fire point, from the cannon's pivot along its barrel.
constexpr float kMuzzleLength = 1.2f;
constexpr float kBarrelCentre = 0.55f;
constexpr Vector3 kNextPosition{-1.75f, 0.8f, 0};
constexpr float kNextNestScale = 0.42f;

// Depths: negative z is nearer. The board, the shots and the fire point lie at z 0, since every
// board distance counts z.
constexpr float kBackgroundDepth = 50;
constexpr float kWallDepth = 5;
constexpr float kRopeDepth = 0.5f;
constexpr float kBarrelDepth = 0.05f;
constexpr float kWarningDepth = -3;

constexpr Color32 kSky{120, 190, 235, 255};

// UI, in reference pixels of the 1080x1920 canvas.
constexpr float kTopBarHeight = 190;
constexpr Color32 kTopBarColour{22, 44, 86, 150};
constexpr Color32 kCaptionColour{200, 222, 255, 255};
constexpr Color32 kDimColour{12, 18, 34, 175};
constexpr Color32 kTitleColour{124, 68, 26, 255};
constexpr Color32 kBodyColour{96, 70, 50, 255};
constexpr Vector2 kCardSize{880, 1040};
constexpr Vector2 kPillSize{520, 160};
constexpr Vector2 kRoundSize{170, 170};
constexpr Vector2 kIconSize{100, 100};

constexpr float kWarningSeconds = 0.6f;
constexpr float kWarningAlpha = 0.6f;
constexpr float kRopeWobbleDegrees = 2.5f;
constexpr float kStarPopSeconds = 0.3f;
constexpr float kStarGlowSeconds = 3;

using Picture = ArtKit::Picture;

GameObject& AddSprite(World& world, const char* name, GameObject* parent, Vector3 local,
                      const Picture& picture, ArtKit::Size size) {
  GameObject& object = world.CreateObject(name, parent);
  object.transform().SetLocalPosition(local);
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.image = picture;
  sprite.size = {size.width, size.height};
  return object;
}

GameObject& AddWall(World& world, const char* name, float side) {
  const float centre = side * (kFieldHalfWidth + kWallThickness / 2);
  GameObject& wall = AddSprite(world, name, nullptr, {centre, 0, kWallDepth}, ArtKit::Shared().wall,
                               ArtKit::kWallSize);
  auto& edge = wall.AddComponent<EdgeCollider2D>();
  const float inner = -side * kWallThickness / 2;
  edge.points = {{inner, -kWallReach}, {inner, kWallReach}};
  edge.bounciness = 1;
  edge.friction = 0;
  return wall;
}

Ref<AudioSource> AddSound(World& world, const char* field, const ClipRef& clip) {
  auto& source = world.CreateObject(field).AddComponent<AudioSource>();
  source.clip = clip;
  return RefTo(source);
}

/// The warning look at rest when its animator is off: a disabled animator leaves its last pose.
class WarningRest : public Behaviour {
 public:
  using Behaviour::Behaviour;
  Ref<Animator> animator;
  Ref<GameObject> rope;

  void LateUpdate() override {
    if (animator && animator->enabled) return;
    if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) sprite->color.a = 0;
    if (rope) {
      rope->transform().SetLocalRotation(0);
      if (auto* sprite = rope->GetComponent<SpriteRenderer>()) sprite->color = {255, 255, 255, 255};
    }
  }
};

/// The red rim pulses and the danger line shivers for the last landings before a step-down.
Ref<Animator> AddWarning(World& world, const Ref<GameObject>& rope) {
  GameObject& warning = AddSprite(world, "Warning", nullptr, {0, 0, kWarningDepth},
                                  ArtKit::Shared().redEff, ArtKit::kScreenSize);
  warning.GetComponent<SpriteRenderer>()->color.a = 0;
  auto& animator = warning.AddComponent<Animator>();
  animator.AddState("Warn", kWarningSeconds, true, [rope](GameObject& object, float t) {
    const float wave = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * t);
    object.GetComponent<SpriteRenderer>()->color.a =
        static_cast<std::uint8_t>(255 * kWarningAlpha * wave);
    if (!rope) return;
    rope->transform().SetLocalRotation(kRopeWobbleDegrees *
                                       std::sin(4 * std::numbers::pi_v<float> * t));
    const auto fade = static_cast<std::uint8_t>(255 - 110 * wave);
    rope->GetComponent<SpriteRenderer>()->color = {255, fade, fade, 255};
  });
  animator.enabled = false;
  auto& rest = warning.AddComponent<WarningRest>();
  rest.animator = RefTo(animator);
  rest.rope = rope;
  return RefTo(animator);
}

// UI building.

GameObject& AddRect(World& world, const std::string& name, GameObject& parent, Vector2 anchor,
                    Vector2 position, Vector2 size) {
  GameObject& object = world.CreateObject(name, &parent);
  auto& rect = object.AddComponent<UiRect>();
  rect.Anchor(anchor);
  rect.anchoredPosition = position;
  rect.size = size;
  return object;
}

GameObject& AddImage(World& world, const std::string& name, GameObject& parent, Vector2 position,
                     Vector2 size, const Picture& picture, Vector2 anchor = {0.5f, 0.5f}) {
  GameObject& object = AddRect(world, name, parent, anchor, position, size);
  auto& image = object.AddComponent<UiImage>();
  image.image = picture;
  image.raycastTarget = false;
  return object;
}

UiText& AddLabel(World& world, const std::string& name, GameObject& parent, Vector2 position,
                 Vector2 size, std::string text, float fontSize, Color32 colour, bool bold = false,
                 Vector2 anchor = {0.5f, 0.5f}) {
  auto& label = AddRect(world, name, parent, anchor, position, size).AddComponent<UiText>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = colour;
  label.bold = bold;
  return label;
}

/// A button bound to a handler of the round, showing an icon and, on a pill, a label.
GameObject& AddButton(World& world, const std::string& name, GameObject& parent, Vector2 position,
                      Vector2 size, const Picture& picture, AdventureController& round,
                      const char* handler, const Picture& icon, const std::string& label = {},
                      Vector2 anchor = {0.5f, 0.5f}) {
  GameObject& button = AddRect(world, name, parent, anchor, position, size);
  button.AddComponent<UiImage>().image = picture;
  auto& control = button.AddComponent<UiButton>();
  control.pressedColor = ArtKit::kPressedTint;
  control.disabledColor = ArtKit::kDisabledTint;
  control.BindClick(round, handler);
  if (label.empty()) {
    AddImage(world, "Icon", button, {0, 0}, kIconSize, icon);
  } else {
    AddImage(world, "Icon", button, {-size.x / 2 + 80, 4}, {84, 84}, icon);
    AddLabel(world, "Label", button, {36, 4}, {size.x - 130, size.y}, label, 56,
             {255, 255, 255, 255}, true);
  }
  return button;
}

/// A full-screen panel, hidden: a dimmed backdrop that takes every press, and a card.
GameObject& AddPanel(World& world, const char* name, GameObject& canvas, const char* title) {
  GameObject& panel = world.CreateObject(name, &canvas);
  panel.AddComponent<UiRect>().Fill();
  panel.AddComponent<UiImage>().color = kDimColour;
  AddImage(world, "Card", panel, {0, 0}, kCardSize, ArtKit::Shared().panel);
  if (*title) AddLabel(world, "Title", panel, {0, 390}, {760, 130}, title, 84, kTitleColour, true);
  panel.SetActive(false);
  return panel;
}

/// The star row of the clear panel: empty slots always shown, each star and its glow hidden
/// until the star sequence reveals them.
void AddStars(World& world, GameObject& panel, AdventureController& round) {
  const ArtKit& art = ArtKit::Shared();
  struct Slot {
    Vector2 position;
    float size;
  };
  constexpr Slot kSlots[3] = {{{-250, 120}, 220}, {{0, 180}, 270}, {{250, 120}, 220}};
  Ref<GameObject>* effects[3] = {&round.starEff1, &round.starEff2, &round.starEff3};
  Ref<GameObject>* stars[3] = {&round.star1, &round.star2, &round.star3};
  for (int i = 0; i < 3; ++i) {
    const Slot& slot = kSlots[i];
    const std::string number = std::to_string(i + 1);
    GameObject& effect = AddImage(world, "starEff" + number, panel, slot.position,
                                  {slot.size * 1.7f, slot.size * 1.7f}, art.starGlow);
    effect.AddComponent<Animator>().AddState(
        "Glow", kStarGlowSeconds, true, [](GameObject& object, float t) {
          const float pulse = 1 + 0.08f * std::sin(2 * std::numbers::pi_v<float> * 3 * t);
          object.transform().SetLocalScale({pulse, pulse, 1});
        });
    AddImage(world, "StarSlot" + number, panel, slot.position, {slot.size, slot.size},
             art.starEmpty);
    GameObject& star = AddImage(world, "star" + number, panel, slot.position,
                                {slot.size, slot.size}, art.starFilled);
    star.AddComponent<Animator>().AddState("Pop", kStarPopSeconds, false,
                                           [](GameObject& object, float t) {
                                             const float scale = 1 + 0.6f * (1 - t) * (1 - t);
                                             object.transform().SetLocalScale({scale, scale, 1});
                                           });
    effect.SetActive(false);
    star.SetActive(false);
    *effects[i] = RefTo(effect);
    *stars[i] = RefTo(star);
  }
}

void BuildInterface(World& world, AdventureController& round) {
  const ArtKit& art = ArtKit::Shared();
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();

  GameObject& bar = world.CreateObject("TopBar", &canvas);
  auto& barRect = bar.AddComponent<UiRect>();
  barRect.anchorMin = {0, 1};
  barRect.anchorMax = {1, 1};
  barRect.pivot = {0.5f, 1};
  barRect.size = {0, kTopBarHeight};
  auto& barImage = bar.AddComponent<UiImage>();
  barImage.color = kTopBarColour;
  barImage.raycastTarget = false;
  AddLabel(world, "LevelCaption", bar, {190, 38}, {300, 50}, "LEVEL", 36, kCaptionColour, true,
           {0, 0.5f});
  round.txtLevel = RefTo(AddLabel(world, "txtLevel", bar, {190, -26}, {300, 90}, "", 72,
                                  {255, 255, 255, 255}, true, {0, 0.5f}));
  AddLabel(world, "TimeCaption", bar, {0, 38}, {300, 50}, "TIME", 36, kCaptionColour, true);
  round.txtTime = RefTo(AddLabel(world, "txtTime", bar, {0, -26}, {300, 90}, "00:00", 72,
                                 {255, 255, 255, 255}, true));
  AddButton(world, "ButtonPause", bar, {-120, 0}, {140, 140}, art.roundButton, round,
            "OnclickPause", art.pauseIcon, {}, {1, 0.5f});

  GameObject& pause = AddPanel(world, "PanelGamePause", canvas, "PAUSED");
  AddButton(world, "ButtonContinue", pause, {0, 80}, kPillSize, art.button, round,
            "OnClickContinuePlayGame", art.playIcon, "Continue");
  AddButton(world, "ButtonReplay", pause, {-150, -200}, kRoundSize, art.levelButton, round,
            "OnClickRelayGame", art.replayIcon);
  AddButton(world, "ButtonHome", pause, {150, -200}, kRoundSize, art.levelButton, round,
            "OnClickReturnHome", art.homeIcon);
  round.PanelGamePause = RefTo(pause);

  GameObject& over = AddPanel(world, "PanelGameOver", canvas, "OH NO!");
  AddLabel(world, "Message", over, {0, 180}, {700, 200}, "The eggs reached the line.", 52,
           kBodyColour);
  AddButton(world, "ButtonReplay", over, {0, -60}, kPillSize, art.button, round, "OnClickRelayGame",
            art.replayIcon, "Try again");
  AddButton(world, "ButtonHome", over, {0, -290}, kRoundSize, art.levelButton, round,
            "OnClickReturnHome", art.homeIcon);
  round.PanelGameOver = RefTo(over);

  GameObject& clear = AddPanel(world, "PanelGameClear", canvas, "LEVEL CLEAR!");
  AddStars(world, clear, round);
  AddButton(world, "ButtonNext", clear, {0, -150}, kPillSize, art.button, round, "OnClickNextGame",
            art.nextIcon, "Next level");
  AddButton(world, "ButtonReplay", clear, {-150, -370}, kRoundSize, art.levelButton, round,
            "OnClickRelayGame", art.replayIcon);
  AddButton(world, "ButtonHome", clear, {150, -370}, kRoundSize, art.levelButton, round,
            "OnClickReturnHome", art.homeIcon);
  round.PanelGameClear = RefTo(clear);

  GameObject& broken = AddPanel(world, "PanelLevelError", canvas, "");
  round.txtLevelError = RefTo(AddLabel(world, "txtLevelError", broken, {0, 300}, {740, 260},
                                       "Level could not be loaded", 72, kTitleColour, true));
  AddLabel(world, "Message", broken, {0, 40}, {700, 240},
           "Its files are missing or damaged. Installing the game again puts them back.", 46,
           kBodyColour);
  AddButton(world, "ButtonHome", broken, {0, -250}, kPillSize, art.button, round,
            "OnClickReturnHome", art.homeIcon, "Level map");
  round.PanelLevelError = RefTo(broken);
}

void WireSounds(World& world, AdventureController& round) {
  const SoundKit& sounds = SoundKit::Shared();
  round.soundEggLand = AddSound(world, "soundEggLand", sounds.eggLand);
  round.soundExpEgg = AddSound(world, "soundExpEgg", sounds.eggBurst);
  Ref<AudioSource>* combos[SoundKit::kComboLevels] = {
      &round.soundComboLevel1, &round.soundComboLevel2, &round.soundComboLevel3,
      &round.soundComboLevel4, &round.soundComboLevel5, &round.soundComboLevel6,
      &round.soundComboLevel7};
  for (int level = 0; level < SoundKit::kComboLevels; ++level) {
    const std::string field = "soundComboLevel" + std::to_string(level + 1);
    *combos[level] = AddSound(world, field.c_str(), sounds.combo[static_cast<std::size_t>(level)]);
  }
  round.soundGameOver = AddSound(world, "soundGameOver", sounds.gameOver);
  round.soundHitStar = AddSound(world, "soundHitStar", sounds.starHit);
  round.soundGameClear = AddSound(world, "soundGameClear", sounds.levelClear);
}

/// The cannon stands in its nest at the bottom; its barrel, fire point and ray turn together.
void BuildCannon(World& world, GameObject& layout, CannonAdventureController& cannon) {
  const ArtKit& art = ArtKit::Shared();
  // The layout lies in front of the board; the pivot is brought back to the board's plane.
  const float boardPlane = -kLayoutDepth;
  AddSprite(world, "CannonBase", &layout, {0, ArtKit::kCannonBaseSize.height / 2, 0},
            art.cannonBase, ArtKit::kCannonBaseSize);
  GameObject& pivot = world.CreateObject("Cannon", &layout);
  pivot.transform().SetLocalPosition({0, kCannonPivotHeight, boardPlane});
  AddSprite(world, "Barrel", &pivot, {0, kBarrelCentre, kBarrelDepth}, art.cannonBarrel,
            ArtKit::kCannonBarrelSize);
  GameObject& fire = world.CreateObject("FirePos", &pivot);
  fire.transform().SetLocalPosition({0, kMuzzleLength, 0});
  GameObject& ray = AddSprite(world, "ray", &pivot,
                              {0, kMuzzleLength + ArtKit::kAimRaySize.height / 2, kBarrelDepth},
                              art.aimRay, ArtKit::kAimRaySize);
  ray.SetActive(false);

  GameObject& next = world.CreateObject("NextPos", &layout);
  next.transform().SetLocalPosition(kNextPosition + Vector3(0, 0, boardPlane));
  GameObject& nest = AddSprite(world, "NextNest", &layout, kNextPosition + Vector3(0, -0.3f, 0),
                               art.cannonBase, ArtKit::kCannonBaseSize);
  nest.transform().SetLocalScale({kNextNestScale, kNextNestScale, 1});

  cannon.Cannon = RefTo(pivot);
  cannon.FirePos = RefTo(fire);
  cannon.NextPos = RefTo(next);
  cannon.ray = RefTo(ray);
}

void ReportState(Engine& engine) {
  engine.SetStateReporter("puzzle", [](Json& state) {
    const AdventureController* round = AdventureController::staticScript.Get();
    if (!round) return;
    state["currLevel"] = round->currLevel;
    state["gameStatus"] = round->gameStatus;
    state["isGameOver"] = round->isGameOver;
    state["isGameClear"] = round->isGameClear;
    state["eggShootedNumber"] = round->eggShootedNumber;
    state["BonusStar"] = round->BonusStar;
    state["timeForBonusStar2"] = round->timeForBonusStar2;
    state["timeForBonusStar3"] = round->timeForBonusStar3;
    Json eggs = Json::MakeArray();
    for (const Ref<GameObject>& egg : round->listEgg) {
      const Vector3 at = egg->transform().position();
      Json entry = Json::MakeObject();
      entry["kind"] = EggStateOf(*egg).eggIndex;
      entry["x"] = at.x;
      entry["y"] = at.y;
      eggs.Push(std::move(entry));
    }
    state["eggs"] = std::move(eggs);
    Json panels = Json::MakeArray();
    for (const Ref<GameObject>& panel : {round->PanelGamePause, round->PanelGameOver,
                                         round->PanelGameClear, round->PanelLevelError}) {
      if (panel && panel->activeSelf()) panels.Push(panel->name());
    }
    state["activePanels"] = std::move(panels);
  });
}

/// Sets the command line's level when the first scene the game loads is the puzzle round.
class PuzzleLaunch : public EngineSystem {
 public:
  explicit PuzzleLaunch(std::optional<int> level) : level_(level) {}

  void OnSceneLoaded(Engine& engine) override {
    if (firstLoad_ && engine.scenes().activeSceneIndex() == kPuzzleScene) {
      GameMaster::CurrLevel(level_.value_or(1));
    }
    firstLoad_ = false;
  }

 private:
  std::optional<int> level_;
  bool firstLoad_ = true;
};

bool AnyShotInFlight(const World& world) {
  return std::ranges::any_of(world.objects(), [](const std::unique_ptr<GameObject>& object) {
    const auto* flight = object->alive() ? object->GetComponent<EggAdventureController>() : nullptr;
    return flight && flight->enabled;
  });
}

}  // namespace

void InstallPuzzleLaunch(Engine& engine, std::optional<int> level) {
  engine.AddSystem(std::make_unique<PuzzleLaunch>(level));
}

std::optional<AutoplayView> LookAtPuzzleRound(Engine& engine) {
  const AdventureController* round = AdventureController::staticScript.Get();
  if (!round) return std::nullopt;
  const auto* cannon = round->gameObject().GetComponent<CannonAdventureController>();
  if (!cannon || !cannon->Cannon) return std::nullopt;
  AutoplayView view;
  // Each shot is aimed at the board the last one left, as a careful player aims.
  view.readyToShoot = cannon->enabled && cannon->currEgg &&
                      round->gameStatus == AdventureController::kPlaying && !round->isGameOver &&
                      !AnyShotInFlight(engine.world());
  if (cannon->currEgg) view.loadedKind = EggStateOf(*cannon->currEgg).eggIndex;
  // Every shot's path runs through the pivot, whichever way the cannon points.
  view.firePoint = cannon->Cannon->transform().position();
  view.leftBounceX = -kFieldHalfWidth + kShotRadius;
  view.rightBounceX = kFieldHalfWidth - kShotRadius;
  view.board = &round->listEgg;
  return view;
}

void BuildPuzzleScene(Engine& engine) {
  AddGameMasterObject(engine);
  World& world = engine.world();
  const ArtKit& art = ArtKit::Shared();
  const PuzzleTemplates templates = MakePuzzleTemplates();
  if (PhysicsWorld* physics = PhysicsWorld::Of(engine)) {
    physics->SetLayersCollide(CannonAdventureController::kShotLayer,
                              CannonAdventureController::kShotLayer, false);
  }

  GameObject& camera = world.CreateObject("Main Camera");
  camera.AddComponent<Camera>().backgroundColor = kSky;
  AddSprite(world, "Bg", nullptr, {0, 0, kBackgroundDepth}, art.background, ArtKit::kScreenSize);
  AddWall(world, "WallLeft", -1);
  AddWall(world, "WallRight", 1);

  GameObject& container = world.CreateObject("EggContainer");
  GameObject& layout = world.CreateObject("Layout");
  GameObject& rope = AddSprite(world, "rope", &layout, {0, kRopeHeight, kRopeDepth - kLayoutDepth},
                               art.rope, ArtKit::kRopeSize);

  GameObject& round = world.CreateObject("AdventureController");
  auto& controller = round.AddComponent<AdventureController>();
  auto& cannon = round.AddComponent<CannonAdventureController>();
  controller.EggContainer = RefTo(container);
  controller.Layout = RefTo(layout);
  controller.rope = RefTo(rope);
  controller.listEggStaticPrefabs = templates.placed;
  controller.listEggGravityPrefabs = templates.falling;
  controller.listEggEffectPrefabs = templates.burst;
  controller.aniLeg = AddWarning(world, RefTo(rope));
  cannon.listEggPrefabs = templates.flying;
  cannon.listEggStaticPrefabs = templates.preview;
  BuildCannon(world, layout, cannon);
  WireSounds(world, controller);
  BuildInterface(world, controller);
  ReportState(engine);
}

}  // namespace nestfall
