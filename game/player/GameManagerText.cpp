#include <charconv>
#include <memory>
#include <optional>

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/timezone.h>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/localisation/LocalManager.h"
#include "game/player/GameManager.h"

namespace game::GameManager {
namespace {

namespace number = icu::number;

constexpr int64_t kTicksPerMinute = 60 * DateTime::kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;

// The culture's formatters, rebuilt when the default locale changes.
struct Formatters {
  std::string locale;
  std::optional<number::LocalizedNumberFormatter> twoDecimals;  // "#,0.##"
  std::optional<number::LocalizedNumberFormatter> whole;        // "N0"
};

Formatters& CurrentFormatters() {
  static Formatters formatters;
  const icu::Locale& locale = icu::Locale::getDefault();
  if (!formatters.twoDecimals || formatters.locale != locale.getName()) {
    formatters.locale = locale.getName();
    // Away from zero at the midpoint, and groups of the culture's sizes from 1,000 on.
    const auto base = number::NumberFormatter::withLocale(locale)
                          .roundingMode(UNUM_ROUND_HALFUP)
                          .grouping(UNUM_GROUPING_ON_ALIGNED);
    formatters.twoDecimals = base.precision(number::Precision::maxFraction(2));
    formatters.whole = base.precision(number::Precision::integer());
  }
  return formatters;
}

// Formats the float's shortest decimal form, so 9999.999f rounds as the player reads it.
std::string FormatFloat(const number::LocalizedNumberFormatter& formatter, float value) {
  char digits[32];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString text = formatter.formatDecimal(icu::StringPiece(digits, static_cast<int32_t>(end - digits)), status).toString(status);
  if (U_FAILURE(status)) return std::string(digits, end);
  std::string utf8;
  text.toUTF8String(utf8);
  return utf8;
}

// The pattern comes from the player's language; the English one stands in when it lacks the key.
std::string HoursAndMinutes(int64_t ticks) {
  const std::string pattern = LocalManager::Instance().GetLocalText("HoursAndMinutesStr", "{0}h {1}m");
  return engine::Format(pattern, ticks / kTicksPerHour % 24, ticks / kTicksPerMinute % 60);
}

}  // namespace

int GetCurrentWeek() {
  UErrorCode status = U_ZERO_ERROR;
  // In GMT the calendar's fields are exactly the local date we hand it.
  std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), icu::Locale::getDefault(), status));
  if (U_FAILURE(status) || !calendar) {
    engine::LogError(std::string("GetCurrentWeek: no calendar for the culture: ") + u_errorName(status));
    return 1;
  }
  const DateTime now = DateTime::Now();
  constexpr int64_t kDaysTo1970 = 719162;
  const double noonMs = static_cast<double>((now.DayNumber() - kDaysTo1970) * 86'400'000LL + 43'200'000LL);
  calendar->setTime(noonMs, status);
  const int week = calendar->get(UCAL_WEEK_OF_YEAR, status);
  if (U_FAILURE(status)) {
    engine::LogError(std::string("GetCurrentWeek: ") + u_errorName(status));
    return 1;
  }
  return week;
}

std::string GetCurrentDayEndTime() {
  const DateTime now = DateTime::Now();
  return HoursAndMinutes((now.NextMidnight() - now).count());
}

std::string GetspecialHoursAndMinutes(TimeSpan timeSpan) { return HoursAndMinutes(timeSpan.count()); }

std::string KMToString(float value) {
  Formatters& formatters = CurrentFormatters();
  if (value >= 10'000'000.0f) return FormatFloat(*formatters.twoDecimals, value / 1'000'000.0f) + "M";
  if (value >= 10'000.0f) return FormatFloat(*formatters.twoDecimals, value / 1'000.0f) + "K";
  return FormatFloat(*formatters.whole, value);
}

}  // namespace game::GameManager
