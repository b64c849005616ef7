#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/database.h"

namespace nestfall {

/// What the online client still has to send, kept in the game's database (`online_outbox`) so
/// that a report made offline, or left when the game stopped, goes at a later start. Scores wait
/// whole; analytics events wait one row each, at most kMostEvents (the oldest go first).
class Outbox {
 public:
  static constexpr int kMostEvents = 1000;
  static constexpr int kMostScores = 100;

  struct Item {
    std::int64_t id = 0;
    std::string body;
  };

  /// The database is not owned and must outlive this.
  explicit Outbox(Database& database);

  std::int64_t AddScore(std::string_view body);
  void AddEvent(std::string_view name);
  [[nodiscard]] std::vector<Item> Scores();
  [[nodiscard]] int EventCount();
  /// The oldest `count` events.
  [[nodiscard]] std::vector<Item> Events(int count);
  void Remove(std::int64_t id);
  void Remove(const std::vector<Item>& items);

 private:
  std::int64_t Add(std::string_view kind, std::string_view body, int most);
  std::vector<Item> Read(std::string_view kind, int count);

  Database& database_;
  Database::Statement insert_;
  Database::Statement trim_;
  Database::Statement select_;
  Database::Statement remove_;
  Database::Statement count_;
};

}  // namespace nestfall
