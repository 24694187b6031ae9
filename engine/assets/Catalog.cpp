/*
 * Builds, saves and searches the list that maps asset keys and ids to files. The list comes either
 * from a folder scan, where kRules decides each file's kind and key, or from a JSON catalog read
 * by Load. Both routes end in Add, which fills the two index maps behind Find and FindById. ToText
 * writes the form that Load accepts.
 */
#include "engine/assets/Catalog.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr std::array<std::pair<AssetKind, const char*>, 10> kKindNames{{
    {AssetKind::Template, "template"},
    {AssetKind::Scene, "scene"},
    {AssetKind::Sprite, "sprite"},
    {AssetKind::Texture, "texture"},
    {AssetKind::Material, "material"},
    {AssetKind::Mesh, "mesh"},
    {AssetKind::AudioClip, "audio"},
    {AssetKind::AnimatorController, "animator"},
    {AssetKind::DataAsset, "data"},
    {AssetKind::TextAsset, "text"},
}};

enum class KeyRule { FullPath, PathUnderRoot, PathWithRoot, Stem };

struct FolderRule {
  const char* root;
  AssetKind kind;
  std::array<const char*, 2> extensions;
  KeyRule key;
};

constexpr std::array<FolderRule, 13> kRules{{
    {"Data", AssetKind::TextAsset, {"", ""}, KeyRule::FullPath},
    {"scenes", AssetKind::Scene, {".json", ""}, KeyRule::Stem},
    {"templates", AssetKind::Template, {".json", ""}, KeyRule::PathUnderRoot},
    {"pieces", AssetKind::Template, {".json", ""}, KeyRule::PathWithRoot},
    {"sprites", AssetKind::Sprite, {".png", ".svg"}, KeyRule::Stem},
    {"textures", AssetKind::Texture, {".png", ""}, KeyRule::Stem},
    {"materials", AssetKind::Material, {".json", ""}, KeyRule::Stem},
    {"models", AssetKind::Mesh, {".json", ""}, KeyRule::Stem},
    {"anim", AssetKind::AnimatorController, {".json", ""}, KeyRule::Stem},
    {"sounds", AssetKind::AudioClip, {".wav", ".ogg"}, KeyRule::Stem},
    {"data", AssetKind::DataAsset, {".json", ""}, KeyRule::Stem},
    {"physics", AssetKind::DataAsset, {".json", ""}, KeyRule::PathWithRoot},
    {"input", AssetKind::DataAsset, {".json", ""}, KeyRule::PathWithRoot},
}};

// Only the last extension goes: a/b.c.json becomes a/b.c. Separators come out as forward slashes
// on every platform.
std::string WithoutExtension(const fs::path& p) { return (p.parent_path() / p.stem()).generic_string(); }

}  // namespace

const char* AssetKindName(AssetKind kind) {
  for (const auto& [k, name] : kKindNames)
    if (k == kind) return name;
  return "?";
}

// kind keeps its old value when the name is unknown, so callers must check the result.
bool AssetKindFromName(std::string_view name, AssetKind& kind) {
  for (const auto& [k, n] : kKindNames)
    if (name == n) {
      kind = k;
      return true;
    }
  return false;
}

// A 64-bit FNV-1a hash of the key's bytes, written as 16 zero-padded hex digits. It depends on the
// key alone, so an entry whose file moves keeps its id as long as the key stays. The
// multiplication is meant to wrap.
std::string StableAssetId(std::string_view key) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : key) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

void Catalog::Add(CatalogEntry entry) {
  if (entry.id.empty()) entry.id = StableAssetId(entry.key);
  // The size before push_back is the new entry's position, which stays right as entries_ grows.
  // For a repeated key the later entry wins in Find, though both stay in the list.
  byKey_[entry.key] = entries_.size();
  byId_[entry.id] = entries_.size();
  entries_.push_back(std::move(entry));
}

const CatalogEntry* Catalog::Find(std::string_view key) const {
  auto it = byKey_.find(std::string(key));
  return it == byKey_.end() ? nullptr : &entries_[it->second];
}

const CatalogEntry* Catalog::FindById(std::string_view id) const {
  auto it = byId_.find(std::string(id));
  return it == byId_.end() ? nullptr : &entries_[it->second];
}

