#pragma once
// The engine log: text lines with a level, sent to up to three sinks.
//  - stderr ("[level] text"), on by default, for the lines from a chosen
//    level up (every level by default; the game's terminal shows warnings);
//  - a file, normally "mvz.log" in the player's data folder; the app sets the
//    path. The previous run's file is kept as "<path>.1";
//  - a capture list for tests, on by default and bounded to the newest
//    kCaptureLimit lines.
// Debug lines are off by default (per-frame lines live there). Texts are
// written verbatim: the game's exact strings are what tests look for.
// Never pass a secret (password, token, login id, phone number) to the log.

#include <cstddef>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace mvz {

enum class LogLevel { Debug, Info, Warning, Error };

const char* logLevelName(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

class Logger {
public:
  static constexpr std::size_t kCaptureLimit = 10000;

  // Which sinks a line goes to; the default is all of them.
  enum Sink : unsigned { ToStderr = 1u, ToFile = 2u, ToCapture = 4u, ToAll = 7u };

  Logger() = default;
  ~Logger();
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  void log(LogLevel level, std::string_view text, unsigned sinks = ToAll);
  void debug(std::string_view text) { log(LogLevel::Debug, text); }
  void info(std::string_view text) { log(LogLevel::Info, text); }
  void warning(std::string_view text) { log(LogLevel::Warning, text); }
  void error(std::string_view text) { log(LogLevel::Error, text); }

  void setDebugEnabled(bool on);
  bool debugEnabled() const;
  bool enabled(LogLevel level) const;

  void setStderrEnabled(bool on);
  bool stderrEnabled() const;
  // Lines below this level skip stderr (the other sinks still get them).
  void setStderrMinimum(LogLevel level);

  // Opens (truncates) the log file, after moving an existing one to
  // "<path>.1". Returns false, and keeps logging to the other sinks, when the
  // file cannot be opened.
  bool setFilePath(const std::filesystem::path& path);
  void closeFile();
  std::filesystem::path filePath() const;

  void setCaptureEnabled(bool on);
  std::vector<LogLine> captured() const;
  std::vector<std::string> capturedTexts() const;
  // True when a captured line has exactly this text.
  bool hasCaptured(std::string_view text) const;
  // Number of captured lines with exactly this text.
  std::size_t countCaptured(std::string_view text) const;
  void clearCapture();

  // Back to the start-up state: debug off, stderr on for every level, no
  // file, capture on and empty.
  void reset();
  // What an engine reset does: debug off, capture emptied. The sinks stay as
  // the app set them (stderr, the log file).
  void resetForEngine();

private:
  mutable std::mutex mutex_;
  bool debug_ = false;
  bool stderr_ = true;
  LogLevel stderrMinimum_ = LogLevel::Debug;
  bool capture_ = true;
  std::FILE* file_ = nullptr;
  std::filesystem::path filePath_;
  std::deque<LogLine> lines_;
};

// The process-wide engine log. It registers resetForEngine() with the
// engine's reset registry on first use.
Logger& logger();
// The full reset (sinks included); for the log's own tests.
void resetLogger();

void logDebug(std::string_view text);
void logInfo(std::string_view text);
void logWarning(std::string_view text);
void logError(std::string_view text);

}  // namespace mvz
