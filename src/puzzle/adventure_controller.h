#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/egg_kind.h"
#include "board/lattice.h"
#include "platform/core/behaviour.h"
#include "platform/core/object_template.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "round/pause_flow.h"
#include "round/round_sounds.h"

namespace nestfall {

class Animator;
class AudioSource;
class GameObject;
class UiText;

/// The puzzle round's controller: it plays one level from its files, owns the board
/// (`listEgg`, all children of `EggContainer`), steps the wall down after every eight landings,
/// loses the level when an egg reaches the danger line and clears it when the board is empty,
/// with one to three stars for the shots it took. The puzzle cannon and the flying eggs reach it
/// through its static operations, which act on the live instance in `staticScript`.
class AdventureController : public RoundSounds {
 public:
  using RoundSounds::RoundSounds;

  /// The live controller, set first thing in the creation step.
  static Ref<AdventureController> staticScript;

  // What the game's states are called in `gameStatus`.
  static constexpr int kPlaying = kRoundPlaying;
  static constexpr int kPaused = kRoundPaused;
  static constexpr int kEnded = kRoundEnded;

  // Scene references and templates, wired by the scene builder.
  Ref<GameObject> EggContainer;
  /// The danger line.
  Ref<GameObject> rope;
  /// The bottom layout object, placed by the screen fit.
  Ref<GameObject> Layout;
  std::array<TemplateRef, kColourCount> listEggStaticPrefabs;
  std::array<TemplateRef, kColourCount> listEggGravityPrefabs;
  std::array<TemplateRef, kColourCount> listEggEffectPrefabs;
  /// The kinds the cannon has flying and preview forms for; a level with another kind cannot
  /// be played.
  std::bitset<kColourCount> cannonKinds = std::bitset<kColourCount>().set();
  /// The cannon's script, switched off while the round is paused or over.
  Ref<Behaviour> cannon;
  /// The warning animation of the last two landings before a step-down.
  Ref<Animator> aniLeg;
  Ref<UiText> txtTime;
  Ref<UiText> txtLevel;
  Ref<GameObject> PanelGamePause;
  Ref<GameObject> PanelGameOver;
  Ref<GameObject> PanelGameClear;
  Ref<GameObject> star1;
  Ref<GameObject> star2;
  Ref<GameObject> star3;
  Ref<GameObject> starEff1;
  Ref<GameObject> starEff2;
  Ref<GameObject> starEff3;
  /// Shown instead of the round when the level's files cannot be read.
  Ref<GameObject> PanelLevelError;
  Ref<UiText> txtLevelError;
  Ref<AudioSource> soundHitStar;
  Ref<AudioSource> soundGameClear;

  EggList listEgg;
  float eggRadianCheck = kNeighbourRadius;
  int currLevel = 0;
  /// The level is lost or being lost; also set on a clear.
  bool isGameOver = false;
  bool isGameClear = false;
  /// kPlaying, kPaused or kEnded.
  int gameStatus = kPlaying;
  int eggShootedNumber = 0;
  /// Seconds of play so far.
  float timePlay = 0;
  /// Seconds until the next danger-line test.
  float timeToCheck = 1;
  /// Landings between step-downs.
  int timeStartDown = 8;
  /// Landings left before the next step-down.
  int timeMoveDown = 0;
  /// The wall's vertical speed, world units per second, negative downward; 0 at rest.
  float speedMoveEgg = 0;
  /// The world y of `EggContainer` at which the current descent stops.
  float posYStopDown = 0;
  bool isAniLegPlaying = false;
  /// The stars earned, 1 to 3.
  int BonusStar = 1;
  int timeForBonusStar2 = 0;
  int timeForBonusStar3 = 0;
  /// The kinds on the board, each once, in the order of first occurrence.
  std::vector<int> eggTypeAvaiable;
  /// The level's files could not be read: the round does not start.
  bool isLevelBroken = false;

  /// Stores the live instance and fits the camera, `Layout` and `EggContainer` to the screen.
  void Awake() override;
  /// Sets the level up from its files and starts the clock.
  void Start() override;
  /// The clock and the back key.
  void Update() override;
  /// The wall's step-downs and the once-a-second danger-line test.
  void LateUpdate() override;