std::vector<const CatalogEntry*> Catalog::WithLabel(std::string_view label) const {
  std::vector<const CatalogEntry*> found;
  for (const CatalogEntry& e : entries_)
    if (std::find(e.labels.begin(), e.labels.end(), label) != e.labels.end()) found.push_back(&e);
  return found;
}

nlohmann::ordered_json Catalog::ToJson() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const CatalogEntry& e : entries_) {
    nlohmann::ordered_json j;
    j["key"] = e.key;
    j["file"] = e.file;
    j["kind"] = AssetKindName(e.kind);
    j["labels"] = e.labels;
    j["id"] = e.id;
    list.push_back(std::move(j));
  }
  return nlohmann::ordered_json{{"assets", list}};
}

std::string Catalog::ToText() const {
  const nlohmann::ordered_json j = ToJson();
  std::string text = "{\"assets\": [\n";
  for (size_t i = 0; i < j["assets"].size(); ++i)
    text += "  " + j["assets"][i].dump() + (i + 1 < j["assets"].size() ? ",\n" : "\n");
  return text + "]}\n";
}

bool Catalog::Load(const fs::path& file) {
  auto text = ReadWholeFile(file);
  if (!text) {
    LogError("ASSETS: no catalog at " + file.string());
    return false;
  }
  // With exceptions off a syntax error gives a discarded value, which is not an object; a missing
  // assets member reads as null, which is not an array. The next test catches both.
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(*text, nullptr, false);
  if (!doc.is_object() || !doc["assets"].is_array()) {
    LogError("ASSETS: " + file.string() + " is not a catalog");
    return false;
  }
  for (const auto& j : doc["assets"]) {
    CatalogEntry e;
    e.key = j.value("key", "");
    e.file = j.value("file", "");
    e.id = j.value("id", "");
    // One entry failing this test is logged and skipped; the rest still load and the result is
    // still true. A missing id is no error, as Add derives it.
    if (!AssetKindFromName(j.value("kind", ""), e.kind) || e.key.empty()) {
      LogError("ASSETS: bad catalog entry '" + e.key + "' in " + file.string());
      continue;
    }
    if (j.contains("labels")) e.labels = j["labels"].get<std::vector<std::string>>();
    Add(std::move(e));
  }
  return true;
}

Catalog BuildCatalog(const fs::path& contentRoot, std::vector<std::string>* errors) {
  std::vector<CatalogEntry> found;
  for (const FolderRule& rule : kRules) {
    const fs::path root = contentRoot / rule.root;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) continue;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it) {
      if (!it->is_regular_file()) continue;
      const fs::path& path = it->path();
      const std::string ext = path.extension().string();
      // An empty first extension turns this test off, so the rule for Data takes files of any
      // extension.
      if (rule.extensions[0][0] && ext != rule.extensions[0] && ext != rule.extensions[1]) continue;
      if (path.filename().string()[0] == '.') continue;
      const fs::path rel = fs::relative(path, contentRoot);
      const fs::path underRoot = fs::relative(path, root);
      CatalogEntry e;
      e.file = rel.generic_string();
      e.kind = rule.kind;
      switch (rule.key) {
        case KeyRule::FullPath: e.key = rel.generic_string(); break;
        case KeyRule::PathUnderRoot: e.key = WithoutExtension(underRoot); break;
        case KeyRule::PathWithRoot: e.key = WithoutExtension(rel); break;
        case KeyRule::Stem: e.key = path.stem().string(); break;
      }
      e.labels.push_back(rule.root);
      // For example, sprites/ui/icons/gold.png gets the labels sprites, ui and icons.
      for (const auto& part : underRoot.parent_path()) e.labels.push_back(part.string());
      found.push_back(std::move(e));
    }
  }
  // Directory order is unspecified, so sorting by file keeps the catalog the same from run to run
  // and settles who keeps a shared key: with sprites/gold.png and textures/gold.png, both keyed
  // gold, the sprite stays and the texture is left out, and reported when errors is given.
  std::sort(found.begin(), found.end(), [](const CatalogEntry& a, const CatalogEntry& b) { return a.file < b.file; });
  Catalog catalog;
  for (CatalogEntry& e : found) {
    if (const CatalogEntry* existing = catalog.Find(e.key)) {
      if (errors) errors->push_back("key '" + e.key + "' is used by " + existing->file + " and " + e.file);
      continue;
    }
    catalog.Add(std::move(e));
  }
  return catalog;
}

}  // namespace engine
