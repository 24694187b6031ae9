// The catalog: every asset key with its file, kind, labels and stable id.
// content/catalog.json is generated from the content tree by tools/catalog
// (BuildCatalog below), so the same rules place every file.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Asset.h"

namespace engine {

struct CatalogEntry {
  std::string key;
  std::string file;  // relative to the content root
  AssetKind kind = AssetKind::TextAsset;
  std::vector<std::string> labels;
  std::string id;  // stable: derived from the key
};

class Catalog {
 public:
  // Reads content/catalog.json; false with one "ASSETS:" line when it cannot.
  bool Load(const std::filesystem::path& file);
  void Add(CatalogEntry entry);

  const CatalogEntry* Find(std::string_view key) const;
  const CatalogEntry* FindById(std::string_view id) const;
  // Every entry carrying the label, in catalog order.
  std::vector<const CatalogEntry*> WithLabel(std::string_view label) const;
  const std::vector<CatalogEntry>& entries() const { return entries_; }

  nlohmann::ordered_json ToJson() const;
  // The catalog file's text: one entry per line, so merges stay simple.
  std::string ToText() const;

 private:
  std::vector<CatalogEntry> entries_;
  std::unordered_map<std::string, size_t> byKey_;
  std::unordered_map<std::string, size_t> byId_;
};

// The id of a key: 16 hex digits of its FNV-1a hash.
std::string StableAssetId(std::string_view key);

// Builds the catalog from the content tree by folder:
//   Data/**            text assets, key = the path ("Data/TbItem.csv")
//   scenes/*.json      scenes, key = file name without extension
//   templates/**.json  templates, key = path under templates/ without extension ("ui/UIMain")
//   pieces/**.json     templates, key = path without extension ("pieces/a/Straight01")
//   sprites/**.png     sprites; textures/**.png textures; materials/**.json materials;
//   models/**.json     meshes; anim/**.json animator controllers; sounds/**.{wav,ogg} clips;
//   data/**.json       data assets — all keyed by file name without extension
//   physics/, input/   data assets, key = path without extension ("physics/layers")
// Labels are the kind's root folder and the folder names between it and the file.
// Duplicate keys are reported in `errors`.
Catalog BuildCatalog(const std::filesystem::path& contentRoot, std::vector<std::string>* errors = nullptr);

}  // namespace engine
