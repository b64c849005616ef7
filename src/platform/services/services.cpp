#include "platform/services/services.h"

#include <cstdlib>

#include "build_settings.h"
#include "platform/core/engine.h"
#include "platform/services/local_analytics.h"
#include "platform/services/local_games_services.h"
#include "platform/services/local_social_sdk.h"
#include "platform/storage/database.h"
#include "platform/storage/device_id.h"
#include "platform/storage/guarded_preferences.h"
#include "platform/storage/sqlite_preference_store.h"

namespace nestfall {
namespace {

std::string LocalPlayerName() {
  const char* user = std::getenv("USER");
  return user && *user ? user : "Player";
}

std::unique_ptr<Database> OpenDatabase(Engine& engine) {
  const auto& folder = engine.options().dataDir;
  if (folder.empty()) return Database::OpenInMemory(engine.log());
  return Database::Open(folder / Services::kDatabaseFileName, engine.log());
}

}  // namespace

Services::Services(Engine& engine)
    : engine_(engine), database_(OpenDatabase(engine)), leaderboardScreen_(engine) {
  SetPreferenceStore(std::make_unique<SqlitePreferenceStore>(*database_));
  games_ = std::make_unique<LocalGamesServices>(*database_, mainThread_, leaderboardScreen_,
                                                LocalPlayerName());
  analytics_ = std::make_unique<LocalAnalytics>(*database_);
  social_ = std::make_unique<LocalSocialSdk>(mainThread_);
}

Services::~Services() = default;

Services& Services::Of(Engine& engine) {
  if (Services* installed = engine.system<Services>()) return *installed;
  return engine.AddSystem(std::make_unique<Services>(engine));
}

void Services::SetPreferenceStore(std::unique_ptr<PreferenceStore> store) {
  preferences_.reset();
  store_ = std::move(store);
  preferences_ = std::make_unique<GuardedPreferences>(
      *store_, engine_.random(), DeviceId(engine_.log()) + build_settings::kPrefsKeySuffix);
}

void Services::SetGamesServices(std::unique_ptr<GamesServices> games) { games_ = std::move(games); }

void Services::SetAnalytics(std::unique_ptr<Analytics> analytics) {
  analytics_ = std::move(analytics);
}

void Services::SetSocialSdk(std::unique_ptr<SocialSdk> social) { social_ = std::move(social); }

void Services::OnInput(Engine& /*engine*/) { mainThread_.RunPending(); }

void Services::OnPhysics(Engine& /*engine*/, float /*scaledDeltaSeconds*/) {
  // The last hook before the scripts run, after every system has seen the input: the UI has
  // given presses to the screen's own button, and the scripts must not see them.
  leaderboardScreen_.TakeInput();
}

}  // namespace nestfall
