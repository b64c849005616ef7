/*
 * Lays out the home screen on one canvas and connects it to a single HomeController. The
 * controller is made before the buttons, which take it together with a handler name; the icons,
 * notice and loading panel are handed to it as refs once they exist. Button faces come from a
 * shared set painted once, the other pictures from the art kit. A state reporter then looks the
 * controller up afresh for each dump.
 */
#include "scenes/home_scene.h"

#include <string>

#include "build_settings.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/toast.h"
#include "platform/ui/ui_focus_group.h"
#include "scenes/art/art_kit.h"
#include "scenes/art/ui_art.h"
#include "scenes/feel_builder.h"
#include "scenes/game_master_object.h"
#include "scenes/sounds/sound_kit.h"
#include "scenes/ui_builder.h"
#include "shell/home_controller.h"

namespace nestfall {
namespace {

using Picture = ArtKit::Picture;

constexpr Color32 kSky{118, 196, 238, 255};
constexpr Color32 kNoticeInk{255, 255, 255, 255};
constexpr Color32 kTitleColour{255, 213, 79, 255};
constexpr Color32 kTitleShadow{120, 58, 18, 230};
constexpr Color32 kCaptionColour{255, 255, 255, 255};
// The last number is the opacity: 160 of 255 is about 63 percent, a softer shadow than the title's
// 230, about 90 percent.
constexpr Color32 kCaptionShadow{30, 60, 90, 160};

// Both button sizes repeat the sizes at which HomeArt paints its faces, 660 by 176 and 176 by 176.
// Change them together.
constexpr Vector2 kPlayButtonSize{660, 176};
constexpr Vector2 kRoundButtonSize{176, 176};
constexpr float kRoundButtonSpacing = 230;
constexpr float kRoundRowY = -650;

/// The home screen's own button faces, painted once in the art kit's style.
struct HomeArt {
  Picture endlessButton = art::ButtonWhenRead("button_endless", 660, 176, 80, art::Hex(0x4CB85C));
  Picture puzzleButton = art::ButtonWhenRead("button_puzzle", 660, 176, 80, art::Hex(0xF39A2B));
  Picture soundButton = art::ButtonWhenRead("button_sound", 176, 176, 84, art::Hex(0x3E9BE0));
  Picture rateButton = art::ButtonWhenRead("button_rate", 176, 176, 84, art::Hex(0x26B5A5));
  Picture moreButton = art::ButtonWhenRead("button_more", 176, 176, 84, art::Hex(0x9A6AD8));
  Picture rankingButton = art::ButtonWhenRead("button_ranking", 176, 176, 84, art::Hex(0xE05A7A));

