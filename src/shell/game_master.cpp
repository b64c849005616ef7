/*
 * Holds one surviving copy of the player's progress and settings in memory and passes each change
 * on to the preference store, the listener volume or an online service. Awake must come first: it
 * settles which copy lives, sets `staticScript` and loads the values that Start and the static
 * functions use. The statics look the live copy up through that handle on each call. Progress
 * values are merged with the stored ones in both directions, on write and on scene load, while
 * settings are compared with `seen_` to notice a change made elsewhere.
 */
#include "shell/game_master.h"

#include <algorithm>
#include <optional>

#include "build_settings.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/engine_system.h"
#include "platform/core/text.h"
#include "platform/services/analytics.h"
#include "platform/services/games_services.h"
#include "platform/services/services.h"
#include "platform/services/social_sdk.h"
#include "platform/storage/guarded_preferences.h"
#include "shell/level_count.h"
#include "shell/level_star_record.h"
#include "shell/progress_merge.h"

namespace nestfall {
namespace {

// These strings are the keys that saved values sit under. Renaming one makes existing players read
// the default again, as if nothing had been stored under it.
constexpr std::string_view kLevelClearedKey = "level_cleared";
constexpr std::string_view kBestScoreKey = "best_score";
constexpr std::string_view kSoundOnOffKey = "sound_on_off";
constexpr std::string_view kNumberCheckReviewKey = "number_check_review";
constexpr std::string_view kHaveCheckReviewKey = "have_check_review";
constexpr std::string_view kListLevelStarKey = "list_level_star";

// Each default serves twice: as the value for a key that isn't in the store yet, and as the
// getter's answer when no game master is alive.
constexpr int kDefaultLevelCleared = 1;
constexpr int kDefaultBestScore = 0;
constexpr int kDefaultSoundOnOff = 1;
/// `levelCleared` once every level is cleared; it never changes after that.
constexpr int kAllLevelsCleared = kLevelCount + 1;
constexpr float kSignInDelaySeconds = 1;

/// The engine's services; the game installs them before any scene is built.
Services& ServicesOf(Engine& engine) { return *Services::Of(engine); }

GuardedPreferences& Preferences(GameMaster& master) {
  return ServicesOf(master.engine()).preferences();
}

/// Has the live game master take up, at every scene load, what other games stored.
class StoredProgressPickUp : public EngineSystem {
 public:
  // The system outlives any one game master, so it asks `staticScript` anew at every load instead
  // of keeping a pointer.
  void OnSceneLoaded(Engine& /*engine*/) override {
    if (GameMaster* master = GameMaster::staticScript.Get()) master->PickUpStoredProgress();
  }
};

}  // namespace

Ref<GameMaster> GameMaster::staticScript;

GameMaster::GameMaster(GameObject& owner)
    : Behaviour(owner), leaderboardID(build_settings::kLeaderboardId) {}

const InvokeTable& GameMaster::Invokables() const {
  // Invoke finds its method by the string, so the name passed in Start and the name in this table
  // must stay the same.
  static const InvokeTable table =
      InvokeTable::Of<GameMaster>({{"LogInToGameCenter", &GameMaster::LogInToGameCenter}});
  return table;
}

void GameMaster::Awake() {
  gameObject().DontDestroyOnLoad();
  // The count includes this object, so 2 means that an earlier copy is already alive. The newcomer
  // removes itself and returns at once, before it can replace `staticScript` or load anything; no
  // member may be touched after the destroy.
  if (world().CountObjectsWith<GameMaster>() >= 2) {
    DestroyImmediate(gameObject());
    return;
  }
  staticScript = RefTo(*this);
  // The check keys are handed over before LoadUserData makes its reads below.
  Preferences(*this).SetCheckKeys(
      {std::begin(build_settings::kPrefsCheckKeys), std::end(build_settings::kPrefsCheckKeys)});
  Preferences(*this).ReportFailedChecks(log());
  // Another copy of the store (a second browser tab's) meets this one by the same rule as a
  // second game on the same store.
  ServicesOf(engine()).SetGrowingValues({
      {std::string(kLevelClearedKey), MergedLevelCleared, nullptr},
      {std::string(kBestScoreKey), MergedBestScore, nullptr},
      {std::string(kListLevelStarKey), nullptr, MergedLevelStarRecord},
  });
  LoadUserData();
  // A later game master may get here again with the same engine. One pick-up system is enough,
  // since it serves whichever copy is live.
  if (!engine().system<StoredProgressPickUp>()) {
    engine().AddSystem(std::make_unique<StoredProgressPickUp>());
  }
}

void GameMaster::Start() {
  // Only the muted case needs work here; the values were loaded in Awake, so `soundOnOff` already
  // holds the player's choice.
  if (soundOnOff == 0) SetListenerVolume(engine(), 0);
  audioClick = RefTo(gameObject().GetComponent<AudioSource>());

  ServicesOf(engine()).games().Activate();
  Invoke("LogInToGameCenter", kSignInDelaySeconds);
  SetUpSocialSdk();
}

void GameMaster::LoadUserData() {
  GuardedPreferences& preferences = Preferences(*this);
  preferences.ReadTogether([&] { ReadUserData(preferences); });
}

void GameMaster::ReadUserData(GuardedPreferences& preferences) {
  levelCleared = preferences.GetInt(kLevelClearedKey, kDefaultLevelCleared);
  bestScore = preferences.GetInt(kBestScoreKey, kDefaultBestScore);
  soundOnOff = preferences.GetInt(kSoundOnOffKey, kDefaultSoundOnOff);
  numberCheckReviewRate = preferences.GetInt(kNumberCheckReviewKey, 0);
  haveShowReviewRate = preferences.GetInt(kHaveCheckReviewKey, 0);
  // Remembers the settings just read. Without this the first pick-up would compare against zeros
  // and take a stored 1 for another game's change.
  seen_ = {soundOnOff, numberCheckReviewRate, haveShowReviewRate};
  LoadListLevelStar();
}

void GameMaster::PickUpStoredProgress() {
  GuardedPreferences& preferences = Preferences(*this);
  // What could not be stored before goes first, so that it is part of what is read back.
  preferences.WriteUnsaved();
  preferences.ReadTogether([&] { TakeUpStoredValues(preferences); });
}

void GameMaster::TakeUpStoredValues(GuardedPreferences& preferences) {
  // The stored value is merged with the one in memory, not copied over it: with 6 stored and 8
  // held here, 8 stays; with 9 stored, 9 is taken. A missing key reads as the default 1, which
  // can't lower anything.
  levelCleared =
      MergedLevelCleared(preferences.GetInt(kLevelClearedKey, kDefaultLevelCleared), levelCleared);
  bestScore = MergedBestScore(preferences.GetInt(kBestScoreKey, kDefaultBestScore), bestScore);
  // The stored list goes first because the merge keeps the order of its first argument, the same
  // order that a write produces.
  ListLevelStar = MergedLevelStars(
      ReadLevelStarRecord(preferences.GetString(kListLevelStarKey, "")).stars, ListLevelStar);

  // A setting is taken up only when the stored value is not the one this game last saw.
  const auto takeUp = [&](std::string_view key, int defaultValue, int& field, int& seen) {
    // This game's own value is still waiting to be written, so what the store holds is older than
    // the choice in memory and must not replace it.
    if (preferences.HasUnsaved(key)) return false;
    const int stored = preferences.GetInt(key, defaultValue);
    // Example: this game last saw sound 1 and another stores 0. The two differ, so the field and
    // the seen value both become 0, and the next load finds nothing new.
    if (stored == seen) return false;
    field = seen = stored;
    return true;
  };
  // The volume has to follow a sound setting that was taken up; the two review values have no such
  // side effect, so their results are ignored.
  if (takeUp(kSoundOnOffKey, kDefaultSoundOnOff, soundOnOff, seen_.soundOnOff)) {
    SetListenerVolume(engine(), soundOnOff != 0 ? 1.0f : 0.0f);
  }
  takeUp(kNumberCheckReviewKey, 0, numberCheckReviewRate, seen_.numberCheckReviewRate);
  takeUp(kHaveCheckReviewKey, 0, haveShowReviewRate, seen_.haveShowReviewRate);
}

void GameMaster::LoadListLevelStar() {
  ListLevelStar.clear();
  const std::string record = Preferences(*this).GetString(kListLevelStarKey, "");
  // The game never writes a record of another form; whatever else passes the check is read
  // entry by entry, skipping what does not parse and keeping the best count of a repeated level.
  ReadLevelStars read = ReadLevelStarRecord(record);
  // Only the stars are moved out; `wellFormed` remains readable, and `record` is kept for the log
  // line.
  ListLevelStar = std::move(read.stars);
  if (!read.wellFormed) {
    log().Line("GameMaster: the stored level stars \"" + record +
               "\" are not all level:stars pairs; the entries that are have been kept");
  }
}

std::string GameMaster::LevelStarRecord() const { return WriteLevelStarRecord(ListLevelStar); }

void GameMaster::SaveListLevelStar() {
  // Passing the merge function lets the write join this list with the entries stored by others.
  // The list in memory doesn't gain those entries here, but at the next pick-up.
  Preferences(*this).SetString(kListLevelStarKey, LevelStarRecord(), MergedLevelStarRecord);
}

int GameMaster::BestScore() {
  const GameMaster* master = staticScript.Get();
  return master ? master->bestScore : kDefaultBestScore;
}

void GameMaster::BestScore(int x) {
  GameMaster* master = staticScript.Get();
  // An equal score is turned away too, so repeating the best score causes no write.
  if (!master || x <= master->bestScore) return;
  master->bestScore = x;
  Preferences(*master).SetInt(kBestScoreKey, x, MergedBestScore);
}

int GameMaster::SoundOnOff() {
  const GameMaster* master = staticScript.Get();
  return master ? master->soundOnOff : kDefaultSoundOnOff;
}

void GameMaster::SoundOnOff(int x) {
  GameMaster* master = staticScript.Get();
  if (!master) return;
  master->soundOnOff = x;
  // Any value but 0 is heard at full volume, while the home screen treats exactly 1 as on; callers
  // should keep to 0 and 1.
  SetListenerVolume(master->engine(), x != 0 ? 1.0f : 0.0f);
  Preferences(*master).SetInt(kSoundOnOffKey, x);
  // Marks the value as this game's own, so that the next pick-up doesn't mistake it for a change
  // from outside.
  master->seen_.soundOnOff = x;
}

int GameMaster::LevelCleared() {
  const GameMaster* master = staticScript.Get();
  return master ? master->levelCleared : kDefaultLevelCleared;
}

void GameMaster::LevelCleared(int x) {
  GameMaster* master = staticScript.Get();
  // The test looks at the value held, not at `x`: 25 can still become 26, and from then on each
  // call is ignored.
  if (!master || master->levelCleared >= kAllLevelsCleared) return;
  master->levelCleared = x;
  Preferences(*master).SetInt(kLevelClearedKey, x, MergedLevelCleared);
}

int GameMaster::CurrLevel() {
  const GameMaster* master = staticScript.Get();
  return master ? master->currLevel : 0;
}

void GameMaster::CurrLevel(int x) {
  if (GameMaster* master = staticScript.Get()) master->currLevel = x;
}

int GameMaster::NumberCheckReviewRate() {
  const GameMaster* master = staticScript.Get();
  return master ? master->numberCheckReviewRate : 0;
}

void GameMaster::NumberCheckReviewRate(int x) {
  GameMaster* master = staticScript.Get();
  if (!master) return;
  master->numberCheckReviewRate = x;
  Preferences(*master).SetInt(kNumberCheckReviewKey, x);
  master->seen_.numberCheckReviewRate = x;
}

int GameMaster::HaveShowReviewRate() {
  const GameMaster* master = staticScript.Get();
  return master ? master->haveShowReviewRate : 0;
}

void GameMaster::HaveShowReviewRate(int x) {
  GameMaster* master = staticScript.Get();
  if (!master) return;
  master->haveShowReviewRate = x;
  Preferences(*master).SetInt(kHaveCheckReviewKey, x);
  master->seen_.haveShowReviewRate = x;
}

// A new level is appended, which keeps the order of first clears; a known one only rises. With
// 1:3,2:1 held, level 2 with 2 stars gives 1:3,2:2, and a later 1 star leaves it so. The record is
// written in either case.
void GameMaster::UpdateLevelStar(int level, int starNumber) {
  GameMaster* master = staticScript.Get();
  if (!master) return;
  auto& stars = master->ListLevelStar;
  const auto known = std::find_if(stars.begin(), stars.end(),
                                  [level](const auto& pair) { return pair.first == level; });
  if (known == stars.end()) {
    stars.emplace_back(level, starNumber);
  } else if (known->second < starNumber) {
    known->second = starNumber;
  }
  master->SaveListLevelStar();
}

void GameMaster::StoreTogether(const std::function<void()>& writes) {
  GameMaster* master = staticScript.Get();
  // The callback still runs without a game master, so whatever else the caller does in it isn't
  // lost; the setters called inside then do nothing by themselves.
  if (!master) {
    writes();
    return;
  }
  Preferences(*master).WriteTogether(writes);
}

int GameMaster::GetLevelStar(int level) {
  const GameMaster* master = staticScript.Get();
  if (!master) return 0;
  const auto& stars = master->ListLevelStar;
  const auto known = std::find_if(stars.begin(), stars.end(),
                                  [level](const auto& pair) { return pair.first == level; });
  return known == stars.end() ? 0 : known->second;
}

void GameMaster::PlaySoundClick() {
  const GameMaster* master = staticScript.Get();
  if (!master) return;
  if (AudioSource* click = master->audioClick.Get()) click->Play();
}

// Despite its name this leaves `bestScore` alone; keeping a new best is the job of BestScore(x).
// The callback needs only the log, so it doesn't hold on to the game master.
void GameMaster::UpdateBestScore(int new_score) {
  GameMaster* master = staticScript.Get();
  if (!master) return;
  Log& log = master->log();
  ServicesOf(master->engine())
      .games()
      .ReportScore(static_cast<std::int64_t>(new_score), master->leaderboardID,
                   [&log](bool success) {
                     log.Line(success ? "Reported score successfully" : "Failed to report score");
                   });
}

void GameMaster::ShowLeaderBoard() {
  GameMaster* master = staticScript.Get();
  if (!master) return;
  ServicesOf(master->engine()).games().ShowLeaderboardUI(master->leaderboardID);
}

void GameMaster::LogEventAction(std::string_view funcName) {
  GameMaster* master = staticScript.Get();
  if (!master) return;
  ServicesOf(master->engine()).analytics().LogEvent(funcName);
}

void GameMaster::LogInToGameCenter() {
  Log& gameLog = log();
  ServicesOf(engine()).games().AuthenticateLocalUser(
      [&gameLog](bool success) { gameLog.Line(success ? "Login Sucess" : "Login failed"); });
}

// Activation happens on one of two paths: at once when the SDK is already initialized, or from
// InitCallback after Init has reported back.
void GameMaster::SetUpSocialSdk() {
  SocialSdk& social = ServicesOf(engine()).social();
  if (social.IsInitialized()) {
    log().Line("Already initialized, signal an app activation App Event. Now is active app");
    social.ActivateApp();
    return;
  }
  log().Line("Social SDK: initializing");
  // The callback may come after this object is gone, so it holds a handle and checks it instead of
  // capturing `this`.
  social.Init(
      [self = RefTo(*this)] {
        if (GameMaster* master = self.Get()) master->InitCallback();
      },
      [](bool /*gameShown*/) {});
}

void GameMaster::InitCallback() {
  SocialSdk& social = ServicesOf(engine()).social();
  // The callback carries no result, so success has to be asked of the SDK again.
  if (social.IsInitialized()) {
    log().Line("Social SDK: initialized; the app is active");
    social.ActivateApp();
  } else {
    log().Line("Social SDK: failed to initialize; check the SDK's resources");
  }
}

}  // namespace nestfall
