// Component fields that name assets by key, loaded through the store when the tree is
// read: AssetRef (any asset; ComponentRegistry.h reads it) and DataRef (a data asset read
// into a registered struct; DataRef.h reads it). Apart so component headers stay light.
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

// The struct is read once per asset store and shared by every field naming it, so two
// references to one asset compare equal. T may be incomplete where this is declared.
template <class T>
struct DataRef {
  std::string key;
  std::shared_ptr<T> data;
  T* get() const { return data.get(); }
  T* operator->() const { return data.get(); }
  T& operator*() const { return *data; }
  explicit operator bool() const { return static_cast<bool>(data); }
  bool operator==(const DataRef& other) const { return data == other.data; }
};

}  // namespace engine
