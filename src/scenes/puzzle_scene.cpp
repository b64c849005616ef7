#include "scenes/puzzle_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "board/lattice.h"
#include "feel/confetti.h"
#include "feel/first_time_hints.h"
#include "feel/pop_ups.h"
#include "feel/puzzle_feel.h"
#include "feel/shell_pieces.h"
#include "feel/step_down_warning_rest.h"
#include "platform/core/animator.h"
#include "platform/core/engine.h"
#include "platform/core/engine_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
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
// The bar's columns, from its middle: the level, the clock, the shots and the star meter.
constexpr float kLevelX = -420;
constexpr float kTimeX = -212;
constexpr float kShotsX = -18;
constexpr float kMeterX = 212;
constexpr Vector2 kMeterSize{250, 64};
constexpr Color32 kStarInk{255, 213, 79, 255};
constexpr Color32 kMeterFill{246, 178, 46, 255};
constexpr Color32 kMeterOutline{70, 40, 6, 200};
constexpr Color32 kCaptionColour{200, 222, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kTitleColour{124, 68, 26, 255};
constexpr Color32 kBodyColour{96, 70, 50, 255};
constexpr PanelLook kPanelLook{
    .veil = {12, 18, 34, 175}, .cardSize = {880, 1100}, .titleY = 410, .titleFontSize = 84};
/// The clear card is taller: the stars, the shots and three buttons.
constexpr PanelLook kClearLook{
    .veil = {12, 18, 34, 175}, .cardSize = {880, 1160}, .titleY = 430, .titleFontSize = 84};
/// How far the two round buttons under a panel's pill stand from its middle.
constexpr float kSideBySide = 150;
/// The pause panel's two rows of round buttons: play again and the map, then music and effects.
constexpr float kPauseRowY = -20;
constexpr float kSwitchRowY = -290;
constexpr PillLook kPillLook{.iconInset = 80, .labelX = 36, .labelMargin = 130, .fontSize = 56};

constexpr float kWarningSeconds = 0.6f;
constexpr float kWarningAlpha = 0.6f;
constexpr float kRopeWobbleDegrees = 2.5f;
constexpr float kStarFillSeconds = 0.4f;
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
  constexpr Slot kSlots[3] = {{{-250, 170}, 220}, {{0, 225}, 270}, {{250, 170}, 220}};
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
    // The star fills its slot from the middle out, swells past it and settles.
    star.AddComponent<Animator>().AddState(
        "Fill", kStarFillSeconds, false, [](GameObject& object, float t) {
          constexpr float kSwellAt = 0.7f;
          const float grow = std::min(t / kSwellAt, 1.0f);
          const float scale = t < kSwellAt ? 0.15f + 1.05f * (1 - (1 - grow) * (1 - grow))
                                           : 1.2f - 0.2f * (t - kSwellAt) / (1 - kSwellAt);
          object.transform().SetLocalScale({scale, scale, 1});
        });
    effect.SetActive(false);
    star.SetActive(false);
    *effects[i] = RefTo(effect);
    *stars[i] = RefTo(star);
  }
}

/// The star meter in the bar: the best stars still to be had, and a gauge of the shots left for
/// them that empties shot by shot.
void AddStarMeter(World& world, GameObject& bar, PuzzleFeel& feel) {
  feel.txtMeterCaption = RefTo(
      AddLabel(world, "txtMeterCaption", bar, {kMeterX, 38}, {kMeterSize.x, 50}, "", 36, kStarInk));
  GameObject& track =
      AddImage(world, "MeterTrack", bar, {kMeterX, -26}, kMeterSize, ArtKit::Shared().chip);
  // The gauge is inset by half the track's height, so its square ends stay inside the track's
  // round ones; the fill stretches over as much of it as the meter is full.
  GameObject& gauge = AddRect(world, "MeterGauge", track, {0, 0}, {-kMeterSize.y, -22});
  auto& gaugeRect = *gauge.GetComponent<UiRect>();
  gaugeRect.anchorMin = {0, 0};
  gaugeRect.anchorMax = {1, 1};
  GameObject& fill = AddRect(world, "MeterFill", gauge, {0, 0}, {0, 0});
  auto& fillRect = *fill.GetComponent<UiRect>();
  fillRect.anchorMin = {0, 0};
  fillRect.anchorMax = {1, 1};
  auto& fillImage = fill.AddComponent<UiImage>();
  fillImage.color = kMeterFill;
  fillImage.raycastTarget = false;
  feel.meterFill = RefTo(fillRect);
  UiText& left =
      AddLabel(world, "txtMeter", track, {0, 2}, {kMeterSize.x - 20, kMeterSize.y}, "", 40, kWhite);
  left.outline = kMeterOutline;
  left.outlineWidth = 3;
  feel.txtMeter = RefTo(left);
}

