#include "scenes/feel_builder.h"

#include "feel/pop_ups.h"
#include "feel/wall_bounce_sound.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "scenes/field_builder.h"
#include "scenes/sounds/music.h"
#include "scenes/sounds/sound_kit.h"
#include "scenes/ui_builder.h"
#include "shell/music_player.h"
#include "shell/sound_switch.h"

namespace nestfall {
namespace {

constexpr int kPopUpCount = 6;
/// Music sits under the game's own sounds.
constexpr float kMusicVolume = 0.5f;
constexpr Color32 kBannerText{255, 255, 255, 255};
constexpr Color32 kPopUpOutline{58, 30, 12, 235};
constexpr Color32 kChipCaption{200, 214, 255, 255};
constexpr Color32 kChipValue{255, 255, 255, 255};

}  // namespace

GameObject& AddMusic(World& world, MusicLoop loop) {
  GameObject& music = world.CreateObject("Music");
  auto& source = music.AddComponent<AudioSource>();
  source.loop = true;
  source.volume = kMusicVolume;
  music.AddComponent<MusicPlayer>().loopWhenReady = [loop] {
    const sound::MusicLoops loops = sound::MusicIfReady();
    switch (loop) {
      case MusicLoop::kCalm:
        return loops.calm;
      case MusicLoop::kEndless:
        return loops.endless;
      case MusicLoop::kPuzzle:
        return loops.puzzle;
    }
    return ClipRef{};
  };
  return music;
}

Banner AddBanner(World& world, const std::string& name, GameObject& parent, Vector2 position,
                 Vector2 size, const ArtKit::Picture& ribbon, float fontSize) {
  GameObject& banner = AddImage(world, name, parent, position, size, ribbon);
  UiText& text = AddLabel(world, name + "Text", banner, {0, 0.06f * size.y},
                          {size.x * 0.8f, size.y}, "", fontSize, kBannerText);
  banner.SetActive(false);
  return {banner, text};
}

void AddWallBounceSound(World& world) {
  world.CreateObject("WallBounce").AddComponent<WallBounceSound>().sound =
      AddSound(world, "soundWallBounce", SoundKit::Shared().wallBounce);
}

PopUps& AddPopUps(World& world, GameObject& canvas, const ArtKit::Picture& ribbon) {
  GameObject& layer = AddRect(world, "PopUps", canvas, {0, 0}, {0, 0});
  auto& popUps = layer.AddComponent<PopUps>();
  for (int i = 0; i < kPopUpCount; ++i) {
    UiText& label = AddLabel(world, "PopUp", layer, {0, 0}, {400, 90}, "", 72, kBannerText);
    label.outline = kPopUpOutline;
    label.outlineWidth = 5;
    label.gameObject().SetActive(false);
    popUps.popUps.push_back(RefTo(label));
  }
  const Banner banner = AddBanner(world, "Banner", layer, {0, 260}, {820, 240}, ribbon, 64);
  popUps.banner = RefTo(banner.object);
  popUps.bannerText = RefTo(banner.text);
  return popUps;
}

ChipLabel AddChipLabel(World& world, const std::string& name, GameObject& parent, Vector2 position,
                       Vector2 size, const std::string& caption, const std::string& value,
                       Vector2 anchor) {
  GameObject& chip =
      AddImage(world, name + "Chip", parent, position, size, ArtKit::Shared().chip, anchor);
  return {AddLabel(world, name + "Caption", chip, {0, 0.24f * size.y}, {size.x, 0.3f * size.y},
                   caption, 0.22f * size.y, kChipCaption),
          AddLabel(world, name, chip, {0, -0.14f * size.y}, {size.x * 0.92f, 0.48f * size.y}, value,
                   0.42f * size.y, kChipValue)};
}

GameObject& AddSoundSwitch(World& world, GameObject& parent, Vector2 position, Vector2 size,
                           const ArtKit::Picture& face) {
  const ArtKit& art = ArtKit::Shared();
  auto& soundSwitch = world.CreateObject("SoundSwitch").AddComponent<SoundSwitch>();
  GameObject& button = AddButton(world, "ButtonSound", parent, position, size, face, soundSwitch,
                                 "OnClickSoundOnOff");
  soundSwitch.SoundOnIcon =
      RefTo(AddImage(world, "SoundOnIcon", button, {0, 0}, kIconSize, art.soundOnIcon));
  GameObject& off = AddImage(world, "SoundOffIcon", button, {0, 0}, kIconSize, art.soundOffIcon);
  off.SetActive(false);
  soundSwitch.SoundOffIcon = RefTo(off);
  return button;
}

}  // namespace nestfall
