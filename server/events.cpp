// POST /v1/events: a batch of analytics events.
#include "api.h"

namespace nestfall::server {
namespace {

constexpr std::size_t kLargestBatch = 100;
constexpr std::size_t kLongestEventName = 64;

// A name is 1 to 64 bytes of ASCII letters, digits or underscores. The ranges are spelled out, so
// the locale has no say, and a non-string value is turned away before its text is read.
bool EventName(const nlohmann::json& value) {
  if (!value.is_string()) return false;
  const auto& name = value.get_ref<const std::string&>();
  if (name.empty() || name.size() > kLongestEventName) return false;
  for (const char c : name) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!plain) return false;
  }
  return true;
}

}  // namespace

void AddEvents(httplib::Server& http, Api& api) {
  api.Route(http, "POST", "/v1/events",
            [&api](const httplib::Request& request, httplib::Response& response) {
              const auto player = api.Authorise(request, response);
              if (!player) return;
              const auto body = api.Body(request, response);
              if (!body) return;
              const auto events = body->find("events");
              // The test for a missing key comes first, because the later ones read through the
              // iterator. An empty list passes and is answered with "stored": 0.
              if (events == body->end() || !events->is_array() || events->size() > kLargestBatch) {
                Api::Error(
                    response, 400,
                    "events is a list of at most " + std::to_string(kLargestBatch) + " names");
                return;
              }
              // The names are checked in full before the store is called, so one bad name refuses
              // the whole batch with 400 and none of it is stored.
              std::vector<std::string> names;
              for (const auto& event : *events) {
                if (!EventName(event)) {
                  Api::Error(response, 400, "an event name is 1 to 64 letters, digits or \"_\"");
                  return;
                }
                names.push_back(event.get<std::string>());
              }
              api.storage().AddEvents(player->id, names, Api::Now());
              Api::Reply(response, 202, {{"stored", names.size()}});
            });
}

}  // namespace nestfall::server
