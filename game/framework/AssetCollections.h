// Data assets that list content for tools and preloads: asset-store references
// (AssetReferenceCollection) and templates (PrefabsCollection), each with the
// editor folders it was gathered from and a group number. Read through the
// component field registry, so unknown members are refused like in templates.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AssetStore;
}

namespace game {

struct AssetReferenceCollection {
  std::vector<std::string> Folders;
  std::vector<std::string> Assets;  // asset keys or stable ids
  int groupIndex = 0;

  // Out of range throws std::out_of_range.
  std::string& operator[](int index) { return Assets.at(static_cast<size_t>(index)); }
  const std::string& operator[](int index) const { return Assets.at(static_cast<size_t>(index)); }
  int Count() const { return static_cast<int>(Assets.size()); }

  // The data asset `key` of the store; nothing, with one log line, when it is missing or wrong.
  static std::optional<AssetReferenceCollection> Load(engine::AssetStore& store, const std::string& key);
};

struct PrefabsCollection {
  std::vector<std::string> Folders;
  std::vector<std::string> Prefabs;  // template keys
  int groupIndex = 0;

  static std::optional<PrefabsCollection> Load(engine::AssetStore& store, const std::string& key);
};

}  // namespace game
