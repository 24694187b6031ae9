// What the asset store hands out: one object per loaded catalog entry.
// Modules derive their own kinds (meshes, clips, controllers) from Asset.
#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class AssetKind {
  Template,
  Scene,
  Sprite,
  Texture,
  Material,
  Mesh,
  AudioClip,
  AnimatorController,
  DataAsset,
  TextAsset,
};

const char* AssetKindName(AssetKind kind);
bool AssetKindFromName(std::string_view name, AssetKind& kind);

class Asset {
 public:
  virtual ~Asset() = default;
  AssetKind kind = AssetKind::TextAsset;
  std::string key;
};

using AssetPtr = std::shared_ptr<Asset>;

// CSV tables and other plain text.
class TextAsset : public Asset {
 public:
  std::string text;
};

// Templates, scenes and data assets (JsonAsset.h: the document needs the whole JSON header).
class JsonAsset;

}  // namespace engine
