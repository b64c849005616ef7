#include "platform/services/services.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "build_settings.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/services/local_analytics.h"
#include "platform/services/local_games_services.h"
#include "platform/services/local_social_sdk.h"
#include "platform/storage/database.h"
#include "platform/storage/device_id.h"
#include "platform/storage/guarded_preferences.h"
#include "platform/storage/sqlite_preference_store.h"

namespace nestfall {
namespace {

/// The name the system knows the player by: the login name from the environment, else the
/// account's name.
std::string LocalPlayerName() {
  for (const char* variable : {"USER", "LOGNAME"}) {
    if (const char* user = std::getenv(variable); user && *user) {
      return OneLine(user, LeaderboardScreen::kLongestName);
    }
  }
  if (const passwd* account = getpwuid(getuid());
      account && account->pw_name && *account->pw_name) {
    return OneLine(account->pw_name, LeaderboardScreen::kLongestName);
  }
  return "Player";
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
  bool adopt = false;
  if (privateKey_.empty()) {
    DeviceIdentity device =
        DeviceIdKeptIn(engine_.log(), engine_.options().dataDir, engine_.options().machineIdFile);
    privateKey_ = device.id + build_settings::kPrefsKeySuffix;
    adopt = device.madeNow;
  }
  preferences_ = std::make_unique<GuardedPreferences>(*store_, engine_.random(), privateKey_);
  if (adopt) AdoptUnidentifiedProgress();
}

namespace {

/// A guarded store with the build's check keys over `store`, drawing from its own generator.
struct BuildChecks {
  BuildChecks(PreferenceStore& store, const std::string& privateKey)
      : preferences(store, random, privateKey) {
    preferences.SetCheckKeys(
        {std::begin(build_settings::kPrefsCheckKeys), std::end(build_settings::kPrefsCheckKeys)});
  }
  Random random;
  GuardedPreferences preferences;
};

}  // namespace

std::vector<PreferenceEntry> Services::ReadProgress() const {
  return BuildChecks(*store_, privateKey_).preferences.ReadAll();
}

void Services::WriteProgress(const std::vector<PreferenceEntry>& progress) {
  BuildChecks checks(*store_, privateKey_);
  for (const PreferenceEntry& entry : progress) {
    if (const auto* integer = std::get_if<std::int64_t>(&entry.value)) {
      checks.preferences.SetInt(entry.key, static_cast<int>(*integer));
    } else {
      checks.preferences.SetString(entry.key, std::get<std::string>(entry.value));
    }
  }
}

void Services::AdoptUnidentifiedProgress() {
  // Earlier builds gave every device without a machine id (every browser) the same fixed id: the
  // progress they stored under it is this device's, and now stored under its own.
  const std::string before = std::string(kUnidentifiedDevice) + build_settings::kPrefsKeySuffix;
  const std::vector<PreferenceEntry> progress = BuildChecks(*store_, before).preferences.ReadAll();
  if (progress.empty()) return;
  WriteProgress(progress);
  engine_.log().Line("Storage: progress stored under the shared fixed device id (" +
                     std::to_string(progress.size()) + " keys) is now this device's");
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
