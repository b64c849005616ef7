#pragma once

#include <array>
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace nestfall::server {

/// Requests allowed per key (a token digest, an address): a bucket of `burst` that refills at
/// `perSecond`. A rate of 0 allows everything. Safe from any thread.
class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

  /// Takes one request from the key's bucket; false when it is empty.
  bool Allow(std::string_view key, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double left = 0;
    Clock::time_point filled;
  };
  struct Shard {
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
    Clock::time_point swept;
  };
  static constexpr std::size_t kShards = 16;

  double perSecond_;
  double burst_;
  std::array<Shard, kShards> shards_;
};

}  // namespace nestfall::server
