// Blocking read of a text asset by its content key ("Data/TbItem.csv").
#pragma once
#include <optional>
#include <string>

namespace engine {

// The asset's text, through the shared asset store when there is one (else read from
// the content folder); nothing, with one "ASSETS:" log line, when the key has no asset.
std::optional<std::string> LoadTextAsset(const std::string& key);

}  // namespace engine
