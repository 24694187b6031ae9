/*
 * Keeps the layer names and a symmetric collision matrix with one 32-bit mask per layer, and fills
 * both from JSON. Loading builds a separate table and assigns it over the current one only after
 * the whole text has passed its checks. PhysicsLayers() holds the shared table, loaded on first
 * use, and the LayerMask functions look names up in it.
 */
#include "engine/physics/LayerTable.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// LayerName returns a reference, so the empty result needs a string that outlives the call.
const std::string& EmptyName() {
  static const std::string empty;
  return empty;
}

// Accepts only text that is a number from end to end: "8" gives 8, while "8x" stops early, "32" is
// out of range and an empty key fails to parse.
std::optional<int> ParseLayerNumber(const std::string& text) {
  int value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value >= kLayerCount) return std::nullopt;
  return value;
}

}  // namespace

LayerTable::LayerTable() {
  names_[0] = "Default";
  masks_.fill(kAllLayers);
}

const std::string& LayerTable::LayerName(int layer) const {
  // A zero bit doubles as the range check that guards the array index.
  return LayerBit(layer) ? names_[layer] : EmptyName();
}

int LayerTable::LayerIndex(std::string_view name) const {
  // Unnamed layers are stored as empty strings, so an empty name would otherwise match the first
  // of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (names_[i] == name) return i;
  return -1;
}

void LayerTable::SetLayerName(int layer, std::string name) {
  if (LayerBit(layer)) names_[layer] = std::move(name);
}

// Writes both rows to keep the matrix symmetric: for layers 3 and 8, row 3 gets bit 8 and row 8
// gets bit 3.
void LayerTable::SetCollides(int a, int b, bool collide) {
  if (!LayerBit(a) || !LayerBit(b)) return;
  if (collide) {
    masks_[a] |= LayerBit(b);
    masks_[b] |= LayerBit(a);
  } else {
    masks_[a] &= ~LayerBit(b);
    masks_[b] &= ~LayerBit(a);
  }
}

bool LayerTable::LoadFromJson(std::string_view text, std::string_view source) {
  const std::string where(source);
  auto fail = [&](const std::string& what) {
    LogError("PHYSICS: " + where + ": " + what + "; the layer table is unchanged");
    return false;
  };

  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::parse_error& e) {
    return fail(std::string("not valid JSON (") + e.what() + ")");
  }
  if (!root.is_object()) return fail("the top level must be an object");
  for (const auto& [key, value] : root.items())
    if (key != "layers" && key != "collisions") return fail("unknown member '" + key + "'");

  LayerTable table;
  // The constructor's "Default" has to go first, or a file that names layer 0 "Default" would be
  // refused as using the name twice.
  table.names_.fill(std::string());
  // Starts with no pair colliding, since the file lists only the pairs that do.
  table.masks_.fill(0u);

  const auto layers = root.find("layers");
  if (layers == root.end() || !layers->is_object()) return fail("'layers' must be an object of number to name");
  for (const auto& [key, value] : layers->items()) {
    const std::optional<int> layer = ParseLayerNumber(key);
    if (!layer) return fail("layers/" + key + ": not a layer number from 0 to 31");
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
      return fail("layers/" + key + ": the name must be a non-empty string");
    const std::string& name = value.get_ref<const std::string&>();
    if (table.LayerIndex(name) >= 0) return fail("layers/" + key + ": the name '" + name + "' is used twice");
    table.names_[*layer] = name;
  }

  const auto collisions = root.find("collisions");
  if (collisions != root.end()) {
    if (!collisions->is_object()) return fail("'collisions' must be an object of layer name to a list of names");
    for (const auto& [name, others] : collisions->items()) {
      // Names resolve against the new table, not the current one, so the layers must be read
      // before the collisions.
      const int a = table.LayerIndex(name);
      if (a < 0) return fail("collisions/" + name + ": no layer has that name");
      if (!others.is_array()) return fail("collisions/" + name + ": must be a list of layer names");
      for (size_t i = 0; i < others.size(); ++i) {
        // An entry that is not a string becomes -1 and shares the error for an unknown name.
        const int b = others[i].is_string() ? table.LayerIndex(others[i].get_ref<const std::string&>()) : -1;
        if (b < 0) return fail("collisions/" + name + "/" + std::to_string(i) + ": not the name of a layer");
        table.SetCollides(a, b, true);
      }
    }
  }

  *this = std::move(table);
  return true;
}

bool LayerTable::LoadFromFile(const std::filesystem::path& path) {
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) {
    LogError("PHYSICS: cannot read the layer table " + path.string() + "; the layer table is unchanged");
    return false;
  }
  return LoadFromJson(*text, path.string());
}

LayerTable& PhysicsLayers() {
  // The initialiser runs once. Its result is not checked because a failed load leaves the
  // constructor's defaults in place.
  static LayerTable table = [] {
    LayerTable loaded;
    loaded.LoadFromFile(ContentRoot() / "physics" / "layers.json");
    return loaded;
  }();
  return table;
}

int LayerMask::NameToLayer(std::string_view name) {
  const int layer = PhysicsLayers().LayerIndex(name);
  if (layer < 0) LogError("PHYSICS: no layer named '" + std::string(name) + "'");
  return layer;
}

const std::string& LayerMask::LayerToName(int layer) { return PhysicsLayers().LayerName(layer); }

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  // An unknown name comes back as -1, whose bit is 0, so the mask is unaffected. Layers 3 and 8
  // together give 0x108.
  for (std::string_view name : names) mask |= LayerBit(NameToLayer(name));
  return mask;
}

}  // namespace engine
