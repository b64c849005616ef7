#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace nestfall::server {

/// What `GET /metrics` shows, in Prometheus' text format: requests by route and status, their
/// latencies as a histogram per route, and replay verifications by outcome. Safe from any thread.
class Metrics {
 public:
  /// A request on `route` (the API table's path, not the request's) ended with `status`.
  void CountRequest(const std::string& route, int status, double seconds);
  /// A replay check ended: "accepted", "refused" or "failed" (the check itself could not run).
  void CountVerification(const std::string& outcome, double seconds);

  [[nodiscard]] std::string Text() const;

 private:
  static constexpr std::array<double, 12> kBuckets{0.001, 0.002, 0.005, 0.01, 0.025, 0.05,
                                                   0.1,   0.25,  0.5,   1,    2.5,   10};
  struct Histogram {
    std::array<std::uint64_t, kBuckets.size()> atMost{};
    std::uint64_t count = 0;
    double sum = 0;
    void Add(double seconds);
  };

  mutable std::mutex mutex_;
  std::map<std::pair<std::string, int>, std::uint64_t> requests_;
  std::map<std::string, Histogram> latencies_;
  std::map<std::string, std::uint64_t> verifications_;
  Histogram verificationSeconds_;
};

}  // namespace nestfall::server
