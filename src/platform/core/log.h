#pragma once

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace nestfall {

/// The platform log: plain lines to standard error, to a file when one is opened, and kept in
/// memory so tests can read what was logged. Control bytes and bytes that are not UTF-8 are
/// escaped and a line is cut after kLongestLine bytes, so every line is one printable line.
class Log {
 public:
  static constexpr std::size_t kLongestLine = 2000;

  void Line(std::string_view text);
  /// Also appends every line to `path`; false (with a line on stderr) when it cannot be opened.
  bool OpenFile(const std::string& path);
  void SetEchoToStderr(bool echo) { echo_ = echo; }

  [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
  [[nodiscard]] bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  static constexpr std::size_t kKeptLines = 10000;
  bool echo_ = true;
  std::ofstream file_;
  std::vector<std::string> lines_;
};

}  // namespace nestfall
