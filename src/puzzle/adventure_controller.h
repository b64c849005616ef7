#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "board/egg_kind.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "round/round_board.h"

namespace nestfall {

class Animator;
class GameObject;
class UiText;

/// The puzzle round's controller: on the board and landing chain both rounds share, it plays one
/// level from its files, steps the wall down after every eight landings, loses the level when an
/// egg reaches the danger line and clears it when the board is empty, with one to three stars
/// for the shots it took. The puzzle cannon and the flying eggs reach it through its static
/// operations, which act on the live instance in `staticScript`.
class AdventureController : public RoundBoard {
 public:
  using RoundBoard::RoundBoard;

  /// The live controller, set first thing in the creation step.
  static Ref<AdventureController> staticScript;

  /// The container's world x: a multiple of the column pitch, which centres the columns.
  static constexpr float kContainerX = -2.8f;

  // Scene references, wired by the scene builder.
  /// The kinds the cannon has flying and preview forms for; a level with another kind cannot
  /// be played.
  std::bitset<kColourCount> cannonKinds = std::bitset<kColourCount>().set();
  /// The warning animation of the last two landings before a step-down.
  Ref<Animator> aniLeg;
  Ref<UiText> txtTime;
  Ref<UiText> txtLevel;
  Ref<GameObject> PanelGameClear;
  Ref<GameObject> star1;
  Ref<GameObject> star2;
  Ref<GameObject> star3;
  Ref<GameObject> starEff1;
  Ref<GameObject> starEff2;
  Ref<GameObject> starEff3;
  /// Shown when "Next" is pressed on the last level: every level cleared, the stars won and the
  /// way back to the map.
  Ref<GameObject> PanelEnding;
  Ref<UiText> txtEndingStars;
  /// Shown instead of the round when the level's files cannot be read.
  Ref<GameObject> PanelLevelError;
  Ref<UiText> txtLevelError;
  Ref<AudioSource> soundHitStar;
  Ref<AudioSource> soundGameClear;

  int currLevel = 0;
  bool isGameClear = false;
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

  // Button handlers.
  void OnClickContinuePlayGame() { ContinueRound(); }
  void OnClickRelayGame();
  /// The next level, or after the last one the ending.
  void OnClickNextGame();
  /// The ending after the last level: the clear panel gives way to the ending's.
  void ShowEnding();
  void ReturnHome() override;

  void PlaySoundHitStar() { PlayIfSoundOn(soundHitStar); }
  void PlaySoundGameClear() { PlayIfSoundOn(soundGameClear); }

  /// Tells the live round's listeners (the cannon's shots and loads, the shots' banks).
  static void Tell(const RoundEvent& event) {
    if (staticScript) staticScript->news.Tell(event);
  }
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
  /// The eggs of the top row, in board order.
  [[nodiscard]] EggList FindListTopEgg() const;
  /// Eggs above this world y make the top row.
  [[nodiscard]] float TopRowBottom() const;

 protected:
  [[nodiscard]] const InvokeTable& Invokables() const override;
  [[nodiscard]] JoinRule Join() const override { return JoinRule::kSameKind; }
  /// The top row; every egg falls when it is empty.
  [[nodiscard]] std::optional<std::vector<std::size_t>> Anchors(
      const EggCells& cells) const override;
  /// An egg that hangs from nothing falls whatever its height.
  [[nodiscard]] float DropLimit() const override;
  /// The clear test, and the landing's count towards the next step-down.
  void AfterLanding() override;

 private:
  [[nodiscard]] bool HasTemplatesFor(int kind) const;
  void ShowLevelError(const std::string& where, const std::string& fault);
  [[nodiscard]] float ContainerY() const;
  void TellStepDown();
};

}  // namespace nestfall
