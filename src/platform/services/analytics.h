#pragma once

#include <string_view>

namespace nestfall {

/// The analytics service client. Events are bare names; nothing is returned.
class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void LogEvent(std::string_view name) = 0;
};

}  // namespace nestfall
