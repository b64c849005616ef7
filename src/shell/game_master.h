#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "shell/level_star_record.h"

namespace nestfall {

class AudioSource;
class GuardedPreferences;

/// The one script that lives for the whole run: it holds the player's progress and settings,
/// keeps them in the guarded preference store and is the game's door to the online services.
/// Memory is the authority for this game's own changes, each written at once; progress that only
/// grows is merged with what other games running on the same store wrote, at every write and at
/// every scene load (progress_merge.h), so that no game loses another's.
/// Everything else reaches it through the static properties and operations below, which act on
/// `staticScript`. With no game master alive, reads give the first-launch defaults and writes
/// and operations do nothing.
///
/// Properties are pairs of static functions: `BestScore()` reads, `BestScore(x)` writes.
class GameMaster : public Behaviour {
 public:
  explicit GameMaster(GameObject& owner);

  /// The live game master, set in the creation step of the first copy.
  static Ref<GameMaster> staticScript;

  int bestScore = 0;
  int soundOnOff = 0;
  int levelCleared = 0;
  int currLevel = 0;
  /// Stars per cleared level, in the order the levels first got their entries.
  LevelStars ListLevelStar;
  Ref<AudioSource> audioClick;
  std::string leaderboardID;
  int numberCheckReviewRate = 0;
  int haveShowReviewRate = 0;

  void Awake() override;
  void Start() override;

  [[nodiscard]] static int BestScore();
  /// Stores x only when it beats the best score.
  static void BestScore(int x);
  [[nodiscard]] static int SoundOnOff();
  /// Also sets the listener volume (0 when x is 0, else 1), and stores x even when unchanged.
  static void SoundOnOff(int x);
  [[nodiscard]] static int LevelCleared();
  /// Ignored once all levels are cleared (the current value is 26 or more).
  static void LevelCleared(int x);
  [[nodiscard]] static int CurrLevel();
  /// The level for the next puzzle round; never stored.
  static void CurrLevel(int x);
  [[nodiscard]] static int NumberCheckReviewRate();
  static void NumberCheckReviewRate(int x);
  [[nodiscard]] static int HaveShowReviewRate();
  static void HaveShowReviewRate(int x);

  /// Records the stars of a cleared level, keeping the best count, and stores the record.
  static void UpdateLevelStar(int level, int starNumber);
  /// Stores everything that `writes` changes in one transaction: the stars and the unlock of one
  /// clear are kept together or not at all. Without a live game master it only runs `writes`.
  static void StoreTogether(const std::function<void()>& writes);
  /// The best star count of the level; 0 when it was never cleared.
  [[nodiscard]] static int GetLevelStar(int level);
  /// Plays the click from its start; silent through the listener volume when sound is off.
  static void PlaySoundClick();
  /// Reports a final endless score to the leaderboard; stores nothing.
  static void UpdateBestScore(int new_score);
  static void ShowLeaderBoard();
  /// Sends one analytics event named funcName.
  static void LogEventAction(std::string_view funcName);

  /// Signs the local player in to the games service; called by name one second after Start.
  void LogInToGameCenter();

  void LoadUserData();
  void LoadListLevelStar();
  void SaveListLevelStar();
  /// Takes up what another game running on the same data folder stored since this one read it
  /// (see progress_merge.h): the better progress, and settings it changed. Runs at every scene
  /// load, before the new scene's start steps read the progress.
  void PickUpStoredProgress();

  /// The level-star record as stored: "1:3,2:1,4:2"; empty for no entries.
  [[nodiscard]] std::string LevelStarRecord() const;

 protected:
  [[nodiscard]] const InvokeTable& Invokables() const override;

 private:
  void ReadUserData(GuardedPreferences& preferences);
  void TakeUpStoredValues(GuardedPreferences& preferences);
  void SetUpSocialSdk();
  void InitCallback();

  /// The settings as this game last read or wrote them, to tell another game's change.
  struct SeenSettings {
    int soundOnOff = 0;
    int numberCheckReviewRate = 0;
    int haveShowReviewRate = 0;
  };
  SeenSettings seen_;
};

}  // namespace nestfall
