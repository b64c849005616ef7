#include "platform/core/log.h"

#include <algorithm>
#include <iostream>

#include "platform/core/file_text.h"
#include "platform/core/text.h"

namespace nestfall {

void Log::Line(std::string_view raw) {
  // Names and values from outside the game reach the log: each line stays one readable line.
  const std::string text = Printable(raw, kLongestLine);
  if (echo_) std::cerr << text << '\n';
  if (file_.is_open()) file_ << text << '\n' << std::flush;
  if (lines_.size() == kKeptLines) lines_.erase(lines_.begin(), lines_.begin() + kKeptLines / 2);
  lines_.emplace_back(text);
}

bool Log::OpenFile(const std::string& path) {
  // A FIFO that nothing reads would keep the game waiting for ever.
  if (const auto problem = WritableFileProblem(path)) {
    std::cerr << "nestfall: cannot open log file " << Printable(path, 200) << " (it " << *problem
              << ")\n";
    return false;
  }
  file_.open(path, std::ios::app);
  if (!file_.is_open()) {
    std::cerr << "nestfall: cannot open log file " << Printable(path, 200) << '\n';
    return false;
  }
  return true;
}

bool Log::Contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& line) {
    return line.find(fragment) != std::string::npos;
  });
}

}  // namespace nestfall
