// Indexed text formatting: "{0} -> {1}" with each argument's text form.
// A brace that does not open a valid "{n}" (or "{{", "}}") is copied as it
// stands, so a damaged translation still shows instead of failing.
#pragma once
#include <span>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

std::string FormatArgs(std::string_view pattern, std::span<const std::string> args);

template <class T>
std::string ToText(const T& value) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<long long>(value));
  } else {
    // Keys are built from these texts, so the global locale must not group digits.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
  }
}

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  const std::string texts[] = {std::string(), ToText(args)...};
  return FormatArgs(pattern, std::span<const std::string>(texts + 1, sizeof...(Args)));
}

}  // namespace engine
