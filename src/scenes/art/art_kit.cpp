/*
 * Builds the game's set of pictures, painted by code rather than loaded. Paint() gives each
 * picture a name, a size and a function that paints it, so building the kit costs little and the
 * work waits until pixels are read. Shared() keeps one kit for the whole program, and PaintAhead()
 * reads the pixels of the pictures AllPictures() gathers, on several workers, so later readers
 * need not wait. Because painting happens long after Paint() has returned, the painting functions
 * hold their own copies of loop values and names.
 */
#include "scenes/art/art_kit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <future>
#include <string>

#include "platform/core/made_when_read.h"
#include "platform/core/side_by_side.h"
#include "scenes/art/effect_art.h"
#include "scenes/art/egg_art.h"
#include "scenes/art/field_art.h"
#include "scenes/art/painter.h"
#include "scenes/art/ui_art.h"

namespace nestfall {

namespace {

using art::Painter;

// The eggs, the bomb cap and the grenade share this canvas size, so a cap painted by itself lines
// up with the one painted straight onto an egg.
constexpr int kEggPixels = 128;
constexpr int kCountdownPixels = 64;
constexpr int kBurstPixels = 96;
// Serves both as the number of frames handed out and the number painted; the two must agree.
constexpr int kBurstFrames = 5;
constexpr int kIconPixels = 96;

// Clamps before scaling, so a channel outside 0 to 1 cannot wrap round in the byte; 0.5 becomes
// 127.5 and rounds to 128.
[[nodiscard]] Color32 ToColor32(art::Rgba c) {
  const auto byte = [](float v) {
    return static_cast<std::uint8_t>(std::lround(art::Clamp01(v) * 255));
  };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

/// Square frames painted together the first time any of them is read.
ArtKit::Frames FramesWhenRead(const std::string& name, int count, int size,
                              std::function<ArtKit::Frames()> paint) {
  // Each frame's function below captures this by copy, as the frames are read after this call has
  // returned.
  const MadeWhenRead<ArtKit::Frames> painting(std::move(paint));
  ArtKit::Frames frames;
  for (int f = 0; f < count; ++f) {
    frames.push_back(
        std::make_shared<const Image>(art::FrameName(name, f), size, size, [painting, f] {
          const ArtKit::Frames& painted = painting.Get();
          const auto index = static_cast<std::size_t>(f);
          // If `paint` returns fewer frames than `count`, the surplus ones become empty images
          // instead of reading past the end.
          return index < painted.size() ? *painted[index] : Image{};
        }));
  }
  return frames;
}

// `colour` indexes the palette table directly, so it must be a valid colour number. The result is
// an unfinished Painter, which lets callers add a cap or place the egg in the logo before
// finishing.
Painter PaintedEgg(int colour) {
  Painter egg(kEggPixels, kEggPixels);
  art::PaintEgg(egg, art::EggPalettes()[static_cast<std::size_t>(colour)]);
  return egg;
}

}  // namespace

ArtKit ArtKit::Paint() {
  ArtKit kit;
  for (int i = 0; i < kColours; ++i) {
    const auto colour = static_cast<std::size_t>(i);
    // The burst painter below captures this reference and runs after the loop has ended, so the
    // table behind EggPalettes() must outlive the frames.
    const art::EggPalette& palette = art::EggPalettes()[colour];
    const std::string number = std::to_string(i);
    // The four uses hold one and the same picture, so the egg is painted once for all of them.
    // Giving one use its own look means assigning it separately.
    kit.eggs[colour] = kit.flyingEggs[colour] = kit.previewEggs[colour] = kit.fallingEggs[colour] =
        art::PaintedWhenRead("egg_" + number, kEggPixels, kEggPixels,
                             [i, number] { return PaintedEgg(i).Finish("egg_" + number); });
    kit.bombEggs[colour] =
        art::PaintedWhenRead("bomb_egg_" + number, kEggPixels, kEggPixels, [i, number] {
          Painter egg = PaintedEgg(i);
          art::PaintBombCap(egg);
          return egg.Finish("bomb_egg_" + number);
        });
    kit.burstFrames[colour] =
        FramesWhenRead("burst_" + number, kBurstFrames, kBurstPixels, [&palette, number] {
          return art::PaintBurst("burst_" + number, {palette.base, palette.light}, palette.light,
                                 kBurstPixels, kBurstFrames);
        });
    // Unlike the pictures, the plain colour is worked out at once.
    kit.eggColours[colour] = ToColor32(palette.base);
  }
  kit.multicolourEgg = art::PaintedWhenRead("egg_multicolour", kEggPixels, kEggPixels, [] {
    Painter egg(kEggPixels, kEggPixels);
    art::PaintMulticolourEgg(egg);
    return egg.Finish("egg_multicolour");
  });
  kit.multicolourFlying = kit.multicolourPreview = kit.multicolourFalling = kit.multicolourEgg;
  // The cap alone, for laying over an egg picture; the bombEggs above have it painted in.
  kit.bombOverlay = art::PaintedWhenRead("bomb_cap", kEggPixels, kEggPixels, [] {
    Painter cap(kEggPixels, kEggPixels);
    art::PaintBombCap(cap);
    return cap.Finish("bomb_cap");
  });
  kit.bombGlow =
      art::PaintedWhenRead("bomb_glow", 128, 128, [] { return art::PaintBombGlow(128); });
  kit.bombCountdown = FramesWhenRead("bomb_countdown", kCountdownSteps, kCountdownPixels, [] {
    return art::PaintCountdown(kCountdownPixels, kCountdownSteps);
  });
  kit.grenade = kit.grenadePreview = art::PaintedWhenRead("grenade", kEggPixels, kEggPixels, [] {
    Painter grenade(kEggPixels, kEggPixels);
    art::PaintGrenade(grenade);
    return grenade.Finish("grenade");
  });
  kit.multicolourBurstFrames = FramesWhenRead("burst_multicolour", kBurstFrames, kBurstPixels, [] {
    std::vector<art::Rgba> rainbow;
    // Hues run 0, 1/6, 2/6 up to 5/6. They stop short of 1 because that is the same red as 0.
    for (int k = 0; k < 6; ++k) {
      rainbow.push_back(art::FromHsv(static_cast<float>(k) / 6, 0.65f, 1));
    }
    return art::PaintBurst("burst_multicolour", rainbow, art::Hex(0xFFFFFF), kBurstPixels,
                           kBurstFrames);
  });
  // Frame count and size appear twice, once for the frames handed out and once for the painter;
  // change both together, here and for the explosion.
  kit.bombBurstFrames =
      FramesWhenRead("bomb_burst", 4, 128, [] { return art::PaintBombBurst(128, 4); });
  kit.explosionFrames =
      FramesWhenRead("explosion", 6, 128, [] { return art::PaintExplosion(128, 6); });
  for (int shape = 0; shape < kShellPieceShapes; ++shape) {
    const std::string name = "shell_piece_" + std::to_string(shape);
    // `shape` is captured by value, since the loop variable is gone by the time the piece is
    // painted.
    kit.shellPieces.push_back(
        art::PaintedWhenRead(name, 48, 48, [shape] { return art::PaintShellPiece(48, shape); }));
  }
  for (int shape = 0; shape < kConfettiShapes; ++shape) {
    const std::string name = "confetti_" + std::to_string(shape);
    kit.confetti.push_back(
        art::PaintedWhenRead(name, 32, 32, [shape] { return art::PaintConfetti(32, shape); }));
  }

  kit.cannonBarrel = art::PaintedWhenRead("cannon_barrel", 96, 176,
                                          [] { return art::PaintCannonBarrel(96, 176); });
  kit.cannonBase =
      art::PaintedWhenRead("cannon_base", 256, 160, [] { return art::PaintCannonBase(256, 160); });
  kit.aimRay = art::PaintedWhenRead("aim_ray", 32, 800, [] { return art::PaintAimRay(32, 800); });
  kit.aimDot = art::PaintedWhenRead("aim_dot", 32, 32, [] { return art::PaintAimDot(32); });
  kit.aimMark = art::PaintedWhenRead("aim_mark", 80, 80, [] { return art::PaintAimMark(80); });
  kit.ceiling = art::PaintedWhenRead("ceiling", 432, 56, [] { return art::PaintCeiling(432, 56); });
  kit.rope = art::PaintedWhenRead("rope", 512, 24, [] { return art::PaintRope(512, 24); });
  kit.wall = art::PaintedWhenRead("wall", 32, 256, [] { return art::PaintWall(32, 256); });
  kit.background =
      art::PaintedWhenRead("background", 216, 480, [] { return art::PaintBackground(216, 480); });
  // At the backdrop's scale, 30 pixels a unit.
  kit.backgroundLeft = art::PaintedWhenRead("background_left", 480, 480, [] {
    // The last argument matches the backdrop's pixel columns: the backdrop is 216 wide, so -480 is
    // this side's full width before column 0, and the right side's 216 is the first column after
    // it.
    return art::PaintBackgroundSide("background_left", 480, 480, 216, -480);
  });
  kit.backgroundRight = art::PaintedWhenRead("background_right", 480, 480, [] {
    return art::PaintBackgroundSide("background_right", 480, 480, 216, 216);
  });
  // 144 x 256 has the portrait aspect 0.5625 that the rounds are laid out for, as does the red one
  // below.
  kit.whiteEff = art::PaintedWhenRead("white_eff", 144, 256, [] {
    return art::PaintVignette("white_eff", 144, 256, art::Hex(0xFFF4D6, 0.8f));
  });
  kit.redEff = art::PaintedWhenRead("red_eff", 144, 256, [] {
    return art::PaintVignette("red_eff", 144, 256, art::Hex(0xFF2A1E, 0.85f));
  });

  kit.starFilled =
      art::PaintedWhenRead("star_filled", 128, 128, [] { return art::PaintStar(128, true); });
  kit.starEmpty =
      art::PaintedWhenRead("star_empty", 128, 128, [] { return art::PaintStar(128, false); });
  kit.starGlow =
      art::PaintedWhenRead("star_glow", 192, 192, [] { return art::PaintStarGlow(192); });
  // All these icons share one size, so swapping a pair such as sound on and sound off does not
  // change the picture's dimensions.
  const auto icon = [](art::Icon which) {
    return art::PaintedWhenRead(art::IconName(which), kIconPixels, kIconPixels,
                                [which] { return art::PaintIcon(which, kIconPixels); });
  };
  kit.soundOnIcon = icon(art::Icon::kSoundOn);
  kit.soundOffIcon = icon(art::Icon::kSoundOff);
  kit.pauseIcon = icon(art::Icon::kPause);
  kit.homeIcon = icon(art::Icon::kHome);
  kit.replayIcon = icon(art::Icon::kReplay);
  kit.nextIcon = icon(art::Icon::kNext);
  kit.playIcon = icon(art::Icon::kPlay);
  kit.leaderboardIcon = icon(art::Icon::kLeaderboard);
  kit.moreIcon = icon(art::Icon::kMore);
  kit.musicOnIcon = icon(art::Icon::kMusicOn);
  kit.musicOffIcon = icon(art::Icon::kMusicOff);
  kit.lockIcon = art::PaintedWhenRead("lock", kIconPixels, kIconPixels,
                                      [] { return art::PaintLock(kIconPixels); });
  kit.button = art::PaintedWhenRead("button", 288, 96, [] {
    return art::PaintButton("button", 288, 96, 44, art::Hex(0x4CB85C));
  });
  kit.roundButton = art::PaintedWhenRead("round_button", 128, 128, [] {
    return art::PaintButton("round_button", 128, 128, 60, art::Hex(0x4CB85C));
  });
  kit.levelButton = art::PaintedWhenRead("level_button", 128, 128, [] {
    return art::PaintButton("level_button", 128, 128, 26, art::Hex(0x4A9BE0));
  });
  kit.panel = art::PaintedWhenRead("panel", 320, 416, [] { return art::PaintPanel(320, 416); });
  kit.chip =
      art::PaintedWhenRead("chip", 192, 64, [] { return art::PaintChip("chip", 192, 64, 0.48f); });
  // Nearly opaque: its lines must read over any eggs behind it.
  kit.hintCard = art::PaintedWhenRead(
      "hint_card", 480, 128, [] { return art::PaintChip("hint_card", 480, 128, 0.2f, 1.25f); });
  kit.comboRibbon = art::PaintedWhenRead("combo_ribbon", 384, 112, [] {
    return art::PaintRibbon("combo_ribbon", 384, 112, art::Hex(0xE8487A));
  });
  kit.bestRibbon = art::PaintedWhenRead("best_ribbon", 384, 112, [] {
    return art::PaintRibbon("best_ribbon", 384, 112, art::Hex(0xF2B530));
  });
  // The logo shows the red, blue and yellow eggs.
  kit.logo = art::PaintedWhenRead("logo", 384, 256, [] {
    // Three eggs of 128 pixels side by side make up the logo's 384. The order 1, 2, 0 is the app
    // icon's too, so change both to keep them alike.
    return art::PaintLogo(384, 256, {PaintedEgg(1), PaintedEgg(2), PaintedEgg(0)});
  });
  return kit;
}

// Worker w takes pictures w, w + 4, w + 8 and so on, so worker 1 paints 1, 5, 9. Neighbouring
// frames of one set thus go to different workers, and their shared painting must cope with being
// asked for by several at once.
void ArtKit::PaintAhead() const {
  const std::vector<Picture> all = AllPictures();
  constexpr std::size_t kWorkers = 4;
  std::array<std::future<void>, kWorkers> workers;
  for (std::size_t w = 0; w < kWorkers; ++w) {
    workers[w] = std::async(kSideBySide, [&all, w] {
      // Reading the pixels is what makes a picture paint itself; the result is not needed here.
      for (std::size_t i = w; i < all.size(); i += kWorkers) static_cast<void>(all[i]->pixels());
    });
  }
  // The workers hold `all` by reference, so they must finish before it goes. get() waits for each
  // one and passes on an exception thrown while painting.
  for (auto& worker : workers) worker.get();
}

// The static is built on the first call, once even if several threads arrive together, and the
// reference stays good until the program ends.
const ArtKit& ArtKit::Shared() {
  static const ArtKit kit = Paint();
  return kit;
}

// Lists each picture once, in a fixed order. A picture field added to the kit must be added here
// too, or PaintAhead() passes over it and it is painted only when first read.
std::vector<ArtKit::Picture> ArtKit::AllPictures() const {
  std::vector<Picture> all;
  const auto add = [&all](const Picture& picture) {
    // Compares pointers, not pixels: the four uses of one plain egg collapse into a single entry,
    // and unset pictures are skipped. Without this, several workers could be sent to the same
    // picture.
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
  addAll(shellPieces);
  addAll(confetti);
  // The pictures that stand alone, outside any array or frame list; their order here only decides
  // which worker gets which.
  for (const Picture& p :
       {cannonBarrel,   cannonBase,      aimRay,          rope,        wall,        background,
        backgroundLeft, backgroundRight, whiteEff,        redEff,      starFilled,  starEmpty,
        starGlow,       soundOnIcon,     soundOffIcon,    pauseIcon,   homeIcon,    replayIcon,
        nextIcon,       playIcon,        leaderboardIcon, moreIcon,    musicOnIcon, musicOffIcon,
        lockIcon,       button,          roundButton,     levelButton, panel,       logo,
        aimDot,         aimMark,         ceiling,         chip,        hintCard,    comboRibbon,
        bestRibbon}) {
    add(p);
  }
  return all;
}

}  // namespace nestfall
