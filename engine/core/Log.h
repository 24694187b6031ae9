// Logging: three levels, one sink. The default sink writes to stderr; tests
// install a CaptureLog to read what was logged.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

// Receives every log line; installed with SetLogSink.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view message) = 0;
};

// Installs a sink; nullptr restores the stderr sink. Returns the previous sink.
LogSink* SetLogSink(LogSink* sink);

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view message) { Log(LogLevel::Info, message); }
inline void LogWarning(std::string_view message) { Log(LogLevel::Warning, message); }
inline void LogError(std::string_view message) { Log(LogLevel::Error, message); }

// Lowest level the stderr sink prints (Info by default).
void SetStderrLogLevel(LogLevel level);

// Captures log lines while it lives and puts the previous sink back when destroyed.
class CaptureLog : public LogSink {
 public:
  struct Line {
    LogLevel level;
    std::string message;
  };

  CaptureLog();
  ~CaptureLog() override;
  CaptureLog(const CaptureLog&) = delete;
  CaptureLog& operator=(const CaptureLog&) = delete;

  void Write(LogLevel level, std::string_view message) override;

  const std::vector<Line>& lines() const { return lines_; }
  int Count(LogLevel level) const;
  // Whether any line of the level (any level when omitted) contains the text.
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  LogSink* previous_ = nullptr;
};

}  // namespace engine