/// The round buttons side by side under a panel's pill, each with its word under it: play the
/// level again, or go back to the map.
void AddReplayAndHome(World& world, GameObject& panel, float y, AdventureController& round) {
  const ArtKit& art = ArtKit::Shared();
  AddCaptionUnder(world,
                  AddIconButton(world, "ButtonReplay", panel, {-kSideBySide, y}, kRoundSize,
                                art.levelButton, round, "OnClickRelayGame", art.replayIcon),
                  panel, {-kSideBySide, y}, kRoundSize, "Replay", kBodyColour);
  AddCaptionUnder(world,
                  AddIconButton(world, "ButtonHome", panel, {kSideBySide, y}, kRoundSize,
                                art.levelButton, round, "OnClickReturnHome", art.homeIcon),
                  panel, {kSideBySide, y}, kRoundSize, "Levels", kBodyColour);
}

void BuildInterface(World& world, AdventureController& round, PuzzleFeel& feel) {
  const ArtKit& art = ArtKit::Shared();
  GameObject& canvas = AddCanvas(world);

  GameObject& bar = AddTopBar(world, canvas, kTopBarColour);
  AddLabel(world, "LevelCaption", bar, {kLevelX, 38}, {200, 50}, "LEVEL", 36, kCaptionColour);
  round.txtLevel =
      RefTo(AddLabel(world, "txtLevel", bar, {kLevelX, -26}, {200, 90}, "", 72, kWhite));
  AddLabel(world, "TimeCaption", bar, {kTimeX, 38}, {240, 50}, "TIME", 36, kCaptionColour);
  round.txtTime =
      RefTo(AddLabel(world, "txtTime", bar, {kTimeX, -26}, {240, 90}, "00:00", 72, kWhite));
  AddLabel(world, "ShotsCaption", bar, {kShotsX, 38}, {160, 50}, "SHOTS", 36, kCaptionColour);
  feel.txtShots =
      RefTo(AddLabel(world, "txtShots", bar, {kShotsX, -26}, {160, 90}, "0", 72, kWhite));
  AddStarMeter(world, bar, feel);
  const Banner stepDown =
      AddBanner(world, "StepDownBanner", canvas, {0, -330}, {880, 200}, art.comboRibbon, 50);
  feel.stepDownBanner = RefTo(stepDown.object);
  feel.txtStepDown = RefTo(stepDown.text);
  AddIconButton(world, "ButtonPause", bar, {-120, 0}, {140, 140}, art.roundButton, round,
                "OnclickPause", art.pauseIcon, {1, 0.5f});

  const FirstTimeHints& hints = AddFirstTimeHints(world, canvas, round, /*withSpecialEggs=*/false);

  GameObject& pause = AddPanel(world, "PanelGamePause", canvas, kPanelLook, "PAUSED");
  AddPillButton(world, "ButtonContinue", pause, {0, 200}, art.button, round,
                "OnClickContinuePlayGame", art.playIcon, "Continue", kPillLook);
  AddReplayAndHome(world, pause, kPauseRowY, round);
  AddCaptionUnder(world,
                  AddSoundSwitch(world, pause, SoundSwitch::Switches::kMusic,
                                 {-kSideBySide, kSwitchRowY}, kRoundSize, art.levelButton),
                  pause, {-kSideBySide, kSwitchRowY}, kRoundSize, "Music", kBodyColour);
  AddCaptionUnder(world,
                  AddSoundSwitch(world, pause, SoundSwitch::Switches::kEffects,
                                 {kSideBySide, kSwitchRowY}, kRoundSize, art.levelButton),
                  pause, {kSideBySide, kSwitchRowY}, kRoundSize, "Sounds", kBodyColour);
  round.PanelGamePause = RefTo(pause);

  GameObject& over = AddPanel(world, "PanelGameOver", canvas, kPanelLook, "OH NO!");
  AddMessage(world, "Message", over, {0, 200}, {700, 200}, "The eggs reached the line.", 52,
             kBodyColour);
  AddPillButton(world, "ButtonReplay", over, {0, -40}, art.button, round, "OnClickRelayGame",
                art.replayIcon, "Try again", kPillLook);
  AddCaptionUnder(world,
                  AddIconButton(world, "ButtonHome", over, {0, -270}, kRoundSize, art.levelButton,
                                round, "OnClickReturnHome", art.homeIcon),
                  over, {0, -270}, kRoundSize, "Levels", kBodyColour);
  round.PanelGameOver = RefTo(over);

  GameObject& clear = AddPanel(world, "PanelGameClear", canvas, kClearLook, "LEVEL CLEAR!");
  AddStars(world, clear, round);
  feel.txtClearShots =
      RefTo(AddLabel(world, "txtClearShots", clear, {0, -10}, {700, 80}, "", 54, kBodyColour));
  AddPillButton(world, "ButtonNext", clear, {0, -145}, art.button, round, "OnClickNextGame",
                art.nextIcon, "Next level", kPillLook);
  AddReplayAndHome(world, clear, -340, round);
  round.PanelGameClear = RefTo(clear);

  GameObject& ending = AddPanel(world, "PanelEnding", canvas, kPanelLook, "ALL CLEARED!");
  AddImage(world, "EndingStar", ending, {0, 195}, {260, 260}, art.starFilled);
  AddMessage(world, "Message", ending, {0, -35}, {720, 140},
             "Every level of the nest is cleared. Well played!", 50, kBodyColour);
  round.txtEndingStars =
      RefTo(AddLabel(world, "txtEndingStars", ending, {0, -170}, {700, 100}, "", 72, kTitleColour));
  AddPillButton(world, "ButtonMap", ending, {0, -350}, art.button, round, "OnClickReturnHome",
                art.homeIcon, "Level map", kPillLook);
  round.PanelEnding = RefTo(ending);
  PopUps& popUps = AddPopUps(world, canvas, art.comboRibbon);
  popUps.otherBanners.push_back(feel.stepDownBanner);
  // Nor over a first-time hint's lines.
  for (const Ref<GameObject>& card : hints.cards) {
    if (card) popUps.otherBanners.push_back(card);
  }
  feel.popUps = RefTo(popUps);
  feel.confetti = RefTo(AddConfetti(world, canvas));
  feel.clearPanel = round.PanelGameClear;

  GameObject& broken = AddPanel(world, "PanelLevelError", canvas, kPanelLook, "");
  UiText& levelError = AddLabel(world, "txtLevelError", broken, {0, 300}, {740, 260},
                                "Level could not be loaded", 72, kTitleColour);
  levelError.wrap = true;
  round.txtLevelError = RefTo(levelError);
  AddMessage(world, "Message", broken, {0, 40}, {700, 240},
             "Its files are missing or damaged. Installing the game again puts them back.", 46,
             kBodyColour);
  AddPillButton(world, "ButtonHome", broken, {0, -250}, art.button, round, "OnClickReturnHome",
                art.homeIcon, "Level map", kPillLook);
  round.PanelLevelError = RefTo(broken);
}

// Covers the sounds the round itself holds. The shot sound belongs to PuzzleFeel and is wired in
// BuildPuzzleScene instead.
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
  // On a wide screen the backdrop goes on beside the field, and what flies out past the side
  // walls goes behind it.
  view.shownHalfWidth = kSceneryHalfWidth;
  AddSideScenery(world, AddSprite(world, "Bg", nullptr, {0, 0, kBackgroundDepth}, art.background,
                                  ArtKit::kScreenSize));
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
  feel.soundSwap = AddSound(world, "soundSwap", SoundKit::Shared().swap);
  feel.soundDrop = AddSound(world, "soundEggDrop", SoundKit::Shared().eggDrop);
  feel.shellPieces = RefTo(AddShellPieces(world));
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
