// A local date and time with a precision of 100 ns, as the save file stores it:
// the local wall-clock reading plus the offset from UTC it had, or no offset for
// the never-set value (0001-01-01T00:00:00). Built on the C library's local time.
// "Now" comes from a replaceable source so tests can walk the clock across midnight.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/framework/JsonExtension.h"

namespace game {

// A span of time in 100 ns ticks.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

class DateTime {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

  // The minimum date, without offset.
  DateTime() = default;
  static DateTime MinValue() { return DateTime(); }

  // The current local time from the installed source (the system clock by default).
  static DateTime Now();
  using NowSource = std::function<DateTime()>;
  // Replaces where Now() comes from; nullptr restores the system clock.
  static void SetNowSource(NowSource source);

  // The local time of an instant given in 100 ns ticks since 1970-01-01 UTC.
  static DateTime FromUnixTicks(int64_t unixTicks);
  // A local wall-clock time, resolved by mktime (which picks the offset in force then).
  static DateTime Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  // Reads "YYYY-MM-DDTHH:MM:SS[.fffffff][Z|+HH:MM|-HH:MM]"; a text with an offset is
  // converted to the local time of that instant. Nothing for any other text, and nothing
  // (with `outOfRange` set) for a date whose instant or local reading falls outside the
  // years 1 to 9999, which could not be written back.
  static std::optional<DateTime> Parse(std::string_view text, bool* outOfRange = nullptr);
  // The save file's form: the fraction only when not zero (up to seven digits, no
  // trailing zeros), then the offset; no offset when the value has none.
  std::string ToString() const;

  bool IsMinValue() const { return ticks_ == 0 && !hasOffset_; }
  bool HasOffset() const { return hasOffset_; }
  int OffsetMinutes() const { return offsetMinutes_; }
  // The wall-clock reading in ticks since 0001-01-01T00:00:00.
  int64_t Ticks() const { return ticks_; }
  // Days since 0001-01-01 of the date part: equal for two times of the same local day.
  int64_t DayNumber() const { return ticks_ / kTicksPerDay; }
  // The local date at 00:00 of the day after this one.
  DateTime NextMidnight() const;

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ % kTicksPerDay / (3600 * kTicksPerSecond)); }
  int Minute() const { return static_cast<int>(ticks_ % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond)); }
  int Second() const { return static_cast<int>(ticks_ % (60 * kTicksPerSecond) / kTicksPerSecond); }

  // Elapsed time between two instants; measured between the wall-clock readings when
  // either has no offset (the minimum date).
  friend TimeSpan operator-(const DateTime& a, const DateTime& b);
  friend bool operator==(const DateTime& a, const DateTime& b) = default;

 private:
  int64_t ticks_ = 0;
  int offsetMinutes_ = 0;
  bool hasOffset_ = false;
};

template <>
struct JsonTraits<DateTime> {
  static Json Write(const DateTime& v) { return v.ToString(); }
  static void Read(const Json& j, DateTime& v) {
    if (!j.is_string()) throw JsonError("expected a date text");
    bool outOfRange = false;
    auto parsed = DateTime::Parse(j.get<std::string>(), &outOfRange);
    if (outOfRange) {
      // A real date the calendar cannot hold is a bad value, not a broken file.
      engine::LogWarning("the date '" + j.get<std::string>() + "' is outside the years 1 to 9999; it is reset");
      v = DateTime();
      return;
    }
    if (!parsed) throw JsonError("'" + j.get<std::string>() + "' is not a date");
    v = *parsed;
  }
};

}  // namespace game
