#include "scenes/art/art_kit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <string>

#include "platform/core/side_by_side.h"
#include "scenes/art/effect_art.h"
#include "scenes/art/egg_art.h"
#include "scenes/art/field_art.h"
#include "scenes/art/painter.h"
#include "scenes/art/ui_art.h"

namespace nestfall {

namespace {

using art::Painter;

constexpr int kEggPixels = 128;
constexpr int kCountdownPixels = 64;
constexpr int kBurstPixels = 96;
constexpr int kBurstFrames = 5;
constexpr int kIconPixels = 96;

[[nodiscard]] Color32 ToColor32(art::Rgba c) {
  const auto byte = [](float v) {
    return static_cast<std::uint8_t>(std::lround(art::Clamp01(v) * 255));
  };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

/// The pictures of one egg colour; the first three colours' eggs also go into the logo.
struct ColourPictures {
  ArtKit::Picture egg;
  ArtKit::Picture bombEgg;
  ArtKit::Frames burst;
  Color32 colour;
  Painter logoEgg{1, 1};
};

ColourPictures PaintColour(int i) {
  const art::EggPalette& palette = art::EggPalettes()[static_cast<std::size_t>(i)];
  ColourPictures pictures;
  Painter egg(kEggPixels, kEggPixels);
  art::PaintEgg(egg, palette);
  pictures.egg = egg.Finish("egg_" + std::to_string(i));
  pictures.colour = ToColor32(palette.base);
  pictures.logoEgg = egg;
  art::PaintBombCap(egg);
  pictures.bombEgg = egg.Finish("bomb_egg_" + std::to_string(i));
  pictures.burst = art::PaintBurst("burst_" + std::to_string(i), {palette.base, palette.light},
                                   palette.light, kBurstPixels, kBurstFrames);
  return pictures;
}

}  // namespace

ArtKit ArtKit::Paint() {
  ArtKit kit;
  // The pictures share nothing, so the colours and the effects paint side by side while this
  // thread paints the rest: start-up waits for the slowest task, not for all of them.
  std::array<std::future<ColourPictures>, kColours> colours;
  for (int i = 0; i < kColours; ++i) {
    colours[static_cast<std::size_t>(i)] = std::async(kSideBySide, PaintColour, i);
  }
  {
    Painter egg(kEggPixels, kEggPixels);
    art::PaintMulticolourEgg(egg);
    kit.multicolourEgg = egg.Finish("egg_multicolour");
    kit.multicolourFlying = kit.multicolourPreview = kit.multicolourFalling = kit.multicolourEgg;
  }
  {
    Painter cap(kEggPixels, kEggPixels);
    art::PaintBombCap(cap);
    kit.bombOverlay = cap.Finish("bomb_cap");
  }
  kit.bombGlow = art::PaintBombGlow(128);
  kit.bombCountdown = art::PaintCountdown(kCountdownPixels, kCountdownSteps);
  {
    Painter grenade(kEggPixels, kEggPixels);
    art::PaintGrenade(grenade);
    kit.grenade = kit.grenadePreview = grenade.Finish("grenade");
  }
  // Each task fills fields of its own.
  auto effects = std::async(kSideBySide, [&kit] {
    std::vector<art::Rgba> rainbow;
    for (int k = 0; k < 6; ++k) {
      rainbow.push_back(art::FromHsv(static_cast<float>(k) / 6, 0.65f, 1));
    }
    kit.multicolourBurstFrames = art::PaintBurst("burst_multicolour", rainbow, art::Hex(0xFFFFFF),
                                                 kBurstPixels, kBurstFrames);
    kit.bombBurstFrames = art::PaintBombBurst(128, 4);
  });
  auto explosion =
      std::async(kSideBySide, [&kit] { kit.explosionFrames = art::PaintExplosion(128, 6); });

  kit.cannonBarrel = art::PaintCannonBarrel(96, 176);
  kit.cannonBase = art::PaintCannonBase(256, 160);
  kit.aimRay = art::PaintAimRay(32, 800);
  kit.aimDot = art::PaintAimDot(32);
  kit.aimMark = art::PaintAimMark(80);
  kit.ceiling = art::PaintCeiling(432, 56);
  kit.rope = art::PaintRope(512, 24);
  kit.wall = art::PaintWall(32, 256);
  kit.background = art::PaintBackground(216, 480);
  kit.whiteEff = art::PaintVignette("white_eff", 144, 256, art::Hex(0xFFF4D6, 0.8f));
  kit.redEff = art::PaintVignette("red_eff", 144, 256, art::Hex(0xFF2A1E, 0.85f));

  kit.starFilled = art::PaintStar(128, true);
  kit.starEmpty = art::PaintStar(128, false);
  kit.starGlow = art::PaintStarGlow(192);
  kit.soundOnIcon = art::PaintIcon(art::Icon::kSoundOn, kIconPixels);
  kit.soundOffIcon = art::PaintIcon(art::Icon::kSoundOff, kIconPixels);
  kit.pauseIcon = art::PaintIcon(art::Icon::kPause, kIconPixels);
  kit.homeIcon = art::PaintIcon(art::Icon::kHome, kIconPixels);
  kit.replayIcon = art::PaintIcon(art::Icon::kReplay, kIconPixels);
  kit.nextIcon = art::PaintIcon(art::Icon::kNext, kIconPixels);
  kit.playIcon = art::PaintIcon(art::Icon::kPlay, kIconPixels);
  kit.leaderboardIcon = art::PaintIcon(art::Icon::kLeaderboard, kIconPixels);
  kit.moreIcon = art::PaintIcon(art::Icon::kMore, kIconPixels);
  kit.lockIcon = art::PaintLock(kIconPixels);
  kit.button = art::PaintButton("button", 288, 96, 44, art::Hex(0x4CB85C));
  kit.roundButton = art::PaintButton("round_button", 128, 128, 60, art::Hex(0x4CB85C));
  kit.levelButton = art::PaintButton("level_button", 128, 128, 26, art::Hex(0x4A9BE0));
  kit.panel = art::PaintPanel(320, 416);
  kit.chip = art::PaintChip("chip", 192, 64, 0.48f);
  kit.hintCard = art::PaintChip("hint_card", 480, 128, 0.2f);
  kit.comboRibbon = art::PaintRibbon("combo_ribbon", 384, 112, art::Hex(0xE8487A));
  kit.bestRibbon = art::PaintRibbon("best_ribbon", 384, 112, art::Hex(0xF2B530));
  effects.get();
  explosion.get();
  std::vector<Painter> firstEggs;  // red, blue and yellow, for the logo
  for (int i = 0; i < kColours; ++i) {
    const auto colour = static_cast<std::size_t>(i);
    ColourPictures pictures = colours[colour].get();
    kit.eggs[colour] = kit.flyingEggs[colour] = kit.previewEggs[colour] = kit.fallingEggs[colour] =
        pictures.egg;
    kit.bombEggs[colour] = pictures.bombEgg;
    kit.burstFrames[colour] = std::move(pictures.burst);
    kit.eggColours[colour] = pictures.colour;
    if (i < 3) firstEggs.push_back(std::move(pictures.logoEgg));
  }
  kit.logo = art::PaintLogo(384, 256, {firstEggs[1], firstEggs[2], firstEggs[0]});
  return kit;
}

const ArtKit& ArtKit::Shared() {
  static const ArtKit kit = Paint();
  return kit;
}

std::vector<ArtKit::Picture> ArtKit::AllPictures() const {
  std::vector<Picture> all;
  const auto add = [&all](const Picture& picture) {
    if (picture && std::find(all.begin(), all.end(), picture) == all.end()) all.push_back(picture);
  };
  const auto addAll = [&add](const auto& pictures) {
    for (const Picture& picture : pictures) add(picture);
  };
  addAll(eggs);
  addAll(flyingEggs);
  addAll(previewEggs);
  addAll(fallingEggs);
  addAll(bombEggs);
  for (const Picture& p : {multicolourEgg, multicolourFlying, multicolourPreview,
                           multicolourFalling, bombOverlay, bombGlow}) {
    add(p);
  }
  addAll(bombCountdown);
  add(grenade);
  add(grenadePreview);
  for (const Frames& frames : burstFrames) addAll(frames);
  addAll(multicolourBurstFrames);
  addAll(bombBurstFrames);
  addAll(explosionFrames);
  for (const Picture& p :
       {cannonBarrel,    cannonBase,  aimRay,     rope,       wall,        background,
        whiteEff,        redEff,      starFilled, starEmpty,  starGlow,    soundOnIcon,
        soundOffIcon,    pauseIcon,   homeIcon,   replayIcon, nextIcon,    playIcon,
        leaderboardIcon, moreIcon,    lockIcon,   button,     roundButton, levelButton,
        panel,           logo,        aimDot,     aimMark,    ceiling,     chip,
        hintCard,        comboRibbon, bestRibbon}) {
    add(p);
  }
  return all;
}

}  // namespace nestfall
