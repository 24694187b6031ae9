// A component field that names an asset by key: loaded through the store when the
// tree is read (ComponentRegistry.h reads it). Apart so component headers stay light.
#pragma once
#include <memory>
#include <string>

namespace engine {

template <class T>
struct AssetRef {
  std::string key;
  std::shared_ptr<T> asset;
  T* get() const { return asset.get(); }
  explicit operator bool() const { return static_cast<bool>(asset); }
};

}  // namespace engine
