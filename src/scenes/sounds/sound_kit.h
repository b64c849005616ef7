#pragma once

#include <array>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace nestfall {

/// Every sound of the game, synthesised in memory once. Clips are shared and never change.
struct SoundKit {
  static constexpr int kComboLevels = 7;

  ClipRef eggLand;       // a soft tap as a shot sticks to the wall
  ClipRef eggBurst;      // a bright pop for a matched group
  ClipRef grenadeBlast;  // a low boom with rumble
  ClipRef gameOver;      // a falling phrase
  /// combo[0] is "combo 1" (the smallest drop) up to combo[6], "combo 7"; each rises in pitch
  /// and richness.
  std::array<ClipRef, kComboLevels> combo;
  ClipRef click;
  ClipRef starHit;      // a chime as each star is revealed
  ClipRef levelClear;   // a short jingle
  ClipRef shoot;        // a soft whoosh as the cannon fires
  ClipRef wallBounce;   // a light knock as a shot banks off a side wall
  ClipRef dangerAlarm;  // a two-tone warning as the wall reaches the danger line
  ClipRef newBest;      // a rising fanfare for a new best score
  ClipRef eggDrop;      // a falling whistle and a soft knock as loose eggs drop from the wall
  ClipRef levelUnlock;  // a rising sparkle as the map opens the next level
  ClipRef lockedTap;    // two dull knocks on a level not open yet
  ClipRef swap;         // two quick crossing glides as the loaded and next eggs change places
  ClipRef confetti;     // a soft pop and a shower of sparkles over a cleared level

  // The music loops are made apart, as they play: sounds/music.h.

  /// The kit every scene uses, synthesised on first use (safe from any thread).
  [[nodiscard]] static const SoundKit& Shared();
  /// A freshly synthesised kit; each clip's samples are made the first time they are read.
  [[nodiscard]] static SoundKit Synthesise();

  /// Every clip of the kit, in the order of the fields above.
  [[nodiscard]] std::vector<ClipRef> AllClips() const;
};

}  // namespace nestfall
