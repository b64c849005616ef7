#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/services/leaderboard_screen.h"
#include "platform/services/main_thread_queue.h"
#include "platform/services/name_prompt.h"
#include "platform/storage/guarded_preferences.h"
#include "platform/storage/preference_store.h"

namespace nestfall {

class Analytics;
class Database;
class Engine;
class GamesServices;
class HttpTransport;
class LocalGamesServices;
class OnlineClient;
class RoundRecorder;
class SocialSdk;

/// Stored progress and the online services of one engine: the database `nestfall.sqlite3` in
/// the engine's data folder, the preference store and guarded store over it, and the
/// games-services, analytics and social clients (by default the local ones on the same
/// database). An engine without a data folder (tests, benchmarks) keeps everything in memory.
/// With an online server, the games services and analytics reach it through an OnlineClient,
/// and this device's board is kept beside.
///
/// Services' callbacks are run at the start of each frame, on the main thread.
class Services : public EngineSystem {
 public:
  static constexpr const char* kDatabaseFileName = "nestfall.sqlite3";

  /// Opens the database in the engine's data folder (or in memory without one).
  explicit Services(Engine& engine);
  ~Services() override;

  /// Opens the stored progress and starts the local clients; the engine owns them. Done once,
  /// where the engine is set up, so that a damaged database is dealt with before the first scene.
  static Services& Install(Engine& engine);
  /// The engine's services; nullptr before Install.
  [[nodiscard]] static Services* Of(Engine& engine);

  [[nodiscard]] Database& database() { return *database_; }
  /// The plain store under the guarded one.
  [[nodiscard]] PreferenceStore& store() { return *store_; }
  [[nodiscard]] GuardedPreferences& preferences() { return *preferences_; }
  [[nodiscard]] GamesServices& games();
  [[nodiscard]] Analytics& analytics() { return *analytics_; }
  [[nodiscard]] SocialSdk& social() { return *social_; }
  [[nodiscard]] MainThreadQueue& mainThread() { return mainThread_; }
  [[nodiscard]] LeaderboardScreen& leaderboardScreen() { return leaderboardScreen_; }
  [[nodiscard]] NamePrompt& namePrompt() { return namePrompt_; }

  /// Replace a part, for tests and other platforms. A new store gets a new guarded store with
  /// no check keys installed.
  void SetPreferenceStore(std::unique_ptr<PreferenceStore> store);
  void SetGamesServices(std::unique_ptr<GamesServices> games);
  void SetAnalytics(std::unique_ptr<Analytics> analytics);
  void SetSocialSdk(std::unique_ptr<SocialSdk> social);

  /// Turns the games services and analytics over to the server at `serverUrl`: rounds of
  /// `scoredScene` are recorded with `recorder` and proven by their replays.
  void GoOnline(const std::string& serverUrl, int scoredScene,
                std::unique_ptr<HttpTransport> transport, std::unique_ptr<RoundRecorder> recorder);
  /// The online client; nullptr when the game plays offline.
  [[nodiscard]] OnlineClient* online() { return online_.get(); }
  /// This device's board, kept whether or not the game is online.
  [[nodiscard]] LocalGamesServices& localGames() { return *local_; }

  /// The guarded progress as the game would read it now, checked with the build's check keys;
  /// a replay carries it so that the run starts from the same progress on any machine.
  [[nodiscard]] std::vector<PreferenceEntry> ReadProgress() const;
  /// Stores `progress` under this device's checks, drawing nothing from the game's generator.
  void WriteProgress(const std::vector<PreferenceEntry>& progress);

  /// A value of the guarded progress that only grows, with the merge by which two copies of it
  /// meet (one of the two is set).
  struct GrowingValue {
    std::string key;
    GuardedPreferences::IntMerge intMerge = nullptr;
    GuardedPreferences::TextMerge textMerge = nullptr;
  };
  /// The game's growing values, for TakeUpCopy.
  void SetGrowingValues(std::vector<GrowingValue> growing) { growing_ = std::move(growing); }
  /// Plain rows of the store that TakeUpCopy treats as settings, as they stand now.
  void AddPlainSettings(const std::vector<std::string>& keys);

  /// A browser tab holds the data folder in memory and writes it whole to the browser's storage,
  /// where other tabs of the game write theirs: before it writes, and when another tab says it
  /// wrote, the folder stored there is taken up into this store, so that no tab writes over
  /// another's progress. TakeUpCopy reads the folder copied to `folder` (checked with the device
  /// id kept there) and stores here, in one transaction and drawing nothing from the game's
  /// generator: each growing value as its merge makes it of both; any other checked value (a
  /// setting, and the plain settings named by AddPlainSettings) as the copy holds it when the
  /// copy changed it since this store last met the stored folder and this one did not, so that
  /// the last tab to change a setting wins. The rest of the plain rows stay as this store holds
  /// them; the rows of this device's board and the analytics events that the copy holds and this
  /// store lacks are added (the online client's outbox stays this store's: a row sent is gone
  /// from it). The game's
  /// screens take it up at the next scene load. False when the
  /// copy holds nothing that reads.
  bool TakeUpCopy(const std::filesystem::path& folder);
  /// This store is being written whole as the stored folder (NoteCopyWriting, at the moment its
  /// files are read) and that write went through (NoteCopyWritten).
  void NoteCopyWriting();
  void NoteCopyWritten() { met_ = std::move(writing_); }

  void OnInput(Engine& engine) override;
  void OnInputHandled(Engine& engine) override;
  void OnSceneLoaded(Engine& engine) override;

 private:
  void AdoptUnidentifiedProgress();

  Engine& engine_;
  std::unique_ptr<Database> database_;
  std::unique_ptr<PreferenceStore> store_;
  std::unique_ptr<GuardedPreferences> preferences_;
  std::string privateKey_;
  std::vector<GrowingValue> growing_;
  std::vector<std::string> plainSettings_;
  /// The checked values and plain settings of `store` (this one or a copy's), checked with
  /// `privateKey`.
  [[nodiscard]] std::vector<PreferenceEntry> ComparedValues(PreferenceStore& store,
                                                            const std::string& privateKey) const;
  /// The checked values and plain settings of the stored folder as this store last met it, and of
  /// this store as it is being written.
  std::vector<PreferenceEntry> met_;
  std::vector<PreferenceEntry> writing_;
  MainThreadQueue mainThread_;
  LeaderboardScreen leaderboardScreen_;
  NamePrompt namePrompt_;
  std::unique_ptr<LocalGamesServices> local_;
  /// Replaces the local board as the games services when set.
  std::unique_ptr<GamesServices> games_;
  std::unique_ptr<Analytics> analytics_;
  std::unique_ptr<SocialSdk> social_;
  std::unique_ptr<Analytics> localAnalytics_;
  // Last, so that it is gone (and has sent what it could) before the database closes.
  std::unique_ptr<OnlineClient> online_;
};

/// Opens the stored progress and starts the services' clients at start-up.
inline void InstallServices(Engine& engine) { Services::Install(engine); }

}  // namespace nestfall
