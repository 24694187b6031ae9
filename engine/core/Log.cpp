/*
 * Passes each message to one process-wide sink, which is stderr until another is set. A capture
 * installs itself when built and puts the previous sink back when destroyed, so nested captures
 * must end in reverse order. The level threshold belongs to the stderr sink alone, so a capture
 * keeps messages of every level.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

LogLevel stderrLevel = LogLevel::Info;

class StderrSink : public LogSink {
 public:
  void Write(LogLevel level, std::string_view message) override {
    if (static_cast<int>(level) < static_cast<int>(stderrLevel)) return;
    // The precision bounds the read, because a string_view need not end in a zero byte.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
  }
};

StderrSink stderrSink;
LogSink* currentSink = &stderrSink;

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

LogSink* SetLogSink(LogSink* sink) {
  LogSink* previous = currentSink;
  // Null selects the stderr sink, so currentSink is never null and Log can call it unchecked.
  currentSink = sink ? sink : &stderrSink;
  return previous;
}

void SetStderrLogLevel(LogLevel level) { stderrLevel = level; }

void Log(LogLevel level, std::string_view message) { currentSink->Write(level, message); }

CaptureLog::CaptureLog() { previous_ = SetLogSink(this); }

CaptureLog::~CaptureLog() { SetLogSink(previous_); }

void CaptureLog::Write(LogLevel level, std::string_view message) { lines_.push_back({level, std::string(message)}); }

int CaptureLog::Count(LogLevel level) const {
  int n = 0;
  for (const Line& line : lines_) n += line.level == level ? 1 : 0;
  return n;
}

bool CaptureLog::Contains(std::string_view text) const {
  for (const Line& line : lines_)
    if (line.message.find(text) != std::string::npos) return true;
  return false;
}

bool CaptureLog::Contains(LogLevel level, std::string_view text) const {
  for (const Line& line : lines_)
    if (line.level == level && line.message.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
