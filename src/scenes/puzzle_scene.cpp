#include "scenes/puzzle_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "board/lattice.h"
#include "feel/pop_ups.h"
#include "feel/puzzle_feel.h"
#include "feel/step_down_warning_rest.h"
#include "platform/core/animator.h"
#include "platform/core/engine.h"
#include "platform/core/engine_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "puzzle/adventure_controller.h"
#include "puzzle/cannon_adventure_controller.h"
#include "puzzle/egg_adventure_controller.h"
#include "puzzle/puzzle_view.h"
#include "round/egg_state.h"
#include "round/field.h"
#include "round/placed_eggs.h"
#include "round/screen_fit.h"
#include "round/shot.h"
#include "scenes/art/art_kit.h"
#include "scenes/feel_builder.h"
#include "scenes/field_builder.h"
#include "scenes/game_master_object.h"
#include "scenes/puzzle_cannon_templates.h"
#include "scenes/puzzle_templates.h"
#include "scenes/sounds/sound_kit.h"
#include "scenes/ui_builder.h"
#include "shell/game_master.h"

namespace nestfall {
namespace {

// The play field, in world units.
// Heights above the bottom edge of the screen (the Layout object).
/// The danger line: on a 9:16 screen thirteen rows of a level's wall fit above it.
constexpr float kPuzzleRopeHeight = 2.45f;
constexpr float kPuzzlePivotHeight = 0.7f;
/// The fire point, from the cannon's pivot along its barrel.
constexpr float kPuzzleMuzzleLength = 1.2f;

// Depths: negative z is nearer.
constexpr float kBackgroundDepth = 50;
// Behind the eggs, so their colours stay true under the warning.
constexpr float kWarningDepth = 4;
/// The beam the wall hangs from, behind the eggs, and how far above the top row's centres.
constexpr float kCeilingDepth = 1;
constexpr float kCeilingAbove = 0.6f;

constexpr Color32 kSky{120, 190, 235, 255};

// UI, in reference pixels of the 1080x1920 canvas.
constexpr Color32 kTopBarColour{22, 44, 86, 150};
constexpr Color32 kCaptionColour{200, 222, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kTitleColour{124, 68, 26, 255};
constexpr Color32 kBodyColour{96, 70, 50, 255};
constexpr PanelLook kPanelLook{
    .veil = {12, 18, 34, 175}, .cardSize = {880, 1040}, .titleY = 390, .titleFontSize = 84};
/// How far the two round buttons under a panel's pill stand from its middle.
constexpr float kSideBySide = 150;
constexpr PillLook kPillLook{.iconInset = 80, .labelX = 36, .labelMargin = 130, .fontSize = 56};

constexpr float kWarningSeconds = 0.6f;
constexpr float kWarningAlpha = 0.6f;
constexpr float kRopeWobbleDegrees = 2.5f;
constexpr float kStarPopSeconds = 0.3f;
constexpr float kStarGlowSeconds = 3;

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
  auto& rest = warning.AddComponent<StepDownWarningRest>();
  rest.animator = RefTo(animator);
  rest.rope = rope;
  return RefTo(animator);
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

/// The round buttons side by side under a panel's pill: play the level again, or go home.
void AddReplayAndHome(World& world, GameObject& panel, float y, AdventureController& round) {
  const ArtKit& art = ArtKit::Shared();
  AddIconButton(world, "ButtonReplay", panel, {-kSideBySide, y}, kRoundSize, art.levelButton, round,
                "OnClickRelayGame", art.replayIcon);
  AddIconButton(world, "ButtonHome", panel, {kSideBySide, y}, kRoundSize, art.levelButton, round,
                "OnClickReturnHome", art.homeIcon);
}

void BuildInterface(World& world, AdventureController& round, PuzzleFeel& feel) {
  const ArtKit& art = ArtKit::Shared();
  GameObject& canvas = AddCanvas(world);

  GameObject& bar = AddTopBar(world, canvas, kTopBarColour);
  AddLabel(world, "LevelCaption", bar, {190, 38}, {300, 50}, "LEVEL", 36, kCaptionColour,
           {0, 0.5f});
  round.txtLevel =
      RefTo(AddLabel(world, "txtLevel", bar, {190, -26}, {300, 90}, "", 72, kWhite, {0, 0.5f}));
  AddLabel(world, "TimeCaption", bar, {0, 38}, {300, 50}, "TIME", 36, kCaptionColour);
  round.txtTime = RefTo(AddLabel(world, "txtTime", bar, {0, -26}, {300, 90}, "00:00", 72, kWhite));
  AddLabel(world, "ShotsCaption", bar, {240, 38}, {200, 50}, "SHOTS", 36, kCaptionColour);
  feel.txtShots = RefTo(AddLabel(world, "txtShots", bar, {240, -26}, {200, 90}, "0", 72, kWhite));
  // Beside the cannon, from the bottom centre, so a wide window keeps it by the field.
  const ChipLabel nextStar =
      AddChipLabel(world, "txtNextStar", canvas, {325, 70}, {400, 110}, "NEXT STAR", "", {0.5f, 0});
  feel.txtNextStarCaption = RefTo(nextStar.caption);
  feel.txtNextStar = RefTo(nextStar.value);
  const Banner stepDown =
      AddBanner(world, "StepDownBanner", canvas, {0, -330}, {880, 200}, art.comboRibbon, 50);
  feel.stepDownBanner = RefTo(stepDown.object);
  feel.txtStepDown = RefTo(stepDown.text);
  AddIconButton(world, "ButtonPause", bar, {-120, 0}, {140, 140}, art.roundButton, round,
                "OnclickPause", art.pauseIcon, {1, 0.5f});

  AddFirstTimeHints(world, canvas, round, /*withSpecialEggs=*/false);

  GameObject& pause = AddPanel(world, "PanelGamePause", canvas, kPanelLook, "PAUSED");
  AddPillButton(world, "ButtonContinue", pause, {0, 80}, art.button, round,
                "OnClickContinuePlayGame", art.playIcon, "Continue", kPillLook);
  AddReplayAndHome(world, pause, -200, round);
  AddSoundSwitch(world, pause, {0, -420}, {140, 140}, art.levelButton);
  round.PanelGamePause = RefTo(pause);

  GameObject& over = AddPanel(world, "PanelGameOver", canvas, kPanelLook, "OH NO!");
  AddLabel(world, "Message", over, {0, 180}, {700, 200}, "The eggs reached the line.", 52,
           kBodyColour)
      .bold = false;
  AddPillButton(world, "ButtonReplay", over, {0, -60}, art.button, round, "OnClickRelayGame",
                art.replayIcon, "Try again", kPillLook);
  AddIconButton(world, "ButtonHome", over, {0, -290}, kRoundSize, art.levelButton, round,
                "OnClickReturnHome", art.homeIcon);
  round.PanelGameOver = RefTo(over);

  GameObject& clear = AddPanel(world, "PanelGameClear", canvas, kPanelLook, "LEVEL CLEAR!");
  AddStars(world, clear, round);
  feel.txtClearShots =
      RefTo(AddLabel(world, "txtClearShots", clear, {0, -20}, {700, 80}, "", 54, kBodyColour));
  AddPillButton(world, "ButtonNext", clear, {0, -150}, art.button, round, "OnClickNextGame",
                art.nextIcon, "Next level", kPillLook);
  AddReplayAndHome(world, clear, -370, round);
  round.PanelGameClear = RefTo(clear);
  feel.popUps = RefTo(AddPopUps(world, canvas, art.comboRibbon));

  GameObject& broken = AddPanel(world, "PanelLevelError", canvas, kPanelLook, "");
  round.txtLevelError = RefTo(AddLabel(world, "txtLevelError", broken, {0, 300}, {740, 260},
                                       "Level could not be loaded", 72, kTitleColour));
  AddLabel(world, "Message", broken, {0, 40}, {700, 240},
           "Its files are missing or damaged. Installing the game again puts them back.", 46,
           kBodyColour)
      .bold = false;
  AddPillButton(world, "ButtonHome", broken, {0, -250}, art.button, round, "OnClickReturnHome",
                art.homeIcon, "Level map", kPillLook);
  round.PanelLevelError = RefTo(broken);
}

void WireSounds(World& world, AdventureController& round) {
  const SoundKit& sounds = SoundKit::Shared();
  round.soundEggLand = AddSound(world, "soundEggLand", sounds.eggLand);
  round.soundExpEgg = AddSound(world, "soundExpEgg", sounds.eggBurst);
  AddComboSounds(world, round);
  round.soundGameOver = AddSound(world, "soundGameOver", sounds.gameOver);
  round.soundHitStar = AddSound(world, "soundHitStar", sounds.starHit);
  round.soundGameClear = AddSound(world, "soundGameClear", sounds.levelClear);
}

/// The cannon stands in its nest at the bottom; its barrel, fire point and ray turn together.
void BuildCannon(World& world, GameObject& layout, CannonAdventureController& cannon) {
  AddCannonBase(world, layout);
  const Barrel barrel = AddBarrel(world, layout, kPuzzlePivotHeight, kPuzzleMuzzleLength);
  barrel.ray.SetActive(false);
  cannon.Cannon = RefTo(barrel.pivot);
  cannon.FirePos = RefTo(barrel.firePoint);
  cannon.ray = RefTo(barrel.ray);
  cannon.NextPos = RefTo(AddNextPoint(world, layout));
  AddAimGuide(world, barrel, LookAtPuzzleRound);
}

}  // namespace

void BuildPuzzleScene(Engine& engine) {
  AddGameMasterObject(engine);
  World& world = engine.world();
  const ArtKit& art = ArtKit::Shared();
  if (PhysicsWorld* physics = PhysicsWorld::Of(engine)) SetUpShotLayer(*physics);

  GameObject& camera = world.CreateObject("Main Camera");
  auto& view = camera.AddComponent<Camera>();
  view.backgroundColor = kSky;
  // On a wide screen, what flies out past the side walls leaves the picture at its edge.
  view.shownHalfWidth = ArtKit::kScreenSize.width / 2;
  AddSprite(world, "Bg", nullptr, {0, 0, kBackgroundDepth}, art.background, ArtKit::kScreenSize);
  AddWall(world, "WallLeft", -1, kFieldHalfWidth, ArtKit::kWallSize.height);
  AddWall(world, "WallRight", 1, kFieldHalfWidth, ArtKit::kWallSize.height);

  GameObject& container = world.CreateObject("EggContainer");
  GameObject& layout = world.CreateObject("Layout");
  GameObject& rope = AddRope(world, layout, kPuzzleRopeHeight);

  GameObject& round = world.CreateObject("AdventureController");
  auto& controller = round.AddComponent<AdventureController>();
  auto& cannon = round.AddComponent<CannonAdventureController>();
  controller.EggContainer = RefTo(container);
  controller.Layout = RefTo(layout);
  controller.rope = RefTo(rope);
  controller.cannon = RefTo(cannon);
  controller.aniLeg = AddWarning(world, RefTo(rope));
  PuzzleTemplates::Make(art).WireInto(controller);
  const PuzzleCannonTemplates cannonTemplates = PuzzleCannonTemplates::Make(art);
  cannonTemplates.WireInto(cannon);
  controller.cannonKinds = cannonTemplates.Kinds();
  BuildCannon(world, layout, cannon);
  WireSounds(world, controller);
  auto& feel = world.CreateObject("PuzzleFeel").AddComponent<PuzzleFeel>();
  feel.soundShoot = AddSound(world, "soundShoot", SoundKit::Shared().shoot);
  controller.news.Listen(RefTo(feel));
  // The beam the wall hangs from rides the container, above the top row and centred.
  AddSprite(world, "Ceiling", &container,
            {-AdventureController::kContainerX, kCeilingAbove, kCeilingDepth}, art.ceiling,
            ArtKit::kCeilingSize);
  AddWallBounceSound(world, controller);
  AddMusic(world, MusicLoop::kPuzzle);
  BuildInterface(world, controller, feel);
}

}  // namespace nestfall
