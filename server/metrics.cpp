/*
 * Counts requests and replay checks in memory and prints them as Prometheus text. Both Count
 * methods and Text hold the same mutex, so one reading shows a single moment and a total agrees
 * with its histogram. Histogram::Add takes no lock itself and relies on its caller holding it.
 */
#include "metrics.h"

#include <sstream>

namespace nestfall::server {

void Metrics::Histogram::Add(double seconds) {
  for (std::size_t i = 0; i < kBuckets.size(); ++i) {
    // Buckets are cumulative, as Prometheus expects: 0.03 s raises the seven from 0.05 to 10 and
    // leaves the five smaller ones alone. A time above 10 s raises none and shows only in count,
    // which Text prints as the +Inf bucket.
    if (seconds <= kBuckets[i]) ++atMost[i];
  }
  ++count;
  sum += seconds;
}

void Metrics::CountRequest(const std::string& route, int status, double seconds) {
  std::lock_guard lock(mutex_);
  ++requests_[{route, status}];
  latencies_[route].Add(seconds);
}

void Metrics::CountVerification(const std::string& outcome, double seconds) {
  std::lock_guard lock(mutex_);
  ++verifications_[outcome];
  verificationSeconds_.Add(seconds);
}

std::string Metrics::Text() const {
  std::lock_guard lock(mutex_);
  std::ostringstream out;
  auto histogram = [&out](const std::string& name, const std::string& labels,
                          const Histogram& values) {
    // The verification histogram has no labels of its own, and a comma before le would then stand
    // alone.
    const std::string comma = labels.empty() ? "" : ",";
    for (std::size_t i = 0; i < kBuckets.size(); ++i) {
      out << name << "_bucket{" << labels << comma << "le=\"" << kBuckets[i] << "\"} "
          << values.atMost[i] << '\n';
    }
    out << name << "_bucket{" << labels << comma << "le=\"+Inf\"} " << values.count << '\n';
    out << name << "_sum{" << labels << "} " << values.sum << '\n';
    out << name << "_count{" << labels << "} " << values.count << '\n';
  };
  out << "# HELP nestfall_requests_total Requests answered, by route and status.\n"
         "# TYPE nestfall_requests_total counter\n";
  for (const auto& [key, count] : requests_) {
    out << "nestfall_requests_total{route=\"" << key.first << "\",status=\"" << key.second << "\"} "
        << count << '\n';
  }
  out << "# HELP nestfall_request_seconds Time from a request's arrival to its answer.\n"
         "# TYPE nestfall_request_seconds histogram\n";
  for (const auto& [route, values] : latencies_) {
    // Label values go out as they are, so a route must hold no quote, backslash or line break.
    histogram("nestfall_request_seconds", "route=\"" + route + "\"", values);
  }
  out << "# HELP nestfall_verifications_total Replays played to check a score, by outcome.\n"
         "# TYPE nestfall_verifications_total counter\n";
  for (const auto& [outcome, count] : verifications_) {
    out << "nestfall_verifications_total{outcome=\"" << outcome << "\"} " << count << '\n';
  }
  out << "# HELP nestfall_verification_seconds Time to play a replay through.\n"
         "# TYPE nestfall_verification_seconds histogram\n";
  histogram("nestfall_verification_seconds", "", verificationSeconds_);
  return out.str();
}

}  // namespace nestfall::server
