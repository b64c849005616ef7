#include "platform/services/services.h"

#include <algorithm>
#include <array>
#include <optional>
#include <random>

#include "build_settings.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/services/local_analytics.h"
#include "platform/services/local_games_services.h"
#include "platform/services/local_social_sdk.h"
#include "platform/services/online_client.h"
#include "platform/services/player_name.h"
#include "platform/storage/database.h"
#include "platform/storage/device_id.h"
#include "platform/storage/guarded_preferences.h"
#include "platform/storage/sqlite_preference_store.h"
#include "platform/storage/stored_data_changes.h"

namespace nestfall {
namespace {

constexpr const char* kPlayerNameKey = "player_name";

std::unique_ptr<Database> OpenDatabase(Engine& engine) {
  const auto& folder = engine.options().dataDir;
  if (folder.empty()) return Database::OpenInMemory(engine.log());
  return Database::Open(folder / Services::kDatabaseFileName, engine.log());
}

/// The games services of this device and of a server, side by side: the server's answers are
/// what the game is told, and this device's board keeps every score too.
class OnlineGamesServices : public GamesServices {
 public:
  OnlineGamesServices(OnlineClient& client, LocalGamesServices& local)
      : client_(client), local_(local) {}
  void Activate() override { local_.Activate(); }
  void AuthenticateLocalUser(ResultCallback done) override { client_.SignIn(std::move(done)); }
  void ReportScore(std::int64_t score, std::string_view leaderboardId,
                   ResultCallback done) override {
    client_.Report(score, leaderboardId, std::move(done));
  }
  void ShowLeaderboardUI(std::string_view leaderboardId) override {
    client_.ShowLeaderboard(leaderboardId);
  }

 private:
  OnlineClient& client_;
  LocalGamesServices& local_;
};

/// Events go to the server in batches and into this device's table as before.
class OnlineAnalytics : public Analytics {
 public:
  OnlineAnalytics(OnlineClient& client, Analytics& local) : client_(client), local_(local) {}
  void LogEvent(std::string_view name) override {
    local_.LogEvent(name);
    client_.LogEvent(name);
  }

 private:
  OnlineClient& client_;
  Analytics& local_;
};

/// The player's name as stored; a plain default, stored, until they choose one. Never the
/// system's login name. Drawn from the system, not the game's generator.
std::string StoredPlayerName(PreferenceStore& store) {
  if (const auto name = PlayerName(store.GetString(kPlayerNameKey))) return *name;
  std::random_device device;
  const std::string name = "Player " + std::to_string(1000 + device() % 9000);
  store.SetString(kPlayerNameKey, name);
  return name;
}

}  // namespace

Services::Services(Engine& engine)
    : engine_(engine),
      database_(OpenDatabase(engine)),
      leaderboardScreen_(engine),
      namePrompt_(engine) {
  SetPreferenceStore(std::make_unique<SqlitePreferenceStore>(*database_));
  met_ = ComparedValues(*store_, privateKey_);
  local_ = std::make_unique<LocalGamesServices>(*database_, mainThread_, leaderboardScreen_,
                                                StoredPlayerName(*store_));
  analytics_ = std::make_unique<LocalAnalytics>(*database_);
  social_ = std::make_unique<LocalSocialSdk>(mainThread_);
}

Services::~Services() {
  // A change the store refused (another game held it past the wait, a full disk) is tried once
  // more before the game ends, rather than dropped with this run's memory.
  if (preferences_ && !preferences_->WriteUnsaved()) {
    engine_.log().Line("Storage: the last changes to the progress could not be stored");
  }
}

Services& Services::Install(Engine& engine) {
  if (Services* installed = engine.system<Services>()) return *installed;
  return engine.AddSystem(std::make_unique<Services>(engine));
}

Services* Services::Of(Engine& engine) { return engine.system<Services>(); }

GamesServices& Services::games() {
  if (games_) return *games_;
  return *local_;
}

void Services::GoOnline(const std::string& serverUrl, int scoredScene,
                        std::unique_ptr<HttpTransport> transport,
                        std::unique_ptr<RoundRecorder> recorder) {
  online_.reset();
  localAnalytics_ = std::make_unique<LocalAnalytics>(*database_);
  online_ = std::make_unique<OnlineClient>(engine_, *this, *local_,
                                           OnlineClient::Settings{serverUrl, scoredScene},
                                           std::move(transport), std::move(recorder));
  games_ = std::make_unique<OnlineGamesServices>(*online_, *local_);
  analytics_ = std::make_unique<OnlineAnalytics>(*online_, *localAnalytics_);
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
  // Declared before `preferences`, which is constructed with it and must be destroyed first.
  Random random;
  GuardedPreferences preferences;
};

}  // namespace

std::vector<PreferenceEntry> Services::ReadProgress() const {
  return BuildChecks(*store_, privateKey_).preferences.ReadAll();
}

// Integers are narrowed to int before they are stored. An entry with any other type must hold a
// string, or std::get throws.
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

namespace {

const PreferenceValue* ValueIn(const std::vector<PreferenceEntry>& entries, std::string_view key) {
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [key](const PreferenceEntry& entry) { return entry.key == key; });
  return found == entries.end() ? nullptr : &found->value;
}

bool SameValue(const PreferenceValue* a, const PreferenceValue* b) {
  return a == b || (a && b && *a == *b);
}

/// The tables whose rows are only ever added (this device's board, the analytics events), each
/// with the statement that adds to this store the rows of the attached copy it lacks, a row told
/// by all but its number.
constexpr std::array<std::string_view, 2> kRowsOnlyAdded = {
    "INSERT INTO main.leaderboard (leaderboard_id, player, score, reported_at) "
    "SELECT leaderboard_id, player, score, reported_at FROM copy.leaderboard EXCEPT "
    "SELECT leaderboard_id, player, score, reported_at FROM main.leaderboard",
    "INSERT INTO main.analytics_events (name, logged_at) SELECT name, logged_at FROM "
    "copy.analytics_events EXCEPT SELECT name, logged_at FROM main.analytics_events",
};

