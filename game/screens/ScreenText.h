// Number texts the screens share.
#pragma once
#include <string>

namespace game {

// "N0": the current culture's group separators, no decimals (1234567 as 1,234,567 in English).
std::string FormatN0(long long value);

}  // namespace game
