// Reading DataRef fields (AssetRef.h): a data asset read into a registered struct, once
// per asset store and shared by every field that names it, so identity holds across
// trees and a reference costs one lookup when a tree is read.
//
//   RegisterDataAsset<TrackStyle>();            // once, where TrackStyle is complete
//   DataRef<TrackStyle> style;                  // a field: "style": "StyleKey"
//
// The struct type may be incomplete where a DataRef field of it is registered; only
// RegisterDataAsset needs it whole. Include this header wherever such a field is registered.
#pragma once
#include <memory>
#include <string>

#include "engine/assets/ComponentRegistry.h"

namespace engine {

namespace detail {
// A key per struct type that needs no complete type (typeid would).
template <class T>
inline const char kDataType = 0;
using DataType = const void*;
using DataReader = std::shared_ptr<void> (*)(const Json& json, FieldContext& ctx, std::string& error);
void AddDataReader(DataType type, DataReader reader);
}  // namespace detail

// Lets DataRef<T> fields read T data assets; T must be registered with RegisterStruct.
template <class T>
void RegisterDataAsset() {
  detail::AddDataReader(&detail::kDataType<T>,
                        [](const Json& json, FieldContext& ctx, std::string& error) -> std::shared_ptr<void> {
                          auto data = std::make_shared<T>();
                          if (!ReadField(json, *data, ctx, error)) return nullptr;
                          return data;
                        });
}

// The data asset `key` read as `type` through the store of `ctx`; nothing, with
// `error` set, when it is missing, not a data asset, unregistered, unreadable or
// names itself through its own references.
std::shared_ptr<void> LoadDataForField(const std::string& key, detail::DataType type, FieldContext& ctx,
                                       std::string& error);

template <class T>
struct FieldConverter<DataRef<T>> {
  static bool Read(const Json& j, DataRef<T>& out, FieldContext& ctx, std::string& error) {
    if (j.is_null()) {
      out = {};
      return true;
    }
    if (!j.is_string()) return error = "expected a data asset key", false;
    std::shared_ptr<void> data = LoadDataForField(j.get<std::string>(), &detail::kDataType<T>, ctx, error);
    if (!data) return false;
    out.key = j.get<std::string>();
    out.data = std::static_pointer_cast<T>(data);
    return true;
  }
};

}  // namespace engine
