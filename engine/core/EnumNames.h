// Names of an enumeration's values, shared by content loading and record files.
// Specialize once per enumeration:
//   template <> struct engine::EnumNames<MapType> {
//     static constexpr std::array<std::pair<MapType, const char*>, 3> values{{{MapType::Normal, "Normal"}, ...}};
//   };
#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = requires { EnumNames<E>::values; };

template <class E>
const char* EnumToName(E value) {
  for (const auto& [v, name] : EnumNames<E>::values)
    if (v == value) return name;
  return nullptr;
}

template <class E>
std::optional<E> EnumFromName(std::string_view text) {
  for (const auto& [v, name] : EnumNames<E>::values)
    if (text == name) return v;
  return std::nullopt;
}

}  // namespace engine
