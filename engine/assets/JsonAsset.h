// A JSON document: templates, scenes and data assets. Kept apart from Asset.h so
// that only the code that reads documents pays for the JSON header.
#pragma once
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/JsonLib.h"

namespace engine {

class JsonAsset : public Asset {
 public:
  nlohmann::ordered_json json;
  std::string file;  // for error messages
};

}  // namespace engine
