#pragma once

#include <array>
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

class AudioSource;
class GameObject;
class UiText;

/// The endless round's controller: it owns the board (`listEgg`, all children of
/// `EggContainer`) and runs the rules a landing or a grenade sets off. The cannon, the flying
/// eggs and the bomb eggs reach it only through its static operations, which act on the live
/// instance in `staticScript`.
class GameController : public RoundSounds {
 public:
  using RoundSounds::RoundSounds;

  /// The live controller, set first thing in the creation step.
  static Ref<GameController> staticScript;

  /// The colour count a round begins with.
  static constexpr int kStartColourCount = 3;
  /// The most colours the round brings into play.
  static constexpr int kMostColours = 8;
  /// Scaled seconds between feed ticks.
  static constexpr float kFeedTickSeconds = 0.3f;
  /// The round ends after the wall has been held at the danger line this long, scaled seconds.
  static constexpr float kHoldSeconds = 4;
  /// A pair of rows is fed when the top of the wall has come below this world y.
  static constexpr float kFeedHeight = 6.5f;

  // gameStatus
  static constexpr int kPlaying = kRoundPlaying;
  static constexpr int kPaused = kRoundPaused;
  static constexpr int kOver = kRoundEnded;

  // Scene references and templates, wired by the scene builder.
  Ref<GameObject> EggContainer;
  std::array<TemplateRef, kColourCount> listEggStaticPrefabs;
  std::array<TemplateRef, kColourCount> listEggGravityPrefabs;
  std::array<TemplateRef, kColourCount> listEggEffectPrefabs;
  TemplateRef multiColorEggStaticPrefab;
  TemplateRef multiColorEggGravityPrefab;
  TemplateRef multiColorEggEffectPrefab;
  TemplateRef eggEffectHaveBombPrefab;
  /// The danger line; only its world y is used.
  Ref<GameObject> rope;
  /// The wall is held at the danger line: it neither moves nor is fed.
  bool stopMoveEgg = false;

  EggList listEgg;
  /// Container-local start of the next fed pair of rows.
  Vector3 basePos;
  /// World height of the container when the round started: where its first rows hung.
  float containerStartY = 0;
  /// Seconds to the next feed tick.
  float timeToAddEgg = 0;
  float eggRadianCheck = kNeighbourRadius;
  /// The wall's vertical speed, world units per second, negative downward.
  float speedMoveEgg = -3;
  /// Seconds of hold left before the game over.
  float timeToCheckOverGame = kHoldSeconds;
  /// The background, whose animator plays the red alarm and the danger warning.
  Ref<GameObject> Bg;
  /// The grenade alarm's overlay.
  Ref<GameObject> WhiteEff;
  /// The danger warning's overlay.
  Ref<GameObject> RedEff;
  /// The colour count: colours 0 to eggIndexAvaiable - 1 are in play.
  int eggIndexAvaiable = kStartColourCount;
  /// Seconds played in this round.
  float timeToAddEggType = 0;
  /// When the colour count becomes 4, 5, 6, 7 and 8, in seconds played; drawn in the start step.
  float timeToAddEggType4 = 0;
  float timeToAddEggType5 = 0;
  float timeToAddEggType6 = 0;
  float timeToAddEggType7 = 0;
  float timeToAddEggType8 = 0;
  /// A grenade blast is pushing the wall up.
  bool isMoveUp = false;
  TemplateRef granedaEffPrefab;
  Ref<UiText> txtScore;
  int currScore = 0;
  /// The stored best score as it was when the round began.
  int bestScore = 0;
  /// The bottom layout object, placed by the screen fit.
  Ref<GameObject> Layout;
  /// The cannon's script, switched off while the round is paused or over; the scene wires it.
  Ref<Behaviour> cannon;
  Ref<GameObject> PanelGamePause;
  Ref<GameObject> PanelGameOver;
  Ref<UiText> txtBestScore;
  Ref<UiText> txtYourScore;
  /// Set once by the game over; the late frame step then does nothing.
  bool isGameOver = false;
  /// kPlaying, kPaused or kOver; read by the back key.
  int gameStatus = kPlaying;
  Ref<AudioSource> soundBomb;
  /// Fed eggs left until the next bomb egg.
  int stepToAddBomb = 100;
  std::array<TemplateRef, kColourCount> listEggStaticBombPrefabs;

  /// Stores the live instance and fits the camera and `Layout` to the screen.
  void Awake() override;
  /// Sets the round up: feeds the first three pairs of rows and draws the colour unlock times.
  void Start() override;
  /// The back key: pauses a round in play, leaves a paused or ended one for the home screen.
  void Update() override;
  /// After every frame step: moves and feeds the wall, or counts the hold down to the game
  /// over, then tests the danger line. Does nothing once the round is over.
  void LateUpdate() override;