/// Adds the rows of the copy of a store at `copy` that `database` lacks, in one transaction.
void AddMissingRows(Database& database, const std::filesystem::path& copy) {
  {
    Database::Statement attach = database.Prepare("ATTACH ?1 AS copy");
    attach.Bind(1, copy.string());
    if (attach.Step() == Database::Statement::Result::kError) return;
  }
  {
    Database::Transaction transaction(database);
    bool added = transaction.began();
    for (const std::string_view sql : kRowsOnlyAdded) added = added && database.Execute(sql);
    if (added) transaction.Commit();
  }
  database.Execute("DETACH copy");
}

}  // namespace

bool Services::TakeUpCopy(const std::filesystem::path& folder) {
  const std::optional<std::string> device = KeptDeviceId(folder, engine_.options().machineIdFile);
  if (!device) return false;
  std::vector<PreferenceEntry> theirs;
  {
    auto copy = Database::OpenCopy(folder / kDatabaseFileName, engine_.log());
    SqlitePreferenceStore copyStore(*copy);
    theirs = ComparedValues(copyStore, *device + build_settings::kPrefsKeySuffix);
  }
  if (theirs.empty()) return false;

  // Storing what the copy adds is no change of this game's own to be saved on its account.
  const bool changedBefore = TakeStoredDataChanged();
  BuildChecks ours(*store_, privateKey_);
  const std::vector<PreferenceEntry> mine = ComparedValues(*store_, privateKey_);
  std::vector<PreferenceEntry> plain;
  int taken = 0;
  ours.preferences.WriteTogether([&] {
    for (const PreferenceEntry& entry : theirs) {
      const PreferenceValue* held = ValueIn(mine, entry.key);
      const auto growing =
          std::find_if(growing_.begin(), growing_.end(),
                       [&](const GrowingValue& value) { return value.key == entry.key; });
      const auto* integer = std::get_if<std::int64_t>(&entry.value);
      const auto* text = std::get_if<std::string>(&entry.value);
      if (growing != growing_.end()) {
        // The merge itself runs as the value is stored, on what this store holds then.
        if (integer && growing->intMerge) {
          const auto* ourInteger = held ? std::get_if<std::int64_t>(held) : nullptr;
          const int value = static_cast<int>(*integer);
          if (ourInteger &&
              growing->intMerge(static_cast<int>(*ourInteger), value) == *ourInteger) {
            continue;
          }
          ours.preferences.SetInt(entry.key, value, growing->intMerge);
        } else if (text && growing->textMerge) {
          const auto* ourText = held ? std::get_if<std::string>(held) : nullptr;
          if (ourText && growing->textMerge(*ourText, *text) == *ourText) continue;
          ours.preferences.SetString(entry.key, *text, growing->textMerge);
        } else {
          continue;
        }
      } else {
        const PreferenceValue* met = ValueIn(met_, entry.key);
        if (SameValue(&entry.value, met) || !SameValue(held, met)) continue;
        if (std::find(plainSettings_.begin(), plainSettings_.end(), entry.key) !=
            plainSettings_.end()) {
          plain.push_back(entry);
        } else if (integer) {
          ours.preferences.SetInt(entry.key, static_cast<int>(*integer));
        } else {
          ours.preferences.SetString(entry.key, *text);
        }
      }
      ++taken;
    }
  });
  if (!plain.empty()) store_->Write(plain);
  AddMissingRows(*database_, folder / kDatabaseFileName);
  met_ = std::move(theirs);
  static_cast<void>(TakeStoredDataChanged());
  if (changedBefore) NoteStoredDataChanged();
  if (taken > 0) {
    engine_.log().Line("Storage: took up " + std::to_string(taken) +
                       " values another tab of the game stored");
  }
  return true;
}

std::vector<PreferenceEntry> Services::ComparedValues(PreferenceStore& store,
                                                      const std::string& privateKey) const {
  std::vector<PreferenceEntry> values = BuildChecks(store, privateKey).preferences.ReadAll();
  for (const std::string& key : plainSettings_) {
    if (auto value = store.Get(key)) values.push_back({key, std::move(*value)});
  }
  return values;
}

void Services::AddPlainSettings(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    if (std::find(plainSettings_.begin(), plainSettings_.end(), key) != plainSettings_.end()) {
      continue;
    }
    plainSettings_.push_back(key);
    // As the stored folder holds it, as far as this store knows.
    if (auto value = store_->Get(key)) met_.push_back({key, std::move(*value)});
  }
}

void Services::NoteCopyWriting() { writing_ = ComparedValues(*store_, privateKey_); }

void Services::SetGamesServices(std::unique_ptr<GamesServices> games) { games_ = std::move(games); }

void Services::SetAnalytics(std::unique_ptr<Analytics> analytics) {
  analytics_ = std::move(analytics);
}

void Services::SetSocialSdk(std::unique_ptr<SocialSdk> social) { social_ = std::move(social); }

void Services::OnInput(Engine& /*engine*/) {
  mainThread_.RunPending();
  if (online_) online_->OnFrame();
}

void Services::OnInputHandled(Engine& /*engine*/) {
  // Every system has seen the input: the UI has given presses to the screen's own button, and
  // the scripts must not see them. The name prompt stands over the leaderboard.
  namePrompt_.TakeInput();
  leaderboardScreen_.TakeInput();
}

void Services::OnSceneLoaded(Engine& /*engine*/) {
  if (online_) online_->OnSceneLoaded();
}

}  // namespace nestfall
