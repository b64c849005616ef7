/*
 * Adds the parts of a round that give feedback: music, banners, pop-ups, shell pieces, confetti,
 * score chips, hint cards and sound switches. Each function creates its objects in the given
 * world, sets the references their component needs and returns what the caller must wire further,
 * if anything. Pop-ups, shell pieces and confetti are pools made in full up front and left
 * inactive, so that playing them needs no new objects. The hints and the wall bounce sound
 * subscribe to the round's news, so the round has to exist before they are added.
 */
#include "scenes/feel_builder.h"

#include <array>

#include "feel/confetti.h"
#include "feel/first_time_hints.h"
#include "feel/pop_ups.h"
#include "feel/shell_pieces.h"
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

// Pool sizes, which cap how many objects of each sort can be on screen at once.
constexpr int kPopUpCount = 6;
constexpr int kSmallPopUpCount = 16;
constexpr int kShellPieceCount = 96;
constexpr int kConfettiCount = 90;
/// Confetti takes these in turn, bright and party-like.
constexpr std::array<Color32, 6> kConfettiColours{{{255, 94, 98, 255},
                                                   {255, 196, 54, 255},
                                                   {90, 200, 110, 255},
                                                   {70, 160, 255, 255},
                                                   {190, 110, 230, 255},
                                                   {255, 140, 200, 255}}};
constexpr Vector2 kConfettiSize{46, 46};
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

// The wording of one hint card. The strings are literals, so the plain pointers stay valid for the
// whole run.
struct HintCardText {
  Hint hint;
  const char* name;
  const char* title;
  const char* line;
};
// Needs one row for each Hint. A missing row would still compile, but would be filled with null
// strings and the zero Hint. The order of the rows sets only the order in which the cards are
// created, since they are stored by hint.
constexpr std::array<HintCardText, kHintCount> kHintCards{{
    {Hint::kFirstRound, "HintFirstRound", "Drag to aim, release to fire",
     "Bank shots off the walls; tap the next egg to swap it"},
    {Hint::kBomb, "HintBomb", "Bomb egg",
     "Match it before its ring runs out: it takes all its neighbours too"},
    {Hint::kGrenade, "HintGrenade", "Grenade", "Blasts every egg near where it hits"},
    {Hint::kMulticolour, "HintMulticolour", "Rainbow egg", "Matches every colour"},
}};

// Returns a reference into `art`, so the kit must outlive its use. The first colour's bomb egg
// stands for bombs of every colour.
const ArtKit::Picture& HintPicture(const ArtKit& art, Hint hint) {
  switch (hint) {
    case Hint::kBomb:
      return art.bombEggs[0];
    case Hint::kGrenade:
      return art.grenade;
    case Hint::kMulticolour:
      return art.multicolourEgg;
    // The first-round hint leaves the switch for the aim mark below, which also serves a value
    // outside the enum. With no default case, a compiler can warn when a new Hint has no case.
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
  source.bus = AudioBus::kMusic;
  source.volume = kMusicVolume;
  // The function captures just the choice of loop and looks up the shared music when it is called,
  // not while the scene is being built.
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
    // Reached only by a value outside the enum, which gets an empty clip.
    return ClipRef{};
  };
  return music;
}

// Makes a hidden ribbon with an empty label; the caller sets the text and shows the banner. The
// label takes 80% of the width and sits 6% of the height above the middle: on an 860 by 200 ribbon
// it is 688 wide and raised by 12.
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

// Fills two pools of hidden labels, large ones for pop-ups and small ones for egg points, and adds
// a banner of its own. The caller lists any other banners in `otherBanners` afterwards, as the
// endless scene does with its danger banner and hint cards.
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
  for (int i = 0; i < kSmallPopUpCount; ++i) {
    UiText& label = AddLabel(world, "EggPoints", layer, {0, 0}, {200, 60}, "", 46, kBannerText);
    label.outline = kPopUpOutline;
    label.outlineWidth = 4;
    label.gameObject().SetActive(false);
    popUps.smallPopUps.push_back(RefTo(label));
  }
  popUps.topBarHeight = kTopBarHeight;
  const Banner banner = AddBanner(world, "Banner", layer, {0, 260}, {820, 240}, ribbon, 54);
  popUps.banner = RefTo(banner.object);
  popUps.bannerText = RefTo(banner.text);
  return popUps;
}

// The pieces are world sprites without a parent, unlike the confetti, which belongs to the canvas.
ShellPieces& AddShellPieces(World& world) {
  const ArtKit& art = ArtKit::Shared();
  auto& pieces = world.CreateObject("ShellPieces").AddComponent<ShellPieces>();
  // The remainder deals the pictures out in turn: with 4 of them, piece 5 would take picture 1.
  // The kit must hold at least one, because their number is the divisor.
  for (int i = 0; i < kShellPieceCount; ++i) {
    GameObject& piece =
        AddSprite(world, "ShellPiece", nullptr, {},
                  art.shellPieces[static_cast<std::size_t>(i) % art.shellPieces.size()],
                  ArtKit::kShellPieceSize);
    piece.SetActive(false);
    pieces.pieces.push_back(RefTo(piece));
  }
  pieces.tints = art.eggColours;
  return pieces;
}

