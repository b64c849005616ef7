#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "scenes/art/art_kit.h"

namespace nestfall {

class GameObject;
class PopUps;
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
void AddFirstTimeHints(World& world, GameObject& canvas, RoundBoard& round, bool withSpecialEggs);

/// A round button named "ButtonSound" that flips the sound switch and shows its state.
GameObject& AddSoundSwitch(World& world, GameObject& parent, Vector2 position, Vector2 size,
                           const ArtKit::Picture& face);

}  // namespace nestfall
