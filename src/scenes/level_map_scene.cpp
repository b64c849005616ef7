/*
 * Builds the world of the level map: the backdrop, title and home button, a board with a grid of
 * level tiles, a loading panel and the music. The MapController is created before the home button
 * and the tiles because both bind their clicks to it. Stars and rays start hidden; the controller
 * and the feel components on each tile bring out what the stored progress calls for. A state
 * reporter registered at the end reads the tiles back as JSON.
 */
#include "scenes/level_map_scene.h"

#include <string>

#include "feel/level_map_feel.h"
#include "feel/level_tile.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_focus_group.h"
#include "platform/ui/ui_image.h"
#include "puzzle/level_data.h"
#include "puzzle/map_controller.h"
#include "scenes/art/art_kit.h"
#include "scenes/art/painter.h"
#include "scenes/art/ui_art.h"
#include "scenes/feel_builder.h"
#include "scenes/field_builder.h"
#include "scenes/game_master_object.h"
#include "scenes/sounds/sound_kit.h"
#include "scenes/ui_builder.h"
#include "shell/level_count.h"

namespace nestfall {
namespace {

using Picture = ArtKit::Picture;

// AddLevelButton places tiles from the middle of a grid of 5 by 5, with 2 as the index of the
// middle column and row, so a change here needs that 2 changed as well.
constexpr int kColumns = 5;
// The grid keeps inside the line drawn within the board's frame, with room for the next level's
// swell.
constexpr float kColumnSpacing = 172;
// With tiles of 156 by 186 the gaps are 16 between columns and 26 between rows. Five rows take 4 *
// 212 + 186 = 1034, inside the 1180 of the ListLevel rectangle.
constexpr float kRowSpacing = 212;
constexpr Vector2 kTileSize{156, 186};
// The number and the padlock share this height, since LevelLock shows one in place of the other.
constexpr float kNumberY = 32;
// The stars sit in the tile's lower half, the middle one a little higher and larger.
constexpr Vector2 kStarSize{46, 46};
constexpr Vector2 kMiddleStarSize{58, 58};
constexpr float kStarSpacing = 47;
constexpr float kStarRowY = -50;
constexpr float kMiddleStarLift = 8;

constexpr Color32 kSky{118, 196, 238, 255};
constexpr Color32 kTitleColour{255, 213, 79, 255};
constexpr Color32 kTitleShadow{120, 58, 18, 230};
constexpr Color32 kNumberColour{255, 255, 255, 255};
constexpr Color32 kHeadingColour{150, 84, 30, 255};
constexpr Color32 kLockedTint{170, 170, 185, 255};

/// The map's own faces, painted once in the art kit's style.
struct MapArt {
  // The painted size repeats kTileSize, so the two must change together or the rounded corners are
  // stretched.
  Picture levelTile = art::ButtonWhenRead("level_tile", 156, 186, 32, art::Hex(0x4A9BE0));
  Picture nextTile = art::ButtonWhenRead("level_tile_next", 156, 186, 32, art::Hex(0xF39A2B));
  Picture homeButton = art::ButtonWhenRead("button_home", 150, 150, 72, art::Hex(0xF39A2B));
  Picture star =
      art::PaintedWhenRead("star_filled", 108, 108, [] { return art::PaintStar(108, true); });
  Picture starSlot =
      art::PaintedWhenRead("star_empty", 108, 108, [] { return art::PaintStar(108, false); });

