#include "scenes/feel_builder.h"

#include <array>

#include "feel/first_time_hints.h"
#include "feel/pop_ups.h"
#include "feel/wall_bounce_sound.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "round/round_board.h"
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

// Low in the open field above the danger line, where the eye rests while aiming.
constexpr Vector2 kHintCardAt{0, -200};
constexpr Vector2 kHintCardSize{1000, 240};
constexpr float kHintPictureSize = 160;

struct HintCardText {
  Hint hint;
  const char* name;
  const char* title;
  const char* line;
};
constexpr std::array<HintCardText, kHintCount> kHintCards{{
    {Hint::kFirstRound, "HintFirstRound", "Drag to aim, release to fire",
     "Bank shots off the walls"},
    {Hint::kBomb, "HintBomb", "Bomb egg",
     "Match it before its ring runs out: it takes all its neighbours too"},
    {Hint::kGrenade, "HintGrenade", "Grenade", "Blasts every egg near where it hits"},
    {Hint::kMulticolour, "HintMulticolour", "Rainbow egg", "Matches every colour"},
}};

const ArtKit::Picture& HintPicture(const ArtKit& art, Hint hint) {
  switch (hint) {
    case Hint::kBomb:
      return art.bombEggs[0];
    case Hint::kGrenade:
      return art.grenade;
    case Hint::kMulticolour:
      return art.multicolourEgg;
    case Hint::kFirstRound:
      break;
  }
  return art.aimMark;
}

}  // namespace

GameObject& AddMusic(World& world, MusicLoop loop) {
  GameObject& music = world.CreateObject("Music");
  auto& source = music.AddComponent<AudioSource>();
  source.loop = true;
  source.volume = kMusicVolume;
  music.AddComponent<MusicPlayer>().loopWhenReady = [loop] {
    const sound::MusicLoops& loops = sound::SharedMusic();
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

void AddWallBounceSound(World& world, RoundBoard& round) {
  auto& bounce = world.CreateObject("WallBounce").AddComponent<WallBounceSound>();
  bounce.sound = AddSound(world, "soundWallBounce", SoundKit::Shared().wallBounce);
  round.news.Listen(RefTo(bounce));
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

void AddFirstTimeHints(World& world, GameObject& canvas, RoundBoard& round, bool withSpecialEggs) {
  const ArtKit& art = ArtKit::Shared();
  auto& hints = world.CreateObject("FirstTimeHints").AddComponent<FirstTimeHints>();
  round.news.Listen(RefTo(hints));
  const float textX = 0.5f * kHintPictureSize;
  const float textWidth = kHintCardSize.x - kHintPictureSize - 80;
  for (const HintCardText& text : kHintCards) {
    if (!withSpecialEggs && text.hint != Hint::kFirstRound) continue;
    GameObject& card = AddImage(world, text.name, canvas, kHintCardAt, kHintCardSize, art.hintCard);
    AddImage(world, "HintPicture", card,
             {-0.5f * kHintCardSize.x + 40 + 0.5f * kHintPictureSize, 0},
             {kHintPictureSize, kHintPictureSize}, HintPicture(art, text.hint));
    AddLabel(world, "HintTitle", card, {textX, 40}, {textWidth, 70}, text.title, 44, kChipValue);
    UiText& line = AddLabel(world, "HintLine", card, {textX, -40}, {textWidth, 90}, text.line, 34,
                            kChipCaption);
    line.bold = false;
    card.SetActive(false);
    hints.cards[static_cast<std::size_t>(text.hint)] = RefTo(card);
  }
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
