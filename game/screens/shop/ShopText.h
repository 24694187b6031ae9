// Texts the shop's screens compose.
#pragma once
#include <string>

namespace game {

// The current language's text of a name key (an item's or a skin's Name); the key itself
// when the language has none, so an untranslated name still shows.
std::string LocalisedName(const std::string& key);

// The current language's text of `key`, or `fallback` when it has none.
std::string LocalText(const std::string& key, const std::string& fallback);

}  // namespace game
