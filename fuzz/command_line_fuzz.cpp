// The command line on any arguments (the input split at NUL bytes): it never crashes, what it
// accepts lies within the documented ranges, and an error is one printable line.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "app/command_line.h"
#include "fuzz_check.h"
#include "platform/core/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace nestfall;
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.emplace_back();
    } else {
      arguments.back() += static_cast<char>(data[i]);
    }
  }
  const auto parsed = ParseCommandLine(arguments);
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    FUZZ_CHECK(!error->empty());
    FUZZ_CHECK(Printable(*error) == *error);
    FUZZ_CHECK(error->size() < 400);
    return 0;
  }
  const CommandLine& options = std::get<CommandLine>(parsed);
  FUZZ_CHECK(options.scene >= 0 && options.scene <= 3);
  if (options.level) FUZZ_CHECK(*options.level >= 1 && *options.level <= 25);
  FUZZ_CHECK(options.width >= 90 && options.width <= 8192);
  FUZZ_CHECK(options.height >= 160 && options.height <= 8192);
  if (options.frames) FUZZ_CHECK(*options.frames >= 0);
  return 0;
}
