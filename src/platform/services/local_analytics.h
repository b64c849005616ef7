#pragma once

#include "platform/services/analytics.h"
#include "platform/storage/database.h"

namespace nestfall {

/// Analytics kept on this device: each event is appended to `analytics_events` with its time.
class LocalAnalytics : public Analytics {
 public:
  /// The database is not owned and must outlive this.
  explicit LocalAnalytics(Database& database);
  void LogEvent(std::string_view name) override;

 private:
  Database& database_;
  Database::Statement insert_;
};

}  // namespace nestfall