  /// Reads the grid and settings of level `CurrLevel` and places the wall; when either cannot be
  /// read, places nothing, logs the file and line and sets `isLevelBroken`.
  void InitEggToGame();

  /// Counts a landing towards the next step-down, 0.3 seconds later.
  void DecreaseTimeMoveDown();
  void CallDecreaseTimeMoveDown();
  /// Ends the level as cleared when the board is empty.
  void CheckGameClear();
  /// Counts a shot of the live controller.
  static void IncreateEggShootedNumber();
  /// The live controller's kinds list, changed in place; an empty list when none is alive.
  [[nodiscard]] static std::vector<int>& EggTypeAvaiable();
  /// Rebuilds the live controller's kinds list from the board.
  static void RecalculateEggAvaiable();
  /// Starts the game-over slide when an egg has reached the danger line.
  void checkGameOver();
  void PlayGameOverEffect();
  /// Bursts every egg of the board at the game over.
  void DestroyAllEggGameOver();
  void ShowGameOver();
  void ShowGameClear();
  /// The star sequence of the clear panel: each star's effect and sound, then the star.
  void IEShowClearMissionEff();
  /// Writes `t` seconds, rounded, as mm:ss into the clock label.
  void GetTimeFormat(float t);

  void ShowPauseGame();
  // Button handlers.
  void OnclickPause();
  void OnClickContinuePlayGame();
  void OnClickRelayGame();
  void OnClickNextGame();
  void OnClickReturnHome();
  void ReturnHome();

  void PlaySoundHitStar();
  void PlaySoundGameClear();

  /// The live controller's board; an empty list when no controller is alive.
  [[nodiscard]] static EggList& GetListEgg();
  /// Asked every frame by a flying egg at world position `pos`: places an egg of colour `eggId`
  /// in a free cell next to the wall, or in the top row when the shot has passed it, and runs the
  /// landing chain (kPutPlaced); or reports contact without a free cell (kPutNoFreeCell) or no
  /// contact (kPutNoContact).
  [[nodiscard]] static int CheckToPut(Vector3 pos, int eggId);
  /// Asked by a flying egg whose landing requests along its last frame, from `from` to `to`,
  /// found no cell: when that path sank into the wall, places the egg where it met it
  /// (ChooseContactCell) with the landing chain and returns true.
  [[nodiscard]] static bool PutOnContact(Vector3 from, Vector3 to, int eggId);
  /// The eggs that the landing of `egg`, one of `eggs`, bursts (see ClusterMatch).
  [[nodiscard]] Removal CheckDestroyEgg(const BoardView& eggs, const GameObject& egg) const;
  /// Bursts `burst` of `eggs` with effects and sound; the landing sound when it is empty.
  void DestroyEggSample(const BoardView& eggs, const Removal& burst);
  void ResetEggState();
  /// The eggs of `eggs` that no longer hang from the top row (see DetachedEggs).
  [[nodiscard]] Removal CheckEggFree(const BoardView& eggs) const;
  /// Drops every egg not linked to the top row, then plays the combo sound.
  void RemoveEggFree();
  /// The eggs of the top row, in board order.
  [[nodiscard]] EggList FindListTopEgg() const;
  /// Eggs above this world y make the top row.
  [[nodiscard]] float TopRowBottom() const;

 protected:
  [[nodiscard]] bool SoundOn() const override;
  [[nodiscard]] const InvokeTable& Invokables() const override;

 private:
  [[nodiscard]] bool HasTemplatesFor(int kind) const;
  void ShowLevelError(const std::string& resource, int line, const std::string& fault);
  void PlaceEgg(Vector3 cell, int eggId);
  /// The free top-row cell nearest the column nearest `x`; none when the top row is full.
  [[nodiscard]] std::optional<Vector3> TopRowCellNear(float x) const;
  [[nodiscard]] PauseFlow Flow();
  void ShowEffect(const TemplateRef& recipe, Vector3 position);
  void TakeOffBoard(GameObject& egg);
  [[nodiscard]] float ContainerY() const;
};

}  // namespace nestfall
