#pragma once

#include <array>

#include "board/egg_kind.h"
#include "endless/wall_feed.h"
#include "platform/core/object_template.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "round/round_board.h"

namespace nestfall {

class GameObject;
class UiText;

/// The endless round's controller: on the board and landing chain both rounds share, it feeds
/// and lowers the wall, holds it at the danger line, scores, ends the round and takes the
/// grenade's blast. The cannon, the flying eggs and the bomb eggs reach it only through its
/// static operations, which act on the live instance in `staticScript`.
class GameController : public RoundBoard {
 public:
  using RoundBoard::RoundBoard;

  /// The live controller, set first thing in the creation step.
  static Ref<GameController> staticScript;

  static constexpr int kStartColourCount = nestfall::kStartColourCount;
  static constexpr float kFeedTickSeconds = nestfall::kFeedTickSeconds;
  static constexpr float kFeedHeight = nestfall::kFeedHeight;
  /// The round ends after the wall has been held at the danger line this long, scaled seconds.
  static constexpr float kHoldSeconds = 4;
  static constexpr int kOver = kEnded;

  // Scene references and templates, wired by the scene builder.
  TemplateRef multiColorEggStaticPrefab;
  TemplateRef multiColorEggGravityPrefab;
  TemplateRef multiColorEggEffectPrefab;
  TemplateRef eggEffectHaveBombPrefab;
  std::array<TemplateRef, kColourCount> listEggStaticBombPrefabs;
  TemplateRef granedaEffPrefab;
  /// The background, whose animator plays the red alarm and the danger warning.
  Ref<GameObject> Bg;
  /// The grenade alarm's overlay, and the danger warning's.
  Ref<GameObject> WhiteEff;
  Ref<GameObject> RedEff;
  Ref<UiText> txtScore;
  Ref<UiText> txtBestScore;
  Ref<UiText> txtYourScore;
  Ref<AudioSource> soundBomb;

  /// The wall is held at the danger line: it neither moves nor is fed.
  bool stopMoveEgg = false;
  /// Container-local start of the next fed pair of rows.
  Vector3 basePos;
  /// World height of the container when the round started: where its first rows hung.
  float containerStartY = 0;
  /// Seconds to the next feed tick.
  float timeToAddEgg = 0;
  /// The wall's vertical speed, world units per second, negative downward.
  float speedMoveEgg = -3;
  /// Seconds of hold left before the game over.
  float timeToCheckOverGame = kHoldSeconds;
  /// The colour count: colours 0 to eggIndexAvaiable - 1 are in play.
  int eggIndexAvaiable = kStartColourCount;
  /// Seconds played in this round, and when the colour count becomes 4, 5, 6, 7 and 8.
  float timeToAddEggType = 0;
  float timeToAddEggType4 = 0;
  float timeToAddEggType5 = 0;
  float timeToAddEggType6 = 0;
  float timeToAddEggType7 = 0;
  float timeToAddEggType8 = 0;
  /// A grenade blast is pushing the wall up.
  bool isMoveUp = false;
  int currScore = 0;
  /// The stored best score as it was when the round began.
  int bestScore = 0;
  /// Fed eggs left until the next bomb egg.
  int stepToAddBomb = 100;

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

  // Button handlers, bound by name in the scene.
  void ContinuePlayGame() { ContinueRound(); }
  void RePlayGame();
  void OnClickReturnHomeOverGame() { OnClickReturnHome(); }
  void ReturnHome() override;

  /// Tells the live round's listeners (the cannon's shots and loads, the shots' banks).
  static void Tell(const RoundEvent& event) {
    if (staticScript) staticScript->news.Tell(event);
  }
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

  /// Asked every frame by a flying grenade at world position `pos`: true when it touched the wall
  /// and the blast has run.
  [[nodiscard]] static bool CheckForGraneda(Vector3 pos);
  /// Blasts the eggs around `pos` and pushes the wall up for a moment.
  void ExplosionAt(Vector3 pos);
  /// The end of a blast push; called by name after the push.
  void ResetMoveDown();

  /// Adds `val` points to the score and shows the total.
  void IncreaseScore(int val);

  void PlaySoundBomb() { PlayIfSoundOn(soundBomb); }

 protected:
  [[nodiscard]] const InvokeTable& Invokables() const override;
  [[nodiscard]] JoinRule Join() const override { return JoinRule::kMulticolourAndBombs; }
  /// The highest egg, the first of equals; none on an empty board.
  [[nodiscard]] std::optional<std::vector<std::size_t>> Anchors(
      const EggCells& cells) const override;
  [[nodiscard]] float DropLimit() const override { return kUpperPlayLimit; }
  void Score(int points) override { IncreaseScore(points); }
  [[nodiscard]] const TemplateRef& PlacedForm(int kind) const override {
    return FormOf(listEggStaticPrefabs, multiColorEggStaticPrefab, kind);
  }
  [[nodiscard]] const TemplateRef& FallingForm(int kind) const override {
    return FormOf(listEggGravityPrefabs, multiColorEggGravityPrefab, kind);
  }
  [[nodiscard]] const TemplateRef& BurstForm(int kind) const override {
    return FormOf(listEggEffectPrefabs, multiColorEggEffectPrefab, kind);
  }
  /// An armed bomb egg's extra burst, half a unit in front of its own.
  void ShowBurstExtra(const BoardEgg& egg) override;

 private:
  /// Moves `basePos` to the whole pair of rows nearest the container's start height.
  void RestartFeedAtStart();
  void FeedTick();
  /// One row of `cells` eggs from `basePos` + (`offset` + 0.7 k, 0), bomb eggs when due.
  void FeedRow(int cells, float offset);
  /// Starts the background's animation, or stops it and gives the background its calm colour.
  void AnimateBackground(bool animated);
};

}  // namespace nestfall
