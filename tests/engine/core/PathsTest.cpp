#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace {
bool failFlush = false;  // set by a test to make every flush fail as on a failing disk
}

// Stands in for the C library's fsync in this test program, so a flush can be made to fail.
extern "C" int fsync(int fd) {
  if (failFlush) {
    errno = EIO;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

namespace fs = std::filesystem;

size_t OpenDescriptors() {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("paths-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    failFlush = false;
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(PathsTest, AFailedFlushKeepsTheOldFileAndClosesWhatItOpened) {
  const fs::path file = dir / "record.data";
  ASSERT_TRUE(engine::WriteWholeFile(file, "old"));
  const size_t before = OpenDescriptors();
  failFlush = true;
  for (int i = 0; i < 3; ++i) {
    std::string error;
    EXPECT_FALSE(engine::WriteWholeFile(file, "new", &error));
    EXPECT_NE(error.find("cannot flush"), std::string::npos) << error;
  }
  EXPECT_EQ(OpenDescriptors(), before);
  EXPECT_EQ(engine::ReadWholeFile(file), "old");
  EXPECT_EQ(Names(dir), std::set<std::string>{"record.data"}) << "no temporary file is left";
}

TEST_F(PathsTest, StartUpRemovesOnlyTheTemporaryFilesOfTheGivenFile) {
  const std::set<std::string> stale = {".record.data.Ab12Cd", ".record.data.zzzzzz", ".record.data.000000"};
  const std::set<std::string> kept = {
      "record.data",                         // the file itself
      ".record.data.toolong1",               // not six characters
      ".record.data.ab-12c",                 // not letters and digits
      ".settings.cfg.abcdef",                // another file's
      "record.data.corrupt-20260314-120000", // a moved-aside save
  };
  for (const std::string& name : stale) ASSERT_TRUE(engine::WriteWholeFile(dir / name, "half"));
  for (const std::string& name : kept) ASSERT_TRUE(engine::WriteWholeFile(dir / name, "kept"));
  fs::create_directories(dir / ".record.data.folder");  // only files go
  engine::CaptureLog log;
  engine::RemoveStaleTemporaryFiles(dir / "record.data");
  std::set<std::string> expected = kept;
  expected.insert(".record.data.folder");
  EXPECT_EQ(Names(dir), expected);
  EXPECT_EQ(log.Count(engine::LogLevel::Info), static_cast<int>(stale.size()));
  engine::RemoveStaleTemporaryFiles(dir / "missing-folder" / "record.data");  // nothing to do, nothing thrown
}

}  // namespace