// Pictures are dealt out here in turn, as for the shell pieces, but colours are not: the whole
// list goes to the Confetti component, which has to apply them itself.
Confetti& AddConfetti(World& world, GameObject& canvas) {
  const ArtKit& art = ArtKit::Shared();
  GameObject& layer = AddRect(world, "Confetti", canvas, {0, 0}, {0, 0});
  auto& confetti = layer.AddComponent<Confetti>();
  for (int i = 0; i < kConfettiCount; ++i) {
    GameObject& piece = AddImage(world, "ConfettiPiece", layer, {0, 0}, kConfettiSize,
                                 art.confetti[static_cast<std::size_t>(i) % art.confetti.size()]);
    piece.SetActive(false);
    confetti.pieces.push_back(RefTo(piece));
  }
  confetti.colours.assign(kConfettiColours.begin(), kConfettiColours.end());
  confetti.sound = AddSound(world, "soundConfetti", SoundKit::Shared().confetti);
  return confetti;
}

ChipLabel AddChipLabel(World& world, const std::string& name, GameObject& parent, Vector2 position,
                       Vector2 size, const std::string& caption, const std::string& value,
                       Vector2 anchor) {
  GameObject& chip =
      AddImage(world, name + "Chip", parent, position, size, ArtKit::Shared().chip, anchor);
  // A braced list is evaluated from left to right, so the caption is created before the value.
  return {AddLabel(world, name + "Caption", chip, {0, 0.24f * size.y}, {size.x, 0.3f * size.y},
                   caption, 0.22f * size.y, kChipCaption),
          AddLabel(world, name, chip, {0, -0.14f * size.y}, {size.x * 0.92f, 0.48f * size.y}, value,
                   0.42f * size.y, kChipValue)};
}

FirstTimeHints& AddFirstTimeHints(World& world, GameObject& canvas, RoundBoard& round,
                                  bool withSpecialEggs) {
  const ArtKit& art = ArtKit::Shared();
  auto& hints = world.CreateObject("FirstTimeHints").AddComponent<FirstTimeHints>();
  round.news.Listen(RefTo(hints));
  // The layout across the 1000-wide card: the picture is centred at -500 + 40 + 80 = -380 and
  // covers -460 to -300. The text is 1000 - 160 - 80 = 760 wide and centred at 80, so it runs from
  // -300 to 460. That leaves a margin of 40 at both ends.
  const float textX = 0.5f * kHintPictureSize;
  const float textWidth = kHintCardSize.x - kHintPictureSize - 80;
  for (const HintCardText& text : kHintCards) {
    // A round without special eggs gets just the first card. The slots of the others stay empty,
    // so code that walks `cards` must test each reference, as the endless scene does.
    if (!withSpecialEggs && text.hint != Hint::kFirstRound) continue;
    GameObject& card = AddImage(world, text.name, canvas, kHintCardAt, kHintCardSize, art.hintCard);
    AddImage(world, "HintPicture", card,
             {-0.5f * kHintCardSize.x + 40 + 0.5f * kHintPictureSize, 0},
             {kHintPictureSize, kHintPictureSize}, HintPicture(art, text.hint));
    AddLabel(world, "HintTitle", card, {textX, 40}, {textWidth, 70}, text.title, 44, kChipValue);
    AddMessage(world, "HintLine", card, {textX, -40}, {textWidth, 90}, text.line, 34, kChipCaption);
    card.SetActive(false);
    // Storing by the hint's value keeps each card in its own slot even when others are skipped, so
    // the Hint values must run from 0 to kHintCount - 1.
    hints.cards[static_cast<std::size_t>(text.hint)] = RefTo(card);
  }
  return hints;
}

// The SoundSwitch sits on an object of its own outside `parent`, so hiding the panel that holds
// the button does not deactivate the switch. The button is returned so that the caller can add a
// caption under it.
GameObject& AddSoundSwitch(World& world, GameObject& parent, SoundSwitch::Switches switches,
                           Vector2 position, Vector2 size, const ArtKit::Picture& face) {
  const ArtKit& art = ArtKit::Shared();
  const bool music = switches == SoundSwitch::Switches::kMusic;
  auto& soundSwitch =
      world.CreateObject(music ? "MusicSwitch" : "EffectsSwitch").AddComponent<SoundSwitch>();
  soundSwitch.switches = switches;
  // The click handler is bound by its name as a string, so renaming it in SoundSwitch means
  // changing it here too.
  GameObject& button = AddButton(world, music ? "ButtonMusic" : "ButtonEffects", parent, position,
                                 size, face, soundSwitch, "OnClickSoundOnOff");
  soundSwitch.SoundOnIcon =
      RefTo(AddImage(world, music ? "MusicOnIcon" : "EffectsOnIcon", button, {0, 0}, kIconSize,
                     music ? art.musicOnIcon : art.soundOnIcon));
  // Both icons lie at the centre of the button, so one has to be hidden; the button starts out
  // showing the "on" icon.
  GameObject& off = AddImage(world, music ? "MusicOffIcon" : "EffectsOffIcon", button, {0, 0},
                             kIconSize, music ? art.musicOffIcon : art.soundOffIcon);
  off.SetActive(false);
  soundSwitch.SoundOffIcon = RefTo(off);
  return button;
}

}  // namespace nestfall
