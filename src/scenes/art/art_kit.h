#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/color32.h"
#include "platform/core/image.h"

namespace nestfall {

/// Every picture of the game, painted in memory once. Pictures are shared and never change, so
/// any number of sprites may show the same one.
///
/// Each picture is painted for a size in world units (the k...Size constants; pictures without
/// one are UI pictures, sized by the screen layout). Egg pictures are square and hold the egg
/// upright, slightly taller than wide, within one lattice cell.
struct ArtKit {
  using Picture = std::shared_ptr<const Image>;
  using Frames = std::vector<Picture>;
  static constexpr int kColours = 8;

  struct Size {
    float width;
    float height;
  };
  static constexpr Size kEggSize{0.7f, 0.7f};  // eggs, bomb parts, countdown, grenade
  static constexpr Size kBombGlowSize{1.1f, 1.1f};
  static constexpr Size kBurstSize{1.2f, 1.2f};
  static constexpr Size kBombBurstSize{2.2f, 2.2f};
  static constexpr Size kExplosionSize{6.0f, 6.0f};  // twice the blast radius
  static constexpr Size kCannonBarrelSize{0.9f, 1.65f};
  static constexpr Size kCannonBaseSize{2.4f, 1.5f};
  static constexpr Size kAimRaySize{0.3f, 7.5f};  // starts at its bottom edge
  static constexpr Size kAimDotSize{0.26f, 0.26f};
  static constexpr Size kAimMarkSize{0.7f, 0.7f};
  static constexpr Size kCeilingSize{7.2f, 0.9f};  // the field's width, pegs hanging below
  static constexpr Size kRopeSize{7.2f, 0.34f};
  static constexpr Size kWallSize{0.3f, 16.0f};  // stretches along its length
  /// Background and overlays; the overlays are stretched over whatever the camera shows.
  static constexpr Size kScreenSize{7.2f, 16.0f};
  /// The scenery either side of the backdrop on a wide screen, going on from its edges.
  static constexpr Size kBackgroundSideSize{16.0f, 16.0f};
  static constexpr int kCountdownSteps = 24;
  static constexpr Size kShellPieceSize{0.34f, 0.34f};
  static constexpr int kShellPieceShapes = 4;
  static constexpr int kConfettiShapes = 4;

  /// Sprite tints for a pressed and a disabled button.
  static constexpr Color32 kPressedTint{205, 205, 205, 255};
  static constexpr Color32 kDisabledTint{150, 150, 150, 200};

  std::array<Picture, kColours> eggs;         // placed form, by colour
  std::array<Picture, kColours> flyingEggs;   // the cannon's loaded egg and the shot
  std::array<Picture, kColours> previewEggs;  // the egg waiting its turn
  std::array<Picture, kColours> fallingEggs;  // a dropped egg
  std::array<Color32, kColours> eggColours;   // each colour's main hue, for tints
  std::array<Picture, kColours> bombEggs;     // an armed bomb egg: colour, marking and bomb cap
  Picture multicolourEgg, multicolourFlying, multicolourPreview, multicolourFalling;
  Picture bombOverlay;   // the bomb cap alone, to lay over a plain egg
  Picture bombGlow;      // the halo shown while the bomb is armed
  Frames bombCountdown;  // kCountdownSteps pictures, time left from full ring to a sliver
  Picture grenade, grenadePreview;

  std::array<Frames, kColours> burstFrames;  // an egg of that colour bursting
  Frames multicolourBurstFrames;
  Frames bombBurstFrames;  // the extra burst of a bomb egg
  Frames explosionFrames;  // the grenade's blast
  Frames shellPieces;      // kShellPieceShapes pieces of a burst egg's shell, white to be tinted
  Frames confetti;         // kConfettiShapes pieces of confetti, white to be tinted

  Picture cannonBarrel, cannonBase, aimRay, rope, wall;
  Picture aimDot, aimMark;  // the aim guide's beads and the ring it ends in
  Picture ceiling;          // the beam the puzzle wall hangs from
  Picture background;
  Picture backgroundLeft, backgroundRight;  // kBackgroundSideSize, beside the background
  Picture whiteEff;                         // the grenade alarm's bright rim
  Picture redEff;                           // the danger warning's red rim

  Picture starFilled, starEmpty, starGlow;
  Picture soundOnIcon, soundOffIcon, pauseIcon, homeIcon, replayIcon, nextIcon, playIcon,
      leaderboardIcon, moreIcon, musicOnIcon, musicOffIcon;
  Picture lockIcon;
  Picture button;       // wide pill for labelled buttons
  Picture roundButton;  // circle for icon buttons
  Picture levelButton;  // rounded square of the level map
  Picture panel;
  Picture chip;         // behind the rounds' labels
  Picture hintCard;     // behind a first-time hint
  Picture comboRibbon;  // the combo banner
  Picture bestRibbon;   // the new-best banner
  Picture logo;

  /// The kit every scene uses, made on first use (safe from any thread).
  [[nodiscard]] static const ArtKit& Shared();
  /// A fresh kit: every picture knows its name and size, and is painted the first time its
  /// pixels are read.
  [[nodiscard]] static ArtKit Paint();
  /// Paints every picture not painted yet, on a few workers side by side, so that drawing one
  /// later never waits; returns when all are painted.
  void PaintAhead() const;

  /// Every distinct picture of the kit, in the order of the fields above.
  [[nodiscard]] std::vector<Picture> AllPictures() const;
};

}  // namespace nestfall
