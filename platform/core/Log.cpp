/*
 * Sends each log line to up to three sinks: stderr, a file and an in-memory capture that tests can
 * query. The free functions at the end go through logger(), a single shared instance that also
 * hooks itself into the engine reset. One mutex guards the settings, the file and the captured
 * lines, so methods that take it must not call each other while holding it.
 */
#include "platform/core/Log.h"

#include "platform/core/ResetRegistry.h"

#include <algorithm>
#include <system_error>

namespace mvz {

const char* logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

namespace {

// One line, "[level] text", written whole (the text may hold any byte).
void writeLine(std::FILE* out, const char* level, std::string_view text) {
  std::fprintf(out, "[%s] ", level);
  // Written by length, because a string_view need not end in a zero byte and the text may contain
  // percent signs.
  std::fwrite(text.data(), 1, text.size(), out);
  std::fputc('\n', out);
  // Flushed per line so that the last lines before a crash are not left in the stdio buffer.
  std::fflush(out);
}

}  // namespace

Logger::~Logger() {
  if (file_) std::fclose(file_);
}

void Logger::log(LogLevel level, std::string_view text, unsigned sinks) {
  std::lock_guard lock(mutex_);
  // Reads debug_ directly, since debugEnabled() would lock the mutex already held here. A dropped
  // debug line reaches no sink, the capture included.
  if (level == LogLevel::Debug && !debug_) return;
  const char* name = logLevelName(level);
  // The minimum level applies to stderr alone; the file and the capture still get lines below it.
  if ((sinks & ToStderr) && stderr_ && level >= stderrMinimum_) writeLine(stderr, name, text);
  if ((sinks & ToFile) && file_) writeLine(file_, name, text);
  if ((sinks & ToCapture) && capture_) {
    // The oldest line makes room before the new one is added, so a full capture stays at
    // kCaptureLimit.
    if (lines_.size() >= kCaptureLimit) lines_.pop_front();
    lines_.push_back({level, std::string(text)});
  }
}

void Logger::setDebugEnabled(bool on) {
  std::lock_guard lock(mutex_);
  debug_ = on;
}

bool Logger::debugEnabled() const {
  std::lock_guard lock(mutex_);
  return debug_;
}

bool Logger::enabled(LogLevel level) const {
  return level != LogLevel::Debug || debugEnabled();
}

void Logger::setStderrEnabled(bool on) {
  std::lock_guard lock(mutex_);
  stderr_ = on;
}

bool Logger::stderrEnabled() const {
  std::lock_guard lock(mutex_);
  return stderr_;
}

void Logger::setStderrMinimum(LogLevel level) {
  std::lock_guard lock(mutex_);
  stderrMinimum_ = level;
}

bool Logger::setFilePath(const std::filesystem::path& path) {
  std::lock_guard lock(mutex_);
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  // Cleared first, so that filePath() is empty if opening fails below.
  filePath_.clear();
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (std::filesystem::exists(path, ec)) {
    std::filesystem::path previous = path;
    // Keeps one earlier log: run.log becomes run.log.1 before a new run.log is opened. Errors in
    // these steps are ignored; only the fopen decides the result.
    previous += ".1";
    std::filesystem::rename(path, previous, ec);
  }
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return false;
  filePath_ = path;
  return true;
}

void Logger::closeFile() {
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = nullptr;
  filePath_.clear();
}

std::filesystem::path Logger::filePath() const {
  std::lock_guard lock(mutex_);
  return filePath_;
}

void Logger::setCaptureEnabled(bool on) {
  std::lock_guard lock(mutex_);
  capture_ = on;
}

std::vector<LogLine> Logger::captured() const {
  std::lock_guard lock(mutex_);
  return {lines_.begin(), lines_.end()};
}

std::vector<std::string> Logger::capturedTexts() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  out.reserve(lines_.size());
  for (const LogLine& line : lines_) out.push_back(line.text);
  return out;
}

bool Logger::hasCaptured(std::string_view text) const {
  return countCaptured(text) > 0;
}

std::size_t Logger::countCaptured(std::string_view text) const {
  std::lock_guard lock(mutex_);
  // Compares the whole text, so a captured "load failed" does not count for "load".
  return static_cast<std::size_t>(std::count_if(
      lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.text == text; }));
}

void Logger::clearCapture() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

void Logger::reset() {
  // closeFile() locks the mutex itself, so it has to finish before the lock below is taken.
  closeFile();
  std::lock_guard lock(mutex_);
  debug_ = false;
  stderr_ = true;
  stderrMinimum_ = LogLevel::Debug;
  capture_ = true;
  lines_.clear();
}

// Lighter than reset(): the open file and the stderr and capture settings survive an engine reset.
void Logger::resetForEngine() {
  std::lock_guard lock(mutex_);
  debug_ = false;
  lines_.clear();
}

Logger& logger() {
  static Logger instance;
  // A function-local static, so the hook is added once, on the first call, after the instance it
  // uses exists.
  static const ResetRegistry::Id hook = ResetRegistry::add([] { instance.resetForEngine(); });
  (void)hook;
  return instance;
}

void resetLogger() { logger().reset(); }

void logDebug(std::string_view text) { logger().debug(text); }
void logInfo(std::string_view text) { logger().info(text); }
void logWarning(std::string_view text) { logger().warning(text); }
void logError(std::string_view text) { logger().error(text); }

}  // namespace mvz
