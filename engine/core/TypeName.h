// Compile-time class names without macros, for log lines and object names.
#pragma once
#include <string_view>

namespace engine {

namespace detail {
template <class T>
constexpr std::string_view RawTypeName() {
  return __PRETTY_FUNCTION__;
}
}  // namespace detail

// The qualified name of T as the compiler spells it ("game::AudioManager").
template <class T>
constexpr std::string_view TypeName() {
  constexpr std::string_view raw = detail::RawTypeName<T>();
  constexpr std::string_view marker = "T = ";
  constexpr size_t start = raw.find(marker) + marker.size();
  constexpr size_t end = raw.find_first_of(";]", start);
  return raw.substr(start, end - start);
}

// The name without its namespaces ("AudioManager").
template <class T>
constexpr std::string_view ShortTypeName() {
  constexpr std::string_view full = TypeName<T>();
  constexpr size_t colon = full.rfind("::");
  return colon == std::string_view::npos ? full : full.substr(colon + 2);
}

}  // namespace engine
