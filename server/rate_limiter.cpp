/*
 * Keeps a token bucket per key, spread by hash over shards with a lock each, so different keys
 * seldom wait for one another.
 */
#include "rate_limiter.h"

#include <algorithm>
#include <functional>

namespace nestfall::server {
namespace {

/// Buckets untouched this long are full again and are dropped.
constexpr std::chrono::seconds kForgetAfter{60};

}  // namespace

bool RateLimiter::Allow(std::string_view key, Clock::time_point now) {
  if (perSecond_ <= 0) return true;
  Shard& shard = shards_[std::hash<std::string_view>{}(key) % kShards];
  std::lock_guard lock(shard.mutex);
  if (now - shard.swept > kForgetAfter) {
    std::erase_if(shard.buckets,
                  [now](const auto& entry) { return now - entry.second.filled > kForgetAfter; });
    shard.swept = now;
  }
  auto [found, added] = shard.buckets.try_emplace(std::string(key), Bucket{burst_, now});
  Bucket& bucket = found->second;
  if (!added) {
    const double seconds = std::chrono::duration<double>(now - bucket.filled).count();
    // At 2 a second and a burst of 10, a bucket with 0.5 left holds 6.5 after 3 seconds; the cap
    // stops a long pause from saving up more than the burst.
    bucket.left = std::min(burst_, bucket.left + seconds * perSecond_);
    bucket.filled = now;
  }
  if (bucket.left < 1) return false;
  bucket.left -= 1;
  return true;
}

}  // namespace nestfall::server
