/*
 * Checks the files that hold a player's data, on a real folder made anew for each test.
 * WriteWholeFile must either replace the target completely or leave it as it was, with no
 * temporary file beside it. Prefs loads its file when constructed; one that it cannot read is
 * moved aside under another name and the store starts empty. The tests therefore look at the
 * folder's entries as well as at the values returned.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"

namespace {

namespace fs = std::filesystem;

class PlayerFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(testing::TempDir()) /
             (std::string("player_files_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  // Removing entries needs write permission on the folder, so the owner's rights are restored
  // first. The error_code overloads keep a failed clean-up from throwing.
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(folder, fs::perms::owner_all, ignored);
    fs::remove_all(folder, ignored);
  }
  static void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  // Every entry of the folder but the given file: temporaries or moved-aside copies.
  size_t OtherFiles(const fs::path& except) const {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path() != except) ++n;
    return n;
  }

  fs::path folder;
};

TEST_F(PlayerFilesTest, AWholeFileWriteReplacesTheOldFileAndLeavesNoTemporary) {
  const fs::path file = folder / "save.json";
  Write(file, "old contents that are longer than the new ones");
  std::string error;
  ASSERT_TRUE(engine::WriteWholeFile(file, "new", &error)) << error;
  EXPECT_EQ(engine::ReadWholeFile(file), "new");
  EXPECT_EQ(OtherFiles(file), 0u);

  // Empty contents and bytes that are not text are written as they are.
  const std::string binary("a\0b\xff", 4);
  // The string was built with an explicit length of 4, so its zero byte is content; a write that
  // stopped there would read back as just "a".
  ASSERT_TRUE(engine::WriteWholeFile(file, binary, &error)) << error;
  EXPECT_EQ(engine::ReadWholeFile(file), binary);
  ASSERT_TRUE(engine::WriteWholeFile(file, "", &error)) << error;
  EXPECT_EQ(engine::ReadWholeFile(file), "");
}

// Both targets must fail with a message: one has no parent folder to write in, the other is itself
// a folder and must remain one.
TEST_F(PlayerFilesTest, AFailedWholeFileWriteKeepsTheOldFileAndSaysWhy) {
  struct Case {
    const char* name;
    fs::path target;
  };
  const fs::path file = folder / "save.json";
  Write(file, "kept");
  fs::create_directories(folder / "a folder");
  const Case cases[] = {
      {"the folder does not exist", folder / "missing" / "save.json"},
      {"the target is a folder", folder / "a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(engine::WriteWholeFile(c.target, "new", &error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(engine::ReadWholeFile(file), "kept");
  EXPECT_TRUE(fs::is_directory(folder / "a folder"));
  EXPECT_EQ(OtherFiles(file), 1u);  // just the folder: no temporary was left behind
}

// One bad field spoils the whole file: in {"volume": 3, "best": 99999999999} the volume is valid,
// yet it is dropped too, and GetInt gives the fallback 7. The limits are those of a 32-bit int, so
// 2147483648 is already too large.
TEST_F(PlayerFilesTest, AnUnreadablePreferenceFileIsMovedAsideAndTheStoreStartsFresh) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"not JSON", "{\"volume\": 3,"},
      {"not an object", "[1, 2, 3]"},
      {"binary garbage", std::string("\x00\x01\xfe", 3)},
      {"a number too large for its field", "{\"volume\": 3, \"best\": 99999999999}"},
      {"one past the largest int", "{\"best\": 2147483648}"},
      {"one past the smallest int", "{\"best\": -2147483649}"},
      {"the largest unsigned 64-bit number", "{\"best\": 18446744073709551615}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case with an empty folder; a copy moved aside by the case before would otherwise
    // upset the count of other files.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "prefs.json";
    Write(file, c.bytes);
    engine::CaptureLog log;
    engine::Prefs prefs(file);
    EXPECT_FALSE(prefs.HasKey("volume"));
    EXPECT_FALSE(prefs.HasKey("best"));
    EXPECT_EQ(prefs.GetInt("volume", 7), 7);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the old file is at"));
    // The bad file is kept aside, byte for byte, and nothing was written over it.
    ASSERT_FALSE(fs::exists(file));
    ASSERT_EQ(OtherFiles(file), 1u);
    EXPECT_EQ(engine::ReadWholeFile(fs::directory_iterator(folder)->path()), c.bytes);

    // The fresh store writes a file of its own that reads back.
    prefs.SetInt("volume", 4);
    // A second store reads the file while the first still exists, so SetInt must have written it
    // without waiting for the destructor.
    EXPECT_EQ(engine::Prefs(file).GetInt("volume"), 4);
  }
}

TEST_F(PlayerFilesTest, AGoodPreferenceFileKeepsItsIntegersAndSkipsOtherValues) {
  const fs::path file = folder / "prefs.json";
  Write(file, R"({"volume": 3, "name": "x", "ratio": 0.5, "low": -2147483648, "high": 2147483647})");
  engine::CaptureLog log;
  engine::Prefs prefs(file);
  EXPECT_EQ(prefs.GetInt("volume"), 3);
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would give a wider type.
  EXPECT_EQ(prefs.GetInt("low"), -2147483647 - 1);
  EXPECT_EQ(prefs.GetInt("high"), 2147483647);
  EXPECT_FALSE(prefs.HasKey("name"));
  EXPECT_FALSE(prefs.HasKey("ratio"));
  // Text and fractions are skipped silently: they are neither errors nor a reason to move the file
  // aside.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_TRUE(fs::exists(file));
}

}  // namespace