  // The static local is made on the first call and kept, so building the map again reuses the same
  // pictures.
  static const MapArt& Shared() {
    static const MapArt art;
    return art;
  }
};

/// One level button: the tile with its number, the padlock and the six star objects, hidden
/// until the map shows the level's stars.
/// The sounds the map's tiles share.
struct TileSounds {
  Ref<AudioSource> unlock;
  Ref<AudioSource> locked;
};

// Expects `level` to count from 1. Returns the tile's padlock so that the caller can hand it to
// MapUnlocks.
LevelLock& AddLevelButton(World& world, GameObject& list, GameObject& glows, int level,
                          MapController& map, const ArtKit& kit, const MapArt& art,
                          const TileSounds& sounds) {
  // Level 8 has index 7, so row 1 and column 2, which puts it at x = 0, y = 212. Level 1 lands top
  // left at (-344, 424), and rows run downwards as y falls.
  const int row = (level - 1) / kColumns;
  const int column = (level - 1) % kColumns;
  const Vector2 position{(static_cast<float>(column) - 2) * kColumnSpacing,
                         (2 - static_cast<float>(row)) * kRowSpacing};
  // Over its tile: the rays a level opens with.
  GameObject& glow = AddImage(world, "Glow" + std::to_string(level), glows, position,
                              {kTileSize.y * 1.6f, kTileSize.y * 1.6f}, kit.starGlow);
  glow.SetActive(false);
  UiButton& button = AddButtonFace(world, "Level_" + std::to_string(level), list, position,
                                   kTileSize, art.levelTile);
  button.disabledColor = kLockedTint;
  GameObject& tile = button.gameObject();
  // The level is captured by value because the handler outlives this call. The controller is held
  // as a Ref and tested on each click, so a click after it has gone does nothing.
  button.BindClick("OnClickOpenLevel", [map = RefTo(map), level] {
    if (map) map->OnClickOpenLevel(level);
  });

  UiText& number = AddLabel(world, "Number", tile, {0, kNumberY}, {140, 100}, std::to_string(level),
                            80, kNumberColour);
  GameObject& lock = AddImage(world, "Lock", tile, {0, kNumberY}, {92, 92}, kit.lockIcon);

  auto& stars = tile.AddComponent<LevelData>();
  // These tables of pointers let one loop fill the six named fields of LevelData; their order must
  // match the star numbers.
  Ref<GameObject>* slots[] = {&stars.star1BG, &stars.star2BG, &stars.star3BG};
  Ref<GameObject>* filled[] = {&stars.star1, &stars.star2, &stars.star3};
  for (int i = 0; i < 3; ++i) {
    const bool middle = i == 1;
    // The stars stand at x = -47, 0 and 47; the middle one is at y = -42, the others at -50.
    const Vector2 at{(static_cast<float>(i) - 1) * kStarSpacing,
                     kStarRowY + (middle ? kMiddleStarLift : 0.0f)};
    const Vector2 size = middle ? kMiddleStarSize : kStarSize;
    GameObject& slot =
        AddImage(world, "star" + std::to_string(i + 1) + "BG", tile, at, size, art.starSlot);
    GameObject& star = AddImage(world, "star" + std::to_string(i + 1), tile, at, size, art.star);
    slot.SetActive(false);
    star.SetActive(false);
    *slots[i] = RefTo(slot);
    *filled[i] = RefTo(star);
  }

  auto& padlock = tile.AddComponent<LevelLock>();
  padlock.button = RefTo(button);
  padlock.lock = RefTo(lock);
  padlock.number = RefTo(number.gameObject());
  padlock.soundUnlock = sounds.unlock;
  // The dereference relies on AddImage having put a UiImage on the object.
  padlock.glow = RefTo(*glow.GetComponent<UiImage>());

  // Every tile gets a mark. The mark itself works out from the stored progress whether its level
  // is the next one, so nothing is decided while building.
  auto& mark = tile.AddComponent<NextLevelMark>();
  mark.level = level;
  mark.face = RefTo(*tile.GetComponent<UiImage>());
  mark.nextFace = art.nextTile;

  auto& shake = tile.AddComponent<LockedShake>();
  shake.button = RefTo(button);
  shake.soundLocked = sounds.locked;
  return padlock;
}

// Writes name, open flag and star count for each tile, in the order of the list's children.
// Without a map or its list it leaves `state` untouched, so no "levelMap" entry appears.
void ReportLevels(Engine& engine, Json& state) {
  const MapController* map = engine.world().FindObjectOfType<MapController>();
  if (!map || !map->ListLevel) return;
  Json levels = Json::MakeArray();
  for (const Transform* child : map->ListLevel->transform().children()) {
    const GameObject& tile = child->gameObject();
    const auto* button = tile.GetComponent<UiButton>();
    const auto* stars = tile.GetComponent<LevelData>();
    if (!button || !stars) continue;
    int shown = 0;
    // A star counts by its own active flag, which the map switches on, so the count runs from 0 to
    // 3 and reflects what is shown rather than what is stored.
    for (const auto& star : {stars->star1, stars->star2, stars->star3}) {
      shown += star && star->activeSelf() ? 1 : 0;
    }
    Json level = Json::MakeObject();
    level["name"] = tile.name();
    level["open"] = button->interactable;
    level["stars"] = shown;
    levels.Push(std::move(level));
  }
  state["levelMap"] = std::move(levels);
}

}  // namespace

void BuildLevelMapScene(Engine& engine) {
  AddGameMasterObject(engine);
  World& world = engine.world();
  const ArtKit& kit = ArtKit::Shared();
  const MapArt& art = MapArt::Shared();

  world.CreateObject("Main Camera").AddComponent<Camera>().backgroundColor = kSky;
  GameObject& canvas = AddCanvas(world);
  canvas.AddComponent<UiFocusGroup>();
  AddMenuBackdrop(world, canvas);

  GameObject& controllerObject = world.CreateObject("MapController");
  auto& map = controllerObject.AddComponent<MapController>();

  AddShadowedLabel(world, "Title", canvas, {0, 722}, {900, 150}, "Levels", 130, kTitleColour,
                   kTitleShadow, 10);

  GameObject& home = AddButton(world, "ButtonHome", canvas, {-420, 722}, {150, 150}, art.homeButton,
                               map, "OnClickReturnHome");
  AddImage(world, "Icon", home, {0, 6}, {96, 96}, kit.homeIcon);

  GameObject& board = AddImage(world, "Board", canvas, {0, -60}, {1010, 1330}, kit.panel);
  UiText& heading = AddLabel(world, "Heading", board, {0, 570}, {900, 80},
                             "Clear a level to open the next", 46, kHeadingColour);
  heading.gameObject().AddComponent<MapHeading>().text = RefTo(heading);
  // Laid over each other: the level buttons, and over them the rays of a level opening.
  GameObject& list = AddRect(world, "ListLevel", board, {0, -30}, {950, 1180});
  // The rays have a parent of their own, so the direct children of ListLevel are the tiles alone,
  // which is what ReportLevels walks.
  GameObject& glows = AddRect(world, "LevelGlows", board, {0, -30}, {950, 1180});
  // One source per sound serves all the tiles.
  const TileSounds sounds{AddSound(world, "soundLevelUnlock", SoundKit::Shared().levelUnlock),
                          AddSound(world, "soundLockedTap", SoundKit::Shared().lockedTap)};
  auto& unlocks = world.CreateObject("MapUnlocks").AddComponent<MapUnlocks>();
  // Levels are added in rising order because MapUnlocks finds a padlock by its place: level 1 is
  // at index 0.
  for (int level = 1; level <= kLevelCount; ++level) {
    unlocks.locks.push_back(
        RefTo(AddLevelButton(world, list, glows, level, map, kit, art, sounds)));
  }
  map.ListLevel = RefTo(list);
  map.PanelLoading = RefTo(AddLoadingPanel(world, canvas));
  AddMusic(world, MusicLoop::kCalm);

  // The reporter keeps a reference to the engine, which must outlive it, but looks up the map
  // afresh on each call instead of holding a pointer into this scene.
  engine.SetStateReporter("levelMap", [&engine](Json& state) { ReportLevels(engine, state); });
}

}  // namespace nestfall
