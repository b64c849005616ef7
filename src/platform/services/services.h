#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/services/leaderboard_screen.h"
#include "platform/services/main_thread_queue.h"
#include "platform/storage/preference_store.h"

namespace nestfall {

class Analytics;
class Database;
class Engine;
class GamesServices;
class GuardedPreferences;
class SocialSdk;

/// Stored progress and the online services of one engine: the database `nestfall.sqlite3` in
/// the engine's data folder, the preference store and guarded store over it, and the
/// games-services, analytics and social clients (by default the local ones on the same
/// database). An engine without a data folder (tests, benchmarks) keeps everything in memory.
///
/// Services' callbacks are run at the start of each frame, on the main thread.
class Services : public EngineSystem {
 public:
  static constexpr const char* kDatabaseFileName = "nestfall.sqlite3";

  explicit Services(Engine& engine);
  ~Services() override;

  /// The engine's services, installed (the engine owns them) on first use.
  static Services& Of(Engine& engine);

  [[nodiscard]] Database& database() { return *database_; }
  /// The plain store under the guarded one.
  [[nodiscard]] PreferenceStore& store() { return *store_; }
  [[nodiscard]] GuardedPreferences& preferences() { return *preferences_; }
  [[nodiscard]] GamesServices& games() { return *games_; }
  [[nodiscard]] Analytics& analytics() { return *analytics_; }
  [[nodiscard]] SocialSdk& social() { return *social_; }
  [[nodiscard]] MainThreadQueue& mainThread() { return mainThread_; }
  [[nodiscard]] LeaderboardScreen& leaderboardScreen() { return leaderboardScreen_; }

  /// Replace a part, for tests and other platforms. A new store gets a new guarded store with
  /// no check keys installed.
  void SetPreferenceStore(std::unique_ptr<PreferenceStore> store);
  void SetGamesServices(std::unique_ptr<GamesServices> games);
  void SetAnalytics(std::unique_ptr<Analytics> analytics);
  void SetSocialSdk(std::unique_ptr<SocialSdk> social);

  /// The guarded progress as the game would read it now, checked with the build's check keys;
  /// a replay carries it so that the run starts from the same progress on any machine.
  [[nodiscard]] std::vector<PreferenceEntry> ReadProgress() const;
  /// Stores `progress` under this device's checks, drawing nothing from the game's generator.
  void WriteProgress(const std::vector<PreferenceEntry>& progress);

  void OnInput(Engine& engine) override;
  void OnPhysics(Engine& engine, float scaledDeltaSeconds) override;

 private:
  void AdoptUnidentifiedProgress();

  Engine& engine_;
  std::unique_ptr<Database> database_;
  std::unique_ptr<PreferenceStore> store_;
  std::unique_ptr<GuardedPreferences> preferences_;
  std::string privateKey_;
  MainThreadQueue mainThread_;
  LeaderboardScreen leaderboardScreen_;
  std::unique_ptr<GamesServices> games_;
  std::unique_ptr<Analytics> analytics_;
  std::unique_ptr<SocialSdk> social_;
};

/// Opens the stored progress and starts the services' clients at start-up, so that a damaged
/// database is dealt with before the first scene.
inline void InstallServices(Engine& engine) { Services::Of(engine); }

}  // namespace nestfall
