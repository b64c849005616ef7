/*
 * Appends each event's name as one row through a statement prepared once, reports a failed write
 * and resets the statement for the next event.
 */
#include "platform/services/local_analytics.h"

namespace nestfall {

LocalAnalytics::LocalAnalytics(Database& database)
    : database_(database),
      insert_(database.Prepare("INSERT INTO analytics_events (name) VALUES (?1)")) {}

void LocalAnalytics::LogEvent(std::string_view name) {
  insert_.Bind(1, name);
  if (insert_.Step() != Database::Statement::Result::kDone) database_.ReportFailure("write");
  insert_.Reset();
}

}  // namespace nestfall
