/*
 * Holds the two lookup tables behind the type tags, class to name for writing and name to factory
 * for reading, and turns text into a JSON tree.
 */
#include "game/framework/JsonExtension.h"

namespace game {

std::unordered_map<std::string, JsonTypes::Entry>& JsonTypes::ByName() {
  static std::unordered_map<std::string, Entry> byName;
  return byName;
}

std::unordered_map<std::type_index, std::string>& JsonTypes::ByType() {
  static std::unordered_map<std::type_index, std::string> byType;
  return byType;
}

const std::string* JsonTypes::NameOf(const std::type_info& type) {
  auto it = ByType().find(std::type_index(type));
  return it == ByType().end() ? nullptr : &it->second;
}

std::shared_ptr<JsonPolymorphic> JsonTypes::Create(const std::string& typeName, const std::type_info& base) {
  auto it = ByName().find(typeName);
  // The base must match exactly: a tag registered for one base is refused for another, even a
  // related one.
  if (it == ByName().end() || it->second.base != std::type_index(base)) return nullptr;
  return it->second.make();
}

Json JsonExtension::Parse(const std::string& text) {
  // Blank text counts as null, since the parser would throw on it.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return nullptr;
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    throw JsonError(e.what());
  }
}

}  // namespace game
