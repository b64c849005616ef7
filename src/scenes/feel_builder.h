#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "scenes/art/art_kit.h"
#include "shell/sound_switch.h"

namespace nestfall {

class FirstTimeHints;

class GameObject;
class Confetti;
class PopUps;
class ShellPieces;
class RoundBoard;
class UiText;
class World;

// The pieces of a scene that make it feel alive without touching its rules: music, pop-ups,
// banners, chips behind labels, the panels' sound switch. Each adds new objects, owned by the
// world, and returns them.

/// Which of the music loops a scene plays.
enum class MusicLoop { kCalm, kEndless, kPuzzle };

/// The scene's music: a looping source that plays while the sound switch is on, from the moment
/// the loop has been made.
GameObject& AddMusic(World& world, MusicLoop loop);

/// The knock of shots banking off the side walls of `round`, following the sound switch.
void AddWallBounceSound(World& world, RoundBoard& round);

/// Pop-up labels and the banner, over everything else on `canvas`.
PopUps& AddPopUps(World& world, GameObject& canvas, const ArtKit::Picture& ribbon);

/// The pieces bursting eggs break into: a pool of hidden sprites.
ShellPieces& AddShellPieces(World& world);

/// Confetti over everything else on `canvas`: a pool of hidden pieces.
Confetti& AddConfetti(World& world, GameObject& canvas);

/// A ribbon with a label on it, hidden; the label is named `name` + "Text".
struct Banner {
  GameObject& object;
  UiText& text;
};
Banner AddBanner(World& world, const std::string& name, GameObject& parent, Vector2 position,
                 Vector2 size, const ArtKit::Picture& ribbon, float fontSize);

/// A dark translucent pill under a caption and a value, so the wall shows around them.
struct ChipLabel {
  UiText& caption;
  UiText& value;
};
ChipLabel AddChipLabel(World& world, const std::string& name, GameObject& parent, Vector2 position,
                       Vector2 size, const std::string& caption, const std::string& value,
                       Vector2 anchor = {0.5f, 0.5f});

/// The first-time hint cards over `canvas`, hidden, shown by a FirstTimeHints object that
/// listens to `round`. A round with special eggs (`withSpecialEggs`) gets their cards too. Add
/// it before the round's panels so that they cover it.
FirstTimeHints& AddFirstTimeHints(World& world, GameObject& canvas, RoundBoard& round,
                                  bool withSpecialEggs);

/// A round button, "ButtonMusic" or "ButtonEffects", that switches the music or the other sounds
/// and shows whether they are heard.
GameObject& AddSoundSwitch(World& world, GameObject& parent, SoundSwitch::Switches switches,
                           Vector2 position, Vector2 size, const ArtKit::Picture& face);

}  // namespace nestfall