  /// Feeds one pair of rows, a wide row then a narrow row, above the wall.
  void AddEggToGame();
  /// Raises the colour count by one when its time has come.
  void IncEggAvaiable();
  /// Sets the wall's speed from the height of its lowest egg.
  void CalculateSpeedMove();
  /// Feeds a pair of rows when the top of the wall has come below the feed height, and when the
  /// board is empty, at the height where the round's first rows hung, so the round goes on.
  void CheckAddEgg();
  /// The danger-line test: holds the wall while any egg is at the line, with the warning.
  void checkMoveEgg();
  void PlayWhiteEffect();
  void StopWhiteEffect();
  /// The grenade alarm of the live controller: the background animates behind WhiteEff.
  static void PlayRedEffect();
  static void StopRedEffect();

  /// Ends the round: shows the scores, stores a new best, reports the score.
  void ShowGameOver();
  /// Freezes the round behind the pause panel.
  void ShowPauseGame();

  // Button handlers, bound by name in the scene.
  void OnclickPause();
  void ContinuePlayGame();
  void RePlayGame();
  void OnClickReturnHome();
  void OnClickReturnHomeOverGame();
  /// Leaves for the home screen without the click sound.
  void ReturnHome();

  /// The live controller's board; an empty list when no controller is alive.
  [[nodiscard]] static EggList& GetListEgg();
  /// The live controller's colour count; the starting count when no controller is alive.
  [[nodiscard]] static int EggIndexAvaiable();

  /// The placed egg with the greatest world y (the earliest on ties), or none.
  [[nodiscard]] Ref<GameObject> FindTopEgg() const;
  /// The placed egg with the least world y (the earliest on ties), or none.
  [[nodiscard]] Ref<GameObject> FindBottomEgg() const;

  /// Asked every frame by a flying egg at world position `pos`: places an egg of kind `eggId` in
  /// a free cell next to the wall and runs the landing chain (kPutPlaced), or reports contact
  /// without a free cell (kPutNoFreeCell) or no contact (kPutNoContact).
  [[nodiscard]] static int CheckToPut(Vector3 pos, int eggId);
  /// Asked by a flying egg whose landing requests along its last frame, from `from` to `to`,
  /// found no cell: when that path sank into the wall, places the egg where it met it
  /// (ChooseContactCell) with the landing chain and returns true.
  [[nodiscard]] static bool PutOnContact(Vector3 from, Vector3 to, int eggId);
  /// The eggs that the landing of `egg`, one of `eggs`, bursts (see ClusterMatch).
  [[nodiscard]] Removal CheckDestroyEgg(const BoardView& eggs, const GameObject& egg) const;
  /// Bursts `burst` of `eggs` with effects, sound and score; the landing sound when it is empty.
  void DestroyEggSample(const BoardView& eggs, const Removal& burst);
  void ResetEggState();
  /// Drops every egg no longer linked to the highest egg; the combo sound only if `playSound`.
  void RemoveEggFree(bool playSound);
  /// The eggs of `eggs` that no longer hang from `anchor` (see DetachedEggs).
  [[nodiscard]] Removal CheckEggFree(const BoardView& eggs, const GameObject& anchor) const;

  /// Asked every frame by a flying grenade at world position `pos`: true when it touched the wall
  /// and the blast has run.
  [[nodiscard]] static bool CheckForGraneda(Vector3 pos);
  /// Blasts the eggs around `pos` and pushes the wall up for a moment.
  void ExplosionAt(Vector3 pos);
  /// The end of a blast push; called by name after the push.
  void ResetMoveDown();

  /// Adds `val` points to the score and shows the total.
  void IncreaseScore(int val);

  void PlaySoundBomb();

 protected:
  [[nodiscard]] bool SoundOn() const override;
  [[nodiscard]] const InvokeTable& Invokables() const override;

 private:
  void PlaceEgg(Vector3 cell, int eggId);
  /// Moves `basePos` to the whole pair of rows nearest the container's start height.
  void RestartFeedAtStart();
  void FeedTick();
  /// One row of `cells` eggs from `basePos` + (`offset` + 0.7 k, 0), bomb eggs when due.
  void FeedRow(int cells, float offset);
  /// Starts the background's animation, or stops it and gives the background its calm colour.
  void AnimateBackground(bool animated);
  [[nodiscard]] PauseFlow Flow();
  void ShowBurstEffect(const BoardEgg& egg);
  void ShowEffect(const TemplateRef& recipe, Vector3 position);
  /// Removes the eggs from the board at once and destroys them at the end of the frame.
  void TakeOffBoard(const std::vector<BoardEgg>& eggs);
};

}  // namespace nestfall
