/*
 * Formats whole numbers with ICU for the current default locale, keeping one formatter between
 * calls.
 */
#include "game/screens/ScreenText.h"

#include <optional>

#include <unicode/locid.h>
#include <unicode/numberformatter.h>

namespace game {

// The cached locale and formatter are replaced without a lock, so calls must not overlap on
// several threads.
std::string FormatN0(long long value) {
  namespace number = icu::number;
  // Rebuilt only when the default culture changes.
  static std::string locale;
  static std::optional<number::LocalizedNumberFormatter> formatter;
  const icu::Locale& current = icu::Locale::getDefault();
  if (!formatter || locale != current.getName()) {
    locale = current.getName();
    // ON_ALIGNED groups from 1000 upwards even where a locale's habit is to leave four digits
    // whole: 1234 in Spanish becomes 1.234.
    formatter = number::NumberFormatter::withLocale(current)
                    .precision(number::Precision::integer())
                    .grouping(UNUM_GROUPING_ON_ALIGNED);
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString text = formatter->formatInt(static_cast<int64_t>(value), status).toString(status);
  // On an ICU error the plain digits are returned, so 1234567 comes back as "1234567" rather than
  // as an empty text.
  if (U_FAILURE(status)) return std::to_string(value);
  std::string utf8;
  text.toUTF8String(utf8);
  return utf8;
}

}  // namespace game
