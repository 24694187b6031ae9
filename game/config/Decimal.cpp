#include "game/config/Decimal.h"

#include <algorithm>

namespace game {
namespace {

using U128 = unsigned __int128;

// The first `count` digits as a mantissa, or nothing when they reach the limit.
std::optional<U128> Leading(std::string_view digits, size_t count) {
  U128 value = 0;
  for (size_t i = 0; i < count; ++i) {
    value = value * 10 + static_cast<unsigned>(digits[i] - '0');
    if (value >= Decimal::kMantissaLimit) return std::nullopt;
  }
  return value;
}

// Removes trailing zeros of the fraction, so equal values compare equal whatever their scale.
Decimal Reduced(Decimal d) {
  while (d.scale > 0 && d.mantissa % 10 == 0) {
    d.mantissa /= 10;
    --d.scale;
  }
  return d;
}

}  // namespace

std::optional<Decimal> Decimal::FromDigits(bool negative, std::string_view digits, int64_t exponent) {
  const size_t firstNonZero = digits.find_first_not_of('0');
  if (firstNonZero == std::string_view::npos) {
    Decimal zero;
    zero.scale = static_cast<int>(std::clamp<int64_t>(-exponent, 0, kMaxScale));
    return zero;
  }
  std::string text(digits.substr(firstNonZero));
  int64_t scale = -exponent;
  // A negative scale becomes zeros of the mantissa; more than 29 digits can never fit.
  if (scale < 0) {
    if (static_cast<int64_t>(text.size()) - scale > 29) return std::nullopt;
    text.append(static_cast<size_t>(-scale), '0');
    scale = 0;
  }
  // Drop digits from the right until the scale and the mantissa both fit, rounding half to even.
  const int64_t length = static_cast<int64_t>(text.size());
  int64_t drop = std::max<int64_t>({0, scale - kMaxScale, length - 29});
  for (;; ++drop) {
    if (drop > scale) return std::nullopt;
    const int64_t kept = length - drop;
    U128 mantissa = 0;
    if (kept > 0) {
      const std::optional<U128> leading = Leading(text, static_cast<size_t>(kept));
      if (!leading) continue;
      mantissa = *leading;
    }
    if (kept >= 0 && kept < length) {
      const char next = text[static_cast<size_t>(kept)];
      const bool tail = text.find_first_not_of('0', static_cast<size_t>(kept) + 1) != std::string::npos;
      if (next > '5' || (next == '5' && (tail || mantissa % 2 == 1))) ++mantissa;
      if (mantissa >= kMantissaLimit) continue;
    }
    Decimal d;
    d.mantissa = mantissa;
    d.scale = static_cast<int>(scale - drop);
    d.negative = negative && mantissa != 0;
    return d;
  }
}

std::string Decimal::ToString() const {
  std::string digits;
  for (U128 m = mantissa; m != 0; m /= 10) digits += static_cast<char>('0' + static_cast<int>(m % 10));
  if (digits.size() <= static_cast<size_t>(scale)) digits.append(static_cast<size_t>(scale) + 1 - digits.size(), '0');
  std::reverse(digits.begin(), digits.end());
  if (scale > 0) digits.insert(digits.size() - static_cast<size_t>(scale), 1, '.');
  return negative ? "-" + digits : digits;
}

bool operator==(const Decimal& a, const Decimal& b) {
  const Decimal x = Reduced(a);
  const Decimal y = Reduced(b);
  return x.mantissa == y.mantissa && x.scale == y.scale && x.negative == y.negative;
}

}  // namespace game
