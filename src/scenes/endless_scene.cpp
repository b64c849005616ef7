#include "scenes/endless_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "board/board.h"
#include "board/egg_state.h"
#include "board/lattice.h"
#include "board/screen_fit.h"
#include "endless/game_controller.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/edge_collider2d.h"
#include "platform/engine.h"
#include "platform/physics_world.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_rect.h"
#include "platform/ui_text.h"
#include "scenes/art/art_kit.h"
#include "scenes/art/ui_art.h"
#include "scenes/cannon_templates.h"
#include "scenes/endless_templates.h"
#include "scenes/game_master_object.h"
#include "scenes/scene_builders.h"
#include "scenes/sounds/sound_kit.h"
#include "shooter/cannon_controller.h"

namespace nestfall {
namespace {

using Picture = ArtKit::Picture;

// The play field, in world units.
/// The inner faces of the side walls: the wall's outer cells plus an egg's half-width.
constexpr float kFieldHalfWidth = kColumnPitch * 4 + kOddRowOffset;
constexpr float kWallThickness = ArtKit::kWallSize.width;
/// The walls reach far beyond the screen, so no shot slips round their ends.
constexpr float kWallReach = 20;
/// Where the wall's first rows hang when the round starts: above the screen's middle, so the
/// wall slides in from the top and the first shots have room.
constexpr Vector3 kContainerStart{-kColumnPitch * 4, 5.2f, 0};
// Heights above the bottom edge of the screen (the Layout object).
/// The danger line, a little above the cannon's muzzle.
constexpr float kRopeHeight = 2.7f;
constexpr float kCannonPivotHeight = 0.85f;
/// The fire point, from the cannon's pivot along its barrel.
constexpr float kMuzzleLength = 1.35f;
constexpr float kBarrelCentre = 0.55f;
constexpr Vector3 kNextPosition{-1.75f, 0.8f, 0};
constexpr float kNextNestScale = 0.42f;

// Depths: negative z is nearer. The board, the shots and the fire point lie at z 0, since every
// board distance counts z.
constexpr float kBackgroundDepth = 50;
constexpr float kWallDepth = 5;
constexpr float kRopeDepth = 0.5f;
constexpr float kBarrelDepth = 0.05f;
constexpr float kOverlayDepth = -3;

// The background rests darkened to this grey (the round's evening sky); the red alarm and the
// danger warning pulse it toward a glow.
constexpr Color32 kCalmBackground{137, 137, 137, 255};
constexpr Color32 kAlarmBackground{255, 150, 128, 255};
constexpr float kAlarmPulseSeconds = 0.5f;
constexpr float kOverlayPulseSeconds = 0.8f;
constexpr Color32 kNightSky{40, 52, 96, 255};

// UI, in reference pixels of the 1080x1920 canvas.
constexpr float kTopBarHeight = 190;
constexpr Color32 kTopBarColour{18, 26, 64, 170};
constexpr Color32 kCaptionColour{200, 214, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kDimColour{10, 14, 32, 185};
constexpr Color32 kTitleColour{124, 68, 26, 255};
constexpr Color32 kBodyColour{120, 88, 62, 255};
constexpr Color32 kScoreColour{226, 112, 34, 255};
constexpr Vector2 kCardSize{880, 1100};
constexpr Vector2 kPillSize{520, 160};
constexpr Vector2 kRoundSize{170, 170};
constexpr Vector2 kIconSize{100, 100};

GameObject& AddSprite(World& world, const char* name, GameObject* parent, Vector3 local,
                      const Picture& picture, ArtKit::Size size) {
  GameObject& object = world.CreateObject(name, parent);
  object.transform().SetLocalPosition(local);
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.image = picture;
  sprite.size = {size.width, size.height};
  return object;
}

float Wave(float t) { return 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * t); }

std::uint8_t Mix(std::uint8_t from, std::uint8_t to, float t) {
  return static_cast<std::uint8_t>(
      std::lround(static_cast<float>(from) + (static_cast<float>(to) - from) * t));
}

/// The backdrop, with the animator that the red alarm and the danger warning switch on: a
/// pulse from the calm grey toward a warm glow and back.
GameObject& AddBackground(World& world, float halfHeight) {
  const float cover = std::max(1.0f, 2 * halfHeight / ArtKit::kScreenSize.height);
  GameObject& bg =
      AddSprite(world, "Bg", nullptr, {0, 0, kBackgroundDepth}, ArtKit::Shared().background,
                {ArtKit::kScreenSize.width * cover, ArtKit::kScreenSize.height * cover});
  bg.GetComponent<SpriteRenderer>()->color = kCalmBackground;
  auto& animator = bg.AddComponent<Animator>();
  animator.AddState("Alarm", kAlarmPulseSeconds, true, [](GameObject& object, float t) {
    const float wave = Wave(t);
    object.GetComponent<SpriteRenderer>()->color = {
        Mix(kCalmBackground.r, kAlarmBackground.r, wave),
        Mix(kCalmBackground.g, kAlarmBackground.g, wave),
        Mix(kCalmBackground.b, kAlarmBackground.b, wave), 255};
  });
  animator.enabled = false;
  return bg;
}

/// A rim over the whole view that breathes while it is shown.
GameObject& AddOverlay(World& world, const char* name, const Picture& picture, float halfHeight) {
  const float halfWidth = kReferenceAspect * kReferenceHalfHeight;
  GameObject& overlay = AddSprite(world, name, nullptr, {0, 0, kOverlayDepth}, picture,
                                  {2 * halfWidth, 2 * halfHeight});
  overlay.AddComponent<Animator>().AddState(
      "Pulse", kOverlayPulseSeconds, true, [](GameObject& object, float t) {
        object.GetComponent<SpriteRenderer>()->color.a =
            static_cast<std::uint8_t>(std::lround(255 * (0.45f + 0.55f * Wave(t))));
      });
  overlay.SetActive(false);
  return overlay;
}

GameObject& AddWall(World& world, const char* name, float side) {
  const float centre = side * (kFieldHalfWidth + kWallThickness / 2);
  GameObject& wall = AddSprite(world, name, nullptr, {centre, 0, kWallDepth}, ArtKit::Shared().wall,
                               {kWallThickness, 2 * kWallReach});
  auto& edge = wall.AddComponent<EdgeCollider2D>();
  const float inner = -side * kWallThickness / 2;
  edge.points = {{inner, -kWallReach}, {inner, kWallReach}};
  edge.bounciness = 1;
  edge.friction = 0;
  return wall;
}

/// The cannon stands in its nest at the bottom; its barrel, fire point and ray turn together.
void BuildCannon(World& world, GameObject& layout, CannonController& cannon) {
  const ArtKit& art = ArtKit::Shared();
  // The layout lies in front of the board; the pivot is brought back to the board's plane.
  const float boardPlane = -kLayoutDepth;
  GameObject& pivot = world.CreateObject("Cannon", &layout);
  pivot.transform().SetLocalPosition({0, kCannonPivotHeight, boardPlane});
  AddSprite(world, "Barrel", &pivot, {0, kBarrelCentre, kBarrelDepth}, art.cannonBarrel,
            ArtKit::kCannonBarrelSize);
  GameObject& fire = world.CreateObject("FirePos", &pivot);
  fire.transform().SetLocalPosition({0, kMuzzleLength, 0});
  GameObject& ray = AddSprite(world, "ray", &pivot,
                              {0, kMuzzleLength + ArtKit::kAimRaySize.height / 2, kBarrelDepth},
                              art.aimRay, ArtKit::kAimRaySize);
  AddSprite(world, "CannonBase", &layout, {0, ArtKit::kCannonBaseSize.height / 2, 0},
            art.cannonBase, ArtKit::kCannonBaseSize);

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

Ref<AudioSource> AddSound(World& world, const char* field, const ClipRef& clip) {
  auto& source = world.CreateObject(field).AddComponent<AudioSource>();
  source.clip = clip;
  return RefTo(source);
}

void WireSounds(World& world, GameController& round) {
  const SoundKit& sounds = SoundKit::Shared();
  round.soundEggLand = AddSound(world, "soundEggLand", sounds.eggLand);
  round.soundExpEgg = AddSound(world, "soundExpEgg", sounds.eggBurst);
  round.soundGameOver = AddSound(world, "soundGameOver", sounds.gameOver);
  round.soundBomb = AddSound(world, "soundBomb", sounds.grenadeBlast);
  Ref<AudioSource>* combos[SoundKit::kComboLevels] = {
      &round.soundComboLevel1, &round.soundComboLevel2, &round.soundComboLevel3,
      &round.soundComboLevel4, &round.soundComboLevel5, &round.soundComboLevel6,
      &round.soundComboLevel7};
  for (int level = 0; level < SoundKit::kComboLevels; ++level) {
    const std::string field = "soundComboLevel" + std::to_string(level + 1);
    *combos[level] = AddSound(world, field.c_str(), sounds.combo[static_cast<std::size_t>(level)]);
  }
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
                     Vector2 size, const Picture& picture) {
  GameObject& object = AddRect(world, name, parent, {0.5f, 0.5f}, position, size);
  auto& image = object.AddComponent<UiImage>();
  image.image = picture;
  image.raycastTarget = false;
  return object;
}

UiText& AddLabel(World& world, const std::string& name, GameObject& parent, Vector2 position,
                 Vector2 size, std::string text, float fontSize, Color32 colour,
                 Vector2 anchor = {0.5f, 0.5f}) {
  auto& label = AddRect(world, name, parent, anchor, position, size).AddComponent<UiText>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = colour;
  label.bold = true;
  return label;
}

/// A button bound to a handler of the round, showing an icon and, on a pill, a label.
GameObject& AddButton(World& world, const std::string& name, GameObject& parent, Vector2 position,
                      Vector2 size, const Picture& picture, GameController& round,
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
    AddImage(world, "Icon", button, {-size.x / 2 + 84, 4}, {84, 84}, icon);
    AddLabel(world, "Label", button, {40, 4}, {size.x - 170, size.y}, label, 58, kWhite);
  }
  return button;
}

/// A full-screen panel, hidden: a dimmed backdrop that takes every press, a card and a title.
GameObject& AddPanel(World& world, const char* name, GameObject& canvas, const char* title) {
  GameObject& panel = world.CreateObject(name, &canvas);
  panel.AddComponent<UiRect>().Fill();
  panel.AddComponent<UiImage>().color = kDimColour;
  AddImage(world, "Card", panel, {0, 0}, kCardSize, ArtKit::Shared().panel);
  AddLabel(world, "Title", panel, {0, 410}, {760, 130}, title, 88, kTitleColour);
  panel.SetActive(false);
  return panel;
}

void BuildInterface(World& world, GameController& round) {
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
  AddLabel(world, "ScoreCaption", bar, {0, 40}, {400, 50}, "SCORE", 36, kCaptionColour);
  round.txtScore = RefTo(AddLabel(world, "txtScore", bar, {0, -26}, {500, 96}, "0", 80, kWhite));
  AddButton(world, "ButtonPause", bar, {-120, 0}, {140, 140}, art.roundButton, round,
            "OnclickPause", art.pauseIcon, {}, {1, 0.5f});

  GameObject& pause = AddPanel(world, "PanelGamePause", canvas, "PAUSED");
  AddLabel(world, "Message", pause, {0, 230}, {700, 120}, "The nest will wait for you.", 48,
           kBodyColour);
  AddButton(world, "ButtonContinue", pause, {0, 20}, kPillSize, art.button, round,
            "ContinuePlayGame", art.playIcon, "Continue");
  AddButton(world, "ButtonHome", pause, {0, -260}, kRoundSize, art.levelButton, round,
            "OnClickReturnHome", art.homeIcon);
  round.PanelGamePause = RefTo(pause);

  GameObject& over = AddPanel(world, "PanelGameOver", canvas, "GAME OVER");
  AddLabel(world, "YourScoreCaption", over, {0, 270}, {600, 60}, "YOUR SCORE", 44, kBodyColour);
  round.txtYourScore =
      RefTo(AddLabel(world, "txtYourScore", over, {0, 170}, {700, 140}, "0", 120, kScoreColour));
  AddLabel(world, "BestScoreCaption", over, {0, 50}, {600, 60}, "BEST", 40, kBodyColour);
  round.txtBestScore =
      RefTo(AddLabel(world, "txtBestScore", over, {0, -20}, {600, 90}, "0", 72, kTitleColour));
  AddButton(world, "ButtonReplay", over, {0, -190}, kPillSize, art.button, round, "RePlayGame",
            art.replayIcon, "Play again");
  AddButton(world, "ButtonHome", over, {0, -400}, kRoundSize, art.levelButton, round,
            "OnClickReturnHomeOverGame", art.homeIcon);
  round.PanelGameOver = RefTo(over);
}

void ReportState(Engine& engine) {
  engine.SetStateReporter("endless", [](Json& state) {
    const GameController* round = GameController::staticScript.Get();
    if (!round) return;
    state["gameStatus"] = round->gameStatus;
    state["isGameOver"] = round->isGameOver;
    state["currScore"] = round->currScore;
    state["eggIndexAvaiable"] = round->eggIndexAvaiable;
    Json eggs = Json::MakeArray();
    for (const Ref<GameObject>& egg : round->listEgg) {
      const Vector3 at = egg->transform().position();
      const EggState& record = EggStateOf(*egg);
      Json entry = Json::MakeObject();
      entry["kind"] = record.eggIndex;
      entry["x"] = at.x;
      entry["y"] = at.y;
      entry["bomb"] = record.haveBomb;
      eggs.Push(std::move(entry));
    }
    state["eggs"] = std::move(eggs);
    if (const auto* cannon = round->gameObject().GetComponent<CannonController>()) {
      state["loadedKind"] = cannon->currEgg ? Json(EggStateOf(*cannon->currEgg).eggIndex) : Json();
      state["previewKind"] = cannon->nextEggIndex;
    }
    Json panels = Json::MakeArray();
    for (const Ref<GameObject>& panel : {round->PanelGamePause, round->PanelGameOver}) {
      if (panel && panel->activeSelf()) panels.Push(panel->name());
    }
    state["activePanels"] = std::move(panels);
  });
}

}  // namespace

std::optional<AutoplayView> LookAtEndlessRound(Engine& /*engine*/) {
  const GameController* round = GameController::staticScript.Get();
  if (!round) return std::nullopt;
  const auto* cannon = round->gameObject().GetComponent<CannonController>();
  if (!cannon || !cannon->Cannon) return std::nullopt;
  AutoplayView view;
  view.readyToShoot = cannon->enabled && cannon->currEgg &&
                      round->gameStatus == GameController::kPlaying && !round->isGameOver;
  if (cannon->currEgg) view.loadedKind = EggStateOf(*cannon->currEgg).eggIndex;
  // Every shot's path runs through the pivot, whichever way the cannon points.
  view.firePoint = cannon->Cannon->transform().position();
  view.leftBounceX = -kFieldHalfWidth + CannonTemplates::kShotRadius;
  view.rightBounceX = kFieldHalfWidth - CannonTemplates::kShotRadius;
  view.topLimit = kUpperPlayLimit;
  view.board = &round->listEgg;
  return view;
}

void BuildEndlessScene(Engine& engine) {
  AddGameMasterObject(engine);
  World& world = engine.world();
  const ArtKit& art = ArtKit::Shared();
  if (PhysicsWorld* physics = PhysicsWorld::Of(engine)) {
    EndlessTemplates::SetUpLayers(*physics);
    CannonTemplates::SetUpLayers(*physics);
  }
  const float aspect =
      static_cast<float>(engine.screenWidth()) / static_cast<float>(engine.screenHeight());
  const float halfHeight = kReferenceAspect / aspect * kReferenceHalfHeight;

  world.CreateObject("Main Camera").AddComponent<Camera>().backgroundColor = kNightSky;
  GameObject& bg = AddBackground(world, halfHeight);
  GameObject& whiteEff = AddOverlay(world, "WhiteEff", art.whiteEff, halfHeight);
  GameObject& redEff = AddOverlay(world, "RedEff", art.redEff, halfHeight);
  AddWall(world, "WallLeft", -1);
  AddWall(world, "WallRight", 1);

  GameObject& container = world.CreateObject("EggContainer");
  container.transform().SetPosition(kContainerStart);
  GameObject& layout = world.CreateObject("Layout");
  GameObject& rope = AddSprite(world, "rope", &layout, {0, kRopeHeight, kRopeDepth - kLayoutDepth},
                               art.rope, ArtKit::kRopeSize);

  GameObject& roundObject = world.CreateObject("GameController");
  auto& round = roundObject.AddComponent<GameController>();
  auto& cannon = roundObject.AddComponent<CannonController>();
  round.EggContainer = RefTo(container);
  round.Layout = RefTo(layout);
  round.rope = RefTo(rope);
  round.Bg = RefTo(bg);
  round.WhiteEff = RefTo(whiteEff);
  round.RedEff = RefTo(redEff);
  EndlessTemplates::Make(art).WireInto(round);
  CannonTemplates::Make(art).WireInto(cannon);
  BuildCannon(world, layout, cannon);
  WireSounds(world, round);
  BuildInterface(world, round);
  ReportState(engine);
}

}  // namespace nestfall
