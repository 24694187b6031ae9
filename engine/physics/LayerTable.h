// The 32 named physics layers and which pairs of them collide. A node's layer
// (Node::layer) picks its row; query masks are sets of bits 1 << layer.
// The project's table is read from "physics/layers.json" under the content root
// the first time anything asks for it (see PhysicsLayers).
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

constexpr int kLayerCount = 32;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// The bit of one layer in a mask; 0 for a number outside 0 … 31.
constexpr uint32_t LayerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u;
}

class LayerTable {
 public:
  // Layer 0 is "Default", the others unnamed, and every pair collides.
  LayerTable();

  // Replaces the table with one read from JSON text:
  //   { "layers": { "0": "Default", "8": "Player", ... },
  //     "collisions": { "Player": ["Land", "Item"], ... } }
  // Listed pairs collide both ways; pairs not listed do not. On any error the table
  // is unchanged, the result is false, and one log line names `source` and the place.
  bool LoadFromJson(std::string_view text, std::string_view source);
  // The same from a file; a missing or unreadable file is an error too.
  bool LoadFromFile(const std::filesystem::path& path);

  // The layer's name; empty for an unnamed layer or a number outside 0 … 31.
  const std::string& LayerName(int layer) const;
  // The number of the layer with that name, or -1 (no log line; see LayerMask).
  int LayerIndex(std::string_view name) const;
  void SetLayerName(int layer, std::string name);

  // Whether colliders on the two layers meet in the collision pass.
  bool Collides(int a, int b) const { return (CollisionMask(a) & LayerBit(b)) != 0; }
  // Sets one pair, both ways.
  void SetCollides(int a, int b, bool collide);
  // The layers that `layer` collides with, as a mask; 0 for a number outside 0 … 31.
  uint32_t CollisionMask(int layer) const { return LayerBit(layer) ? masks_[layer] : 0u; }
  const std::array<uint32_t, kLayerCount>& collisionMasks() const { return masks_; }

 private:
  std::array<std::string, kLayerCount> names_;
  std::array<uint32_t, kLayerCount> masks_;
};

// The table that the physics system and LayerMask read. Loaded from
// ContentRoot()/"physics/layers.json" on first use; when that fails (one log line)
// it stays the default table. Tests may assign another table to it.
LayerTable& PhysicsLayers();

// Name lookups over PhysicsLayers(), for set-up code (never per frame).
struct LayerMask {
  // The layer's number, or -1 with one log line when no layer has that name.
  static int NameToLayer(std::string_view name);
  // The layer's name; empty when it has none.
  static const std::string& LayerToName(int layer);
  // The mask of the named layers; an unknown name adds nothing and logs one line.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static uint32_t GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
};

}  // namespace engine
