#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace nestfall::testing {

/// The game's state dump as JSON, so tests compare whole values. Text that is not JSON fails
/// the test that reads it and comes back as null.
inline nlohmann::json ParseState(const std::string& text) {
  nlohmann::json state = nlohmann::json::parse(text, nullptr, false);
  if (state.is_discarded()) {
    ADD_FAILURE() << "not a state dump:\n" << text;
    return nullptr;
  }
  return state;
}

/// The state a run wrote with --dump-state.
inline nlohmann::json ReadState(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "no state dump at " << file;
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseState(text.str());
}

}  // namespace nestfall::testing
