// Blocking read of a text asset by its content key ("Data/TbItem.csv").
#pragma once
#include <optional>
#include <string>

namespace engine {

// The asset's text, or nothing (with one "ASSETS:" log line) when the key has no file.
std::optional<std::string> LoadTextAsset(const std::string& key);

}  // namespace engine
