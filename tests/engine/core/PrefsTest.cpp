/*
 * Checks where Prefs draws the line between a readable and an unreadable file. Each case writes a
 * text, opens a store on it and compares the folder, the error log and the loaded values with what
 * the case's flag predicts.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"

namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs at the same time out of each other's folders.
    dir = fs::temp_directory_path() / ("prefs-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Counts the direct entries of the folder, whatever their names, so a file that was moved aside
  // still counts.
  size_t FilesIn() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }
  fs::path dir;
};

// An integer that does not fit would load as another value, so the file counts as unreadable.
TEST_F(PrefsTest, AnIntegerThatDoesNotFitMakesTheFileUnreadable) {
  struct Case {
    const char* text;
    bool readable;
  };
  const Case cases[] = {
      {R"({"a": 2147483647, "b": -2147483648, "skipped": "text"})", true},
      {R"({"a": 2147483648})", false},
      {R"({"a": -2147483649})", false},
      {R"({"a": 18446744073709551615})", false},
      {"[1]", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.json";
    ASSERT_TRUE(engine::WriteWholeFile(file, c.text));
    engine::CaptureLog log;
    engine::Prefs prefs(file);
    // A readable file stays where it is. An unreadable one leaves its old name, with one error
    // logged, so the folder holds one file either way.
    EXPECT_EQ(fs::exists(file), c.readable);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), c.readable ? 0 : 1);
    EXPECT_EQ(FilesIn(), 1u) << "an unreadable file is moved aside, not removed";
    if (c.readable) {
      EXPECT_EQ(prefs.GetInt("a"), 2147483647);
      EXPECT_EQ(prefs.GetInt("b"), -2147483648);
      EXPECT_FALSE(prefs.HasKey("skipped"));
    } else {
      EXPECT_FALSE(prefs.HasKey("a"));
    }
  }
}

}  // namespace