  // The set is made on the first call and kept until the program ends, so later visits to the home
  // screen reuse the same pictures.
  static const HomeArt& Shared() {
    static const HomeArt art;
    return art;
  }
};

// Icon and label are children of the button and move with it. The label's centre lies 50 right of
// the button's to leave room for the icon at -220. The handler is passed as text, so the compiler
// does not check it against the controller.
GameObject& AddPlayButton(World& world, const std::string& name, GameObject& parent, float y,
                          const Picture& face, const Picture& icon, const std::string& text,
                          HomeController& controller, const char* handler) {
  GameObject& button =
      AddButton(world, name, parent, {0, y}, kPlayButtonSize, face, controller, handler);
  AddImage(world, "Icon", button, {-220, 6}, {110, 110}, icon);
  AddShadowedLabel(world, name + "Label", button, {50, 8}, {460, 120}, text, 78, kCaptionColour,
                   kCaptionShadow, 5);
  return button;
}

// The caption is a child of the parent, not of the button, so it has to repeat the button's x and
// does not follow if the button is moved later.
GameObject& AddRoundButton(World& world, const std::string& name, GameObject& parent, int slot,
                           const Picture& face, const std::string& caption,
                           HomeController& controller, const char* handler) {
  // Centres a row of four slots, 0 to 3, on the middle: they land at -345, -115, 115 and 345. With
  // buttons 176 wide, 54 is left between neighbours. A fifth button would need a new offset in
  // place of 1.5.
  const float x = (static_cast<float>(slot) - 1.5f) * kRoundButtonSpacing;
  GameObject& button =
      AddButton(world, name, parent, {x, kRoundRowY}, kRoundButtonSize, face, controller, handler);
  AddShadowedLabel(world, name + "Caption", parent, {x, kRoundRowY - 140}, {240, 60}, caption, 44,
                   kCaptionColour, kCaptionShadow, 3);
  return button;
}

}  // namespace

void BuildHomeScene(Engine& engine) {
  AddGameMasterObject(engine);
  World& world = engine.world();
  const ArtKit& kit = ArtKit::Shared();
  const HomeArt& art = HomeArt::Shared();

  // The sky colour fills whatever the camera shows where nothing is drawn.
  world.CreateObject("Main Camera").AddComponent<Camera>().backgroundColor = kSky;
  GameObject& canvas = AddCanvas(world);
  canvas.AddComponent<UiFocusGroup>();
  // Added before the canvas's other contents, so that they lie over it.
  AddMenuBackdrop(world, canvas);

  GameObject& controllerObject = world.CreateObject("HomeController");
  // The buttons below take this controller by reference, so it has to exist before the first of
  // them is added.
  auto& controller = controllerObject.AddComponent<HomeController>();
  controller.storeUrlGame = build_settings::kStoreUrlGame;
  controller.storeUrlMaker = build_settings::kStoreUrlMaker;

  AddShadowedLabel(world, "Title", canvas, {0, 640}, {1000, 230}, "Nestfall", 200, kTitleColour,
                   kTitleShadow, 12);
  AddShadowedLabel(world, "Tagline", canvas, {0, 500}, {1000, 70},
                   "Aim, match three, clear the nest!", 48, kCaptionColour, kCaptionShadow, 3);
  AddImage(world, "Logo", canvas, {0, 250}, {576, 384}, kit.logo);

  // The two play buttons stand 220 apart and are 176 high, which leaves 44 between them.
  AddPlayButton(world, "ButtonEndless", canvas, -90, art.endlessButton, kit.playIcon, "ENDLESS",
                controller, "PlayGame");
  AddPlayButton(world, "ButtonPuzzle", canvas, -310, art.puzzleButton, kit.starFilled, "PUZZLE",
                controller, "PlayAdventureMode");

  // Both sound icons sit at the same spot on this button, so only one may be active at a time. The
  // controller gets a ref to each to switch between them.
  GameObject& sound = AddRoundButton(world, "ButtonSound", canvas, 0, art.soundButton, "Sound",
                                     controller, "OnClickSoundOnOff");
  controller.SoundOnIcon =
      RefTo(AddImage(world, "SoundOnIcon", sound, {0, 6}, {112, 112}, kit.soundOnIcon));
  GameObject& soundOff =
      AddImage(world, "SoundOffIcon", sound, {0, 6}, {112, 112}, kit.soundOffIcon);
  // The scene shows one icon until the controller's first frame picks the right one.
  soundOff.SetActive(false);
  controller.SoundOffIcon = RefTo(soundOff);
  GameObject& rate = AddRoundButton(world, "ButtonRate", canvas, 1, art.rateButton, "Rate",
                                    controller, "OnClickRateApp");
  AddImage(world, "Icon", rate, {0, 6}, {112, 112}, kit.starFilled);
  GameObject& more = AddRoundButton(world, "ButtonMoreApp", canvas, 2, art.moreButton, "More",
                                    controller, "OnClickMoreApp");
  AddImage(world, "Icon", more, {0, 6}, {104, 104}, kit.moreIcon);
  GameObject& ranking = AddRoundButton(world, "ButtonRanking", canvas, 3, art.rankingButton,
                                       "Ranking", controller, "OnClickRanking");
  AddImage(world, "Icon", ranking, {0, 6}, {112, 112}, kit.leaderboardIcon);

  // Fits the strip between the lower play button and the round row. Read as a centre, -475 with
  // height 104 spans -423 to -527, while the play button ends at -398 and the round buttons begin
  // at -562.
  GameObject& notice = AddImage(world, "Notice", canvas, {0, -475}, {860, 104}, kit.chip);
  auto& toast = notice.AddComponent<Toast>();
  toast.text = RefTo(AddLabel(world, "NoticeText", notice, {0, 0}, {820, 90}, "", 38, kNoticeInk));
  controller.notice = RefTo(toast);

  // Comes last on the canvas so that it covers the buttons and labels added before it.
  controller.PanelLoading = RefTo(AddLoadingPanel(world, canvas));
  AddMusic(world, MusicLoop::kCalm);

  // The reporter keeps a reference to the engine, which must outlive it, but none to the
  // controller, which goes away with its scene. When no HomeController is found it leaves the
  // "home" entry out.
  engine.SetStateReporter("home", [&engine](Json& state) {
    const HomeController* home = engine.world().FindObjectOfType<HomeController>();
    if (!home) return;
    Json& shown = state["home"];
    // An unset ref reports false, the same as a hidden object.
    shown["soundOnIcon"] = home->SoundOnIcon && home->SoundOnIcon->activeSelf();
    shown["soundOffIcon"] = home->SoundOffIcon && home->SoundOffIcon->activeSelf();
    shown["panelLoading"] = home->PanelLoading && home->PanelLoading->activeSelf();
  });
}

}  // namespace nestfall
