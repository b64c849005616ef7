#include "scenes/endless_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "board/lattice.h"
#include "endless/cannon_controller.h"
#include "endless/endless_view.h"
#include "endless/game_controller.h"
#include "feel/confetti.h"
#include "feel/endless_feel.h"
#include "feel/first_time_hints.h"
#include "feel/pop_ups.h"
#include "feel/shell_pieces.h"
#include "platform/core/animator.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "round/backdrop.h"
#include "round/egg_state.h"
#include "round/field.h"
#include "round/placed_eggs.h"
#include "round/screen_fit.h"
#include "round/shot.h"
#include "scenes/art/art_kit.h"
#include "scenes/cannon_templates.h"
#include "scenes/endless_templates.h"
#include "scenes/feel_builder.h"
#include "scenes/field_builder.h"
#include "scenes/game_master_object.h"
#include "scenes/sounds/sound_kit.h"
#include "scenes/ui_builder.h"

namespace nestfall {
namespace {

using Picture = ArtKit::Picture;

// The play field, in world units.
/// Where the wall's first rows hang when the round starts: above the screen's middle, so the
/// wall slides in from the top and the first shots have room.
constexpr Vector3 kContainerStart{-kColumnPitch * 4, 5.2f, 0};
// Heights above the bottom edge of the screen (the Layout object).
/// The danger line, a little above the cannon's muzzle.
constexpr float kEndlessRopeHeight = 2.7f;
constexpr float kEndlessPivotHeight = 0.85f;
/// The fire point, from the cannon's pivot along its barrel.
constexpr float kEndlessMuzzleLength = 1.35f;

// Depths: negative z is nearer.
constexpr float kBackgroundDepth = 50;
// Behind the eggs, so their colours stay true under the alarm and the warning.
constexpr float kOverlayDepth = 4;

// The red alarm and the danger warning pulse the calm background toward a glow.
constexpr Color32 kAlarmBackground{255, 150, 128, 255};
constexpr float kAlarmPulseSeconds = 0.5f;
constexpr float kOverlayPulseSeconds = 0.8f;
constexpr Color32 kNightSky{40, 52, 96, 255};

// UI, in reference pixels of the 1080x1920 canvas.
// Solid, so the wall passes under it as under a ceiling and no egg shows half hidden; a lighter
// edge marks where the field begins.
constexpr Color32 kTopBarColour{20, 28, 66, 255};
constexpr Color32 kTopBarEdge{78, 98, 168, 255};
constexpr float kTopBarEdgeHeight = 8;
constexpr Color32 kCaptionColour{200, 214, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kTitleColour{124, 68, 26, 255};
constexpr Color32 kBodyColour{120, 88, 62, 255};
constexpr Color32 kScoreColour{226, 112, 34, 255};
constexpr PanelLook kPanelLook{
    .veil = {10, 14, 32, 185}, .cardSize = {880, 1100}, .titleY = 410, .titleFontSize = 88};
/// The game-over card is taller: the score, the best and a new best's ribbon between them.
constexpr PanelLook kOverLook{
    .veil = {10, 14, 32, 185}, .cardSize = {880, 1200}, .titleY = 460, .titleFontSize = 88};
/// The pause panel's row of round buttons: home, music, effects.
constexpr float kRowSpacing = 220;
constexpr float kRowY = -230;
/// The game-over panel's home button, under its pill.
constexpr float kOverHomeY = -365;
constexpr PillLook kPillLook{.iconInset = 78, .labelX = 48, .labelMargin = 196, .fontSize = 58};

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
  GameObject& overlay = AddSprite(world, name, nullptr, {0, 0, kOverlayDepth}, picture,
                                  {2 * kFittedHalfWidth, 2 * halfHeight});
  overlay.AddComponent<Animator>().AddState(
      "Pulse", kOverlayPulseSeconds, true, [](GameObject& object, float t) {
        object.GetComponent<SpriteRenderer>()->color.a =
            static_cast<std::uint8_t>(std::lround(255 * (0.45f + 0.55f * Wave(t))));
      });
  overlay.SetActive(false);
  return overlay;
}

/// The cannon stands in its nest at the bottom; its barrel, fire point and ray turn together.
void BuildCannon(World& world, GameObject& layout, CannonController& cannon) {
  const Barrel barrel = AddBarrel(world, layout, kEndlessPivotHeight, kEndlessMuzzleLength);
  AddCannonBase(world, layout);
  cannon.Cannon = RefTo(barrel.pivot);
  cannon.FirePos = RefTo(barrel.firePoint);
  cannon.ray = RefTo(barrel.ray);
  cannon.NextPos = RefTo(AddNextPoint(world, layout));
  AddAimGuide(world, barrel, LookAtEndlessRound);
}

void WireSounds(World& world, GameController& round) {
  const SoundKit& sounds = SoundKit::Shared();
  round.soundEggLand = AddSound(world, "soundEggLand", sounds.eggLand);
  round.soundExpEgg = AddSound(world, "soundExpEgg", sounds.eggBurst);
  round.soundGameOver = AddSound(world, "soundGameOver", sounds.gameOver);
  round.soundBomb = AddSound(world, "soundBomb", sounds.grenadeBlast);
  AddComboSounds(world, round);
}

void BuildInterface(World& world, GameController& round, EndlessFeel& feel) {
  const ArtKit& art = ArtKit::Shared();
  GameObject& canvas = AddCanvas(world);

  GameObject& bar = AddTopBar(world, canvas, kTopBarColour);
  GameObject& edge = AddRect(world, "TopBarEdge", bar, {0, 0}, {0, kTopBarEdgeHeight}, {0.5f, 0});
  auto& edgeRect = *edge.GetComponent<UiRect>();
  edgeRect.anchorMin = {0, 0};
  edgeRect.anchorMax = {1, 0};
  edgeRect.pivot = {0.5f, 0};
  auto& edgeImage = edge.AddComponent<UiImage>();
  edgeImage.color = kTopBarEdge;
  edgeImage.raycastTarget = false;
  GameObject& scoreChip = AddImage(world, "ScoreChip", bar, {0, 0}, {400, 150}, art.chip);
  AddLabel(world, "ScoreCaption", scoreChip, {0, 40}, {400, 50}, "SCORE", 36, kCaptionColour);
  round.txtScore =
      RefTo(AddLabel(world, "txtScore", scoreChip, {0, -20}, {380, 90}, "0", 76, kWhite));
  feel.txtBest =
      RefTo(AddChipLabel(world, "txtBest", bar, {-355, 0}, {300, 130}, "BEST", "0").value);
  AddIconButton(world, "ButtonPause", bar, {-120, 0}, {140, 140}, art.roundButton, round,
                "OnclickPause", art.pauseIcon, {1, 0.5f});

  const Banner danger =
      AddBanner(world, "DangerBanner", canvas, {0, -330}, {860, 200}, art.comboRibbon, 56);
  feel.dangerBanner = RefTo(danger.object);
  feel.txtDanger = RefTo(danger.text);

  const FirstTimeHints& hints = AddFirstTimeHints(world, canvas, round, /*withSpecialEggs=*/true);

  GameObject& pause = AddPanel(world, "PanelGamePause", canvas, kPanelLook, "PAUSED");
  AddMessage(world, "Message", pause, {0, 250}, {700, 120}, "The nest will wait for you.", 48,
             kBodyColour);
  AddPillButton(world, "ButtonContinue", pause, {0, 40}, art.button, round, "ContinuePlayGame",
                art.playIcon, "Continue", kPillLook);
  const auto captioned = [&](const GameObject& button, float x, const char* caption) {
    AddCaptionUnder(world, button, pause, {x, kRowY}, kRoundSize, caption, kBodyColour);
  };
  captioned(AddIconButton(world, "ButtonHome", pause, {-kRowSpacing, kRowY}, kRoundSize,
                          art.levelButton, round, "OnClickReturnHome", art.homeIcon),
            -kRowSpacing, "Home");
  captioned(AddSoundSwitch(world, pause, SoundSwitch::Switches::kMusic, {0, kRowY}, kRoundSize,
                           art.levelButton),
            0, "Music");
  captioned(AddSoundSwitch(world, pause, SoundSwitch::Switches::kEffects, {kRowSpacing, kRowY},
                           kRoundSize, art.levelButton),
            kRowSpacing, "Sounds");
  round.PanelGamePause = RefTo(pause);

  GameObject& over = AddPanel(world, "PanelGameOver", canvas, kOverLook, "GAME OVER");
  AddLabel(world, "YourScoreCaption", over, {0, 340}, {600, 60}, "YOUR SCORE", 44, kBodyColour);
  round.txtYourScore =
      RefTo(AddLabel(world, "txtYourScore", over, {0, 240}, {700, 140}, "0", 120, kScoreColour));
  AddLabel(world, "BestScoreCaption", over, {0, 40}, {600, 60}, "BEST", 40, kBodyColour);
  round.txtBestScore =
      RefTo(AddLabel(world, "txtBestScore", over, {0, -30}, {600, 90}, "0", 72, kTitleColour));
  AddPillButton(world, "ButtonReplay", over, {0, -180}, art.button, round, "RePlayGame",
                art.replayIcon, "Play again", kPillLook);
  AddCaptionUnder(world,
                  AddIconButton(world, "ButtonHome", over, {0, kOverHomeY}, kRoundSize,
                                art.levelButton, round, "OnClickReturnHomeOverGame", art.homeIcon),
                  over, {0, kOverHomeY}, kRoundSize, "Home", kBodyColour);
  // Between the score and the best, where a new best is read.
  const Banner best = AddBanner(world, "NewBest", over, {0, 135}, {380, 104}, art.bestRibbon, 40);
  best.text.text = "New best!";
  feel.newBestBadge = RefTo(best.object);
  feel.txtToBest =
      RefTo(AddLabel(world, "txtToBest", over, {0, 135}, {700, 70}, "", 40, kTitleColour));
  feel.txtPanelBest = round.txtBestScore;
  round.PanelGameOver = RefTo(over);
  PopUps& popUps = AddPopUps(world, canvas, art.comboRibbon);
  popUps.otherBanners.push_back(feel.dangerBanner);
  // Nor over a first-time hint's lines.
  for (const Ref<GameObject>& card : hints.cards) {
    if (card) popUps.otherBanners.push_back(card);
  }
  feel.popUps = RefTo(popUps);
  feel.confetti = RefTo(AddConfetti(world, canvas));
}

void WireFeel(World& world, GameController& round, EndlessFeel& feel) {
  round.news.Listen(RefTo(feel));
  const SoundKit& sounds = SoundKit::Shared();
  feel.soundShoot = AddSound(world, "soundShoot", sounds.shoot);
  feel.soundSwap = AddSound(world, "soundSwap", sounds.swap);
  feel.soundDrop = AddSound(world, "soundEggDrop", sounds.eggDrop);
  feel.shellPieces = RefTo(AddShellPieces(world));
  feel.soundDangerAlarm = AddSound(world, "soundDangerAlarm", sounds.dangerAlarm);
  feel.soundNewBest = AddSound(world, "soundNewBest", sounds.newBest);
  AddWallBounceSound(world, round);
  AddMusic(world, MusicLoop::kEndless);
}

}  // namespace

void BuildEndlessScene(Engine& engine) {
  AddGameMasterObject(engine);
  World& world = engine.world();
  const ArtKit& art = ArtKit::Shared();
  if (PhysicsWorld* physics = PhysicsWorld::Of(engine)) {
    EndlessTemplates::SetUpLayers(*physics);
    SetUpShotLayer(*physics);
  }
  const float halfHeight = FittedHalfHeight(engine.screenWidth(), engine.screenHeight());

  auto& camera = world.CreateObject("Main Camera").AddComponent<Camera>();
  camera.backgroundColor = kNightSky;
  // On a wide screen the backdrop goes on beside the field, and what flies out past the side
  // walls goes behind it.
  camera.shownHalfWidth = kSceneryHalfWidth;
  GameObject& bg = AddBackground(world, halfHeight);
  AddSideScenery(world, bg);
  GameObject& whiteEff = AddOverlay(world, "WhiteEff", art.whiteEff, halfHeight);
  GameObject& redEff = AddOverlay(world, "RedEff", art.redEff, halfHeight);
  AddWall(world, "WallLeft", -1, kFieldHalfWidth, 2 * kWallReach);
  AddWall(world, "WallRight", 1, kFieldHalfWidth, 2 * kWallReach);

  GameObject& container = world.CreateObject("EggContainer");
  container.transform().SetPosition(kContainerStart);
  GameObject& layout = world.CreateObject("Layout");
  GameObject& rope = AddRope(world, layout, kEndlessRopeHeight);

  GameObject& roundObject = world.CreateObject("GameController");
  auto& round = roundObject.AddComponent<GameController>();
  auto& cannon = roundObject.AddComponent<CannonController>();
  round.EggContainer = RefTo(container);
  round.cannon = RefTo(cannon);
  round.Layout = RefTo(layout);
  round.rope = RefTo(rope);
  round.Bg = RefTo(bg);
  round.WhiteEff = RefTo(whiteEff);
  round.RedEff = RefTo(redEff);
  EndlessTemplates::Make(art).WireInto(round);
  CannonTemplates::Make(art).WireInto(cannon);
  BuildCannon(world, layout, cannon);
  WireSounds(world, round);
  auto& feel = world.CreateObject("EndlessFeel").AddComponent<EndlessFeel>();
  WireFeel(world, round, feel);
  BuildInterface(world, round, feel);
}

}  // namespace nestfall
