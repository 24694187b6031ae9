// The one way the configuration tables and the string files get their text:
// a content key ("Data/TbItem.csv") in, the file's text out. Routing every read
// through here lets the asset store (or a test) take over in a single place.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace game {

using ConfigTextSource = std::function<std::optional<std::string>(const std::string& key)>;

// The text of a content key, without a leading UTF-8 byte-order mark (it would
// otherwise stick to the first column name or key); nothing when absent.
std::optional<std::string> LoadConfigText(const std::string& key);

// Replaces where texts come from (nullptr restores the content folder) and returns the previous source.
ConfigTextSource SetConfigTextSource(ConfigTextSource source);

}  // namespace game
