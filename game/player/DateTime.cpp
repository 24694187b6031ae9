/*
 * Converts between calendar dates, 100 ns ticks and the save file's text. Instants pass through
 * FromUnixTicks, which asks the C library for the local offset and stores the wall-clock reading
 * together with it. Local and Parse both end there, while the year, month and day are worked out
 * again from the ticks on each call. A text without an offset skips that conversion and keeps its
 * reading as written.
 */
#include "game/player/DateTime.h"

#include <time.h>

#include <cstdio>

namespace game {
namespace {

// Days from 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's algorithm).
constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, so the leap day comes last and does not shift the months after
  // it.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Days since 1 March, where the 153 / 5 factor spreads the 31 and 30 day months. For 1 May the
  // shifted month is 2, and (153 * 2 + 2) / 5 = 61, the days of March and April.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Civil {
  int64_t year;
  int month;
  int day;
};

// The inverse of DaysFromCivil: it splits the days into 400-year eras of 146097 days, then into a
// year and a month that start in March.
Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365, or the last days of a long era would count as
  // a further year.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the March-based year before, so the calendar year is one
  // higher.
  return {yoe + era * 400 + (m <= 2), m, d};
}

constexpr int64_t kDaysTo1970 = 719162;  // from 0001-01-01
constexpr int64_t kTicksPerMinute = 60 * DateTime::kTicksPerSecond;
// The first tick of year 10000, used as an exclusive upper bound.
constexpr int64_t kTicksTo10000 = (DaysFromCivil(10000, 1, 1) + kDaysTo1970) * DateTime::kTicksPerDay;

int DaysInMonth(int64_t y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : days[m - 1];
}

// Rounds down where plain division rounds towards zero: one tick before 1970 gives second -1, not
// 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

DateTime::NowSource& Source() {
  static DateTime::NowSource source;
  return source;
}

