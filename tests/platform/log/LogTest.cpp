/*
 * Exercises a shared logger whose lines can go to three places: an in-memory capture, standard
 * error and a file. The fixture resets that logger around each test, since its switches, file and
 * captured lines outlive a single call. The tests log through the level helpers, or through log()
 * with a destination mask, and read the result back from the capture, the file or redirected
 * standard error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace {

class LogTest : public ::testing::Test {
protected:
  void SetUp() override {
    mvz::resetLogger();
    // Must follow the reset, which turns standard error output back on.
    mvz::logger().setStderrEnabled(false);
  }
  void TearDown() override { mvz::resetLogger(); }
};

// Returns an empty string for a file that cannot be opened, so a missing log fails the comparisons
// below, which expect text.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(LogTest, CapturesTheGameStringsVerbatimAtEachLevel) {
  mvz::logInfo("Call This at Decision 1");
  mvz::logWarning(" **********Group_3_SubChallengess");
  mvz::logError("bowler is  null");
  mvz::logInfo("isOneRun" + std::string("False"));
  const auto lines = mvz::logger().captured();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].text, "Call This at Decision 1");
  EXPECT_EQ(lines[0].level, mvz::LogLevel::Info);
  EXPECT_EQ(lines[1].text, " **********Group_3_SubChallengess");
  EXPECT_EQ(lines[1].level, mvz::LogLevel::Warning);
  EXPECT_EQ(lines[2].level, mvz::LogLevel::Error);
  EXPECT_TRUE(mvz::logger().hasCaptured("isOneRunFalse"));
  // Only the final " 1" is left off: hasCaptured compares whole lines, not prefixes.
  EXPECT_FALSE(mvz::logger().hasCaptured("Call This at Decision"));
}

TEST_F(LogTest, DebugLinesAreDroppedUntilSwitchedOn) {
  mvz::logDebug("inupdate_true");
  EXPECT_FALSE(mvz::logger().hasCaptured("inupdate_true"));
  mvz::logger().setDebugEnabled(true);
  mvz::logDebug("inupdate_true");
  mvz::logDebug("inupdate_true");
  // Three calls but two hits: the line logged while debug was off was dropped for good, not held
  // back.
  EXPECT_EQ(mvz::logger().countCaptured("inupdate_true"), 2u);
  mvz::resetLogger();
  EXPECT_FALSE(mvz::logger().debugEnabled());
  EXPECT_TRUE(mvz::logger().captured().empty());
}

TEST_F(LogTest, CaptureKeepsOnlyTheNewestLines) {
  // Logs 0 to limit + 4, five more than fit, so 0 to 4 fall out and "5" becomes the oldest line.
  for (std::size_t i = 0; i < mvz::Logger::kCaptureLimit + 5; ++i) mvz::logInfo(std::to_string(i));
  const auto texts = mvz::logger().capturedTexts();
  ASSERT_EQ(texts.size(), mvz::Logger::kCaptureLimit);
  EXPECT_EQ(texts.front(), "5");
  EXPECT_EQ(texts.back(), std::to_string(mvz::Logger::kCaptureLimit + 4));
}

TEST_F(LogTest, FileSinkWritesLinesAndKeepsThePreviousRun) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("mvz_log_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  std::filesystem::remove_all(dir);
  // The directory does not exist yet, so setFilePath has to create the parents too.
  const auto file = dir / "sub" / "mvz.log";
  ASSERT_TRUE(mvz::logger().setFilePath(file));
  mvz::logWarning("Touch swipe Length .....");
  mvz::logger().log(mvz::LogLevel::Error, "only in capture", mvz::Logger::ToCapture);
  // Read while the log is still open, so a line must reach the file at once, without waiting for
  // closeFile.
  EXPECT_EQ(readFile(file), "[warning] Touch swipe Length .....\n");

  ASSERT_TRUE(mvz::logger().setFilePath(file));  // a second run
  mvz::logInfo("second run");
  mvz::logger().closeFile();
  mvz::logInfo("after close");
  EXPECT_EQ(readFile(file), "[info] second run\n");
  EXPECT_EQ(readFile(dir / "sub" / "mvz.log.1"), "[warning] Touch swipe Length .....\n");
  EXPECT_TRUE(mvz::logger().hasCaptured("only in capture"));
  std::filesystem::remove_all(dir);
}

TEST_F(LogTest, StderrSinkWritesOneLinePerCallAndCanBeMuted) {
  mvz::logger().setStderrEnabled(true);
  ::testing::internal::CaptureStderr();
  mvz::logError("Exception Occur");
  mvz::logger().log(mvz::LogLevel::Info, "not for stderr", mvz::Logger::ToCapture);
  // Mutes this one sink: the next line is still captured.
  mvz::logger().setStderrEnabled(false);
  mvz::logInfo("muted");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[error] Exception Occur\n");
  EXPECT_TRUE(mvz::logger().hasCaptured("muted"));
}

// The terminal of a normal run shows warnings and errors; the file keeps everything.
TEST_F(LogTest, StderrTakesTheLinesFromItsMinimumLevelUp) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("mvz_log_min_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".log");
  ASSERT_TRUE(mvz::logger().setFilePath(file));
  mvz::logger().setStderrEnabled(true);
  // Filters standard error alone; the info line still reaches the file and the capture.
  mvz::logger().setStderrMinimum(mvz::LogLevel::Warning);
  ::testing::internal::CaptureStderr();
  mvz::logInfo("wallet 5000 coins");
  mvz::logWarning("no sound");
  mvz::logError("cannot write");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[warning] no sound\n[error] cannot write\n");
  mvz::logger().closeFile();
  EXPECT_EQ(readFile(file), "[info] wallet 5000 coins\n[warning] no sound\n[error] cannot write\n");
  EXPECT_TRUE(mvz::logger().hasCaptured("wallet 5000 coins"));
  // Also restores the minimum level, or the info line below would be filtered out.
  mvz::resetLogger();
  ::testing::internal::CaptureStderr();
  mvz::logInfo("after the reset");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[info] after the reset\n");
  std::filesystem::remove(file);
  std::filesystem::remove(file.string() + ".1");
}

TEST_F(LogTest, UnwritableFileIsReportedAndLoggingGoesOn) {
  // On Linux /proc takes no new directories, even from root, so opening the file fails.
  EXPECT_FALSE(mvz::logger().setFilePath("/proc/mvz-no-such-dir/mvz.log"));
  mvz::logInfo("still here");
  EXPECT_TRUE(mvz::logger().hasCaptured("still here"));
  EXPECT_TRUE(mvz::logger().filePath().empty());
}

}  // namespace
