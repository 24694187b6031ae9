// A 128-bit decimal number: a whole mantissa below 2^96 (28 to 29 significant
// digits), a sign and a scale of 0 to 28 decimal places, so the value is
// ±mantissa / 10^scale. The scale is kept as written: 1.50 has scale 2 and prints
// "1.50", and equals 1.5.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct Decimal {
  static constexpr int kMaxScale = 28;
  static constexpr unsigned __int128 kMantissaLimit = static_cast<unsigned __int128>(1) << 96;  // exclusive

  unsigned __int128 mantissa = 0;
  int scale = 0;
  bool negative = false;  // never set on zero

  // The number whose digits are `digits` (decimal digits only, leading zeros allowed)
  // times 10^exponent, rounded half to even to at most 28 decimal places and to the
  // digits the mantissa holds. Nothing when it is too large in magnitude.
  static std::optional<Decimal> FromDigits(bool negative, std::string_view digits, int64_t exponent);

  // Digits with a "." before the last `scale` of them and a leading "-" when negative.
  std::string ToString() const;

  friend bool operator==(const Decimal& a, const Decimal& b);
};

}  // namespace game