// Reads exactly `count` digits at `pos`.
bool Digits(std::string_view text, size_t& pos, size_t count, int64_t& value) {
  // On failure pos stays where it was; it moves only once the whole number has been read.
  if (pos + count > text.size()) return false;
  value = 0;
  for (size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

DateTime DateTime::Now() {
  // An empty source means the system clock, which is why SetNowSource(nullptr) restores it.
  if (const NowSource& source = Source()) return source();
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return FromUnixTicks(std::chrono::duration_cast<TimeSpan>(sinceEpoch).count());
}

void DateTime::SetNowSource(NowSource source) { Source() = std::move(source); }

DateTime DateTime::FromUnixTicks(int64_t unixTicks) {
  const int64_t seconds = FloorDiv(unixTicks, kTicksPerSecond);
  const time_t t = static_cast<time_t>(seconds);
  tm local{};
  // If the local time cannot be worked out, the reading falls back to UTC with offset 0.
  const long gmtoff = localtime_r(&t, &local) ? local.tm_gmtoff : 0;
  DateTime result;
  // Old local mean times have offsets with seconds; the file holds whole minutes, so the
  // reading is kept in the written offset, or each save would move the instant.
  result.offsetMinutes_ = static_cast<int>(gmtoff / 60);
  result.ticks_ = unixTicks + result.offsetMinutes_ * kTicksPerMinute + kDaysTo1970 * kTicksPerDay;
  result.hasOffset_ = true;
  return result;
}

DateTime DateTime::Local(int year, int month, int day, int hour, int minute, int second) {
  tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  // A negative value lets mktime decide whether daylight saving applies on that date.
  fields.tm_isdst = -1;
  const time_t t = mktime(&fields);
  return FromUnixTicks(static_cast<int64_t>(t) * kTicksPerSecond);
}

// Day() + 1 may run past the month's end: 32 January is carried to 1 February by mktime. Going
// through the calendar instead of adding 24 hours also holds on days when the clocks change.
DateTime DateTime::NextMidnight() const { return Local(Year(), Month(), Day() + 1); }

int DateTime::Year() const { return static_cast<int>(CivilFromDays(DayNumber() - kDaysTo1970).year); }
int DateTime::Month() const { return CivilFromDays(DayNumber() - kDaysTo1970).month; }
int DateTime::Day() const { return CivilFromDays(DayNumber() - kDaysTo1970).day; }

std::optional<DateTime> DateTime::Parse(std::string_view text, bool* outOfRange) {
  if (outOfRange) *outOfRange = false;
  size_t pos = 0;
  int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!Digits(text, pos, 4, year) || !Expect(text, pos, '-') || !Digits(text, pos, 2, month) ||
      !Expect(text, pos, '-') || !Digits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
      !Digits(text, pos, 2, hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, minute) ||
      !Expect(text, pos, ':') || !Digits(text, pos, 2, second))
    return std::nullopt;
  // The month is checked before DaysInMonth uses it as an array index.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, static_cast<int>(month)) ||
      hour > 23 || minute > 59 || second > 59)
    return std::nullopt;
  int64_t fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    int digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      // Digits past the seventh are read but dropped, as a tick is 100 ns. A shorter fraction is
      // scaled up below: ".5" becomes 5000000 ticks.
      if (digits < 7) fraction = fraction * 10 + (text[pos] - '0');
      ++digits;
      ++pos;
    }
    if (digits == 0) return std::nullopt;
    for (int i = digits; i < 7; ++i) fraction *= 10;
  }
  const int64_t wallTicks = (DaysFromCivil(year, static_cast<int>(month), static_cast<int>(day)) + kDaysTo1970) * kTicksPerDay +
                            (hour * 3600 + minute * 60 + second) * kTicksPerSecond + fraction;
  // Without a suffix there is no instant to convert. The minimum date takes this path and comes
  // back with 0 ticks and no offset, so IsMinValue still holds.
  if (pos == text.size()) {
    DateTime unzoned;
    unzoned.ticks_ = wallTicks;
    return unzoned;
  }
  int64_t offsetMinutes = 0;
  if (text[pos] == 'Z') {
    ++pos;
  } else if (text[pos] == '+' || text[pos] == '-') {
    const int sign = text[pos] == '-' ? -1 : 1;
    ++pos;
    int64_t offHours = 0, offMinutes = 0;
    if (!Digits(text, pos, 2, offHours) || !Expect(text, pos, ':') || !Digits(text, pos, 2, offMinutes) ||
        offHours > 14 || offMinutes > 59)
      return std::nullopt;
    offsetMinutes = sign * (offHours * 60 + offMinutes);
  } else {
    return std::nullopt;
  }
  if (pos != text.size()) return std::nullopt;
  // 00:30 at +01:00 is 23:30 UTC on the day before, so an instant can leave the calendar even when
  // its written date is inside it.
  const int64_t utcTicks = wallTicks - offsetMinutes * kTicksPerMinute;
  const auto inRange = [](int64_t ticks) { return ticks >= 0 && ticks < kTicksTo10000; };
  if (inRange(utcTicks)) {
    const DateTime local = FromUnixTicks(utcTicks - kDaysTo1970 * kTicksPerDay);
    // The local offset can push the reading out of range too, so it is checked a second time.
    if (inRange(local.ticks_)) return local;
  }
  if (outOfRange) *outOfRange = true;
  return std::nullopt;
}

std::string DateTime::ToString() const {
  const Civil date = CivilFromDays(DayNumber() - kDaysTo1970);
  char buffer[64];
  int n = std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02dT%02d:%02d:%02d", static_cast<long long>(date.year),
                        date.month, date.day, Hour(), Minute(), Second());
  std::string text(buffer, static_cast<size_t>(n));
  if (int64_t fraction = ticks_ % kTicksPerSecond; fraction != 0) {
    char digits[24];
    // The zero padding keeps the place value: 500 ticks print as "0000500" and are trimmed to
    // ".00005".
    std::snprintf(digits, sizeof digits, "%07lld", static_cast<long long>(fraction));
    std::string_view kept(digits, 7);
    kept = kept.substr(0, kept.find_last_not_of('0') + 1);
    text += '.';
    text += kept;
  }
  if (hasOffset_) {
    // The sign is written apart from the digits, so -90 minutes becomes "-01:30".
    const int magnitude = offsetMinutes_ < 0 ? -offsetMinutes_ : offsetMinutes_;
    n = std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offsetMinutes_ < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

TimeSpan operator-(const DateTime& a, const DateTime& b) {
  // Taking off each offset compares instants: 12:00 at +02:00 minus 09:00 at +00:00 is one hour.
  if (a.hasOffset_ && b.hasOffset_)
    return TimeSpan((a.ticks_ - a.offsetMinutes_ * kTicksPerMinute) - (b.ticks_ - b.offsetMinutes_ * kTicksPerMinute));
  return TimeSpan(a.ticks_ - b.ticks_);
}

}  // namespace game
