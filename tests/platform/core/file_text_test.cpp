/*
 * Checks which paths ReadBoundedFile reads and how it words a refusal. Each case builds its own
 * input in a new temporary folder, reads it with a limit of 10 bytes and compares either the bytes
 * or the problem.
 */
#include "platform/core/file_text.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/storage/temp_directory.h"

namespace nestfall {
namespace {

namespace fs = std::filesystem;

TEST(ReadBoundedFileTest, OnlyARegularFileWithinTheLimitIsRead) {
  struct Case {
    const char* what;
    // Creates the input at the given path, or leaves it missing.
    std::function<void(const fs::path&)> make;
    const char* bytes;    // nullptr: refused
    const char* problem;  // what the refusal says
  };
  const auto write = [](const char* text) {
    // Binary mode keeps the bytes as written, so the sizes around the limit are exact.
    return [text](const fs::path& path) { std::ofstream(path, std::ios::binary) << text; };
  };
  const Case cases[] = {
      {"a small file", write("30 key\n"), "30 key\n", ""},
      {"an empty file", write(""), "", ""},
      {"exactly the limit", write("0123456789"), "0123456789", ""},
      {"one byte over the limit", write("0123456789a"), nullptr, "is larger than 10 bytes"},
      {"nothing there", [](const fs::path&) {}, nullptr, "cannot be read"},
      {"a folder", [](const fs::path& path) { fs::create_directory(path); }, nullptr,
       "is not a regular file"},
      {"a FIFO with no writer", [](const fs::path& path) { mkfifo(path.c_str(), 0600); }, nullptr,
       "is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDirectory folder;
    const fs::path path = folder.path() / "input";
    c.make(path);
    // Ten bytes pass and eleven are refused. The FIFO must be refused without a blocking open,
    // which would wait for a writer that does not come.
    const BoundedFile read = ReadBoundedFile(path, 10);
    if (c.bytes) {
      ASSERT_TRUE(read.bytes.has_value()) << read.problem;
      EXPECT_EQ(*read.bytes, c.bytes);
    } else {
      EXPECT_FALSE(read.bytes.has_value());
      EXPECT_EQ(read.problem, c.problem);
    }
  }
}

}  // namespace
}  // namespace nestfall
