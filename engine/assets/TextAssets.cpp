#include "engine/assets/TextAssets.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {

std::optional<std::string> LoadTextAsset(const std::string& key) {
  auto text = ReadWholeFile(ContentRoot() / key);
  if (!text) LogError("ASSETS: no text asset '" + key + "'");
  return text;
}

}  // namespace engine
