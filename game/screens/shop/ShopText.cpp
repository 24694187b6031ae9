/*
 * Looks up texts through LocalManager and treats an empty result as missing, so callers get the
 * key or their fallback instead of a blank.
 */
#include "game/screens/shop/ShopText.h"

#include "game/localisation/LocalManager.h"

namespace game {

std::string LocalisedName(const std::string& key) {
  std::string text = LocalManager::Instance().GetLocalText(key);
  return text.empty() ? key : text;
}

std::string LocalText(const std::string& key, const std::string& fallback) {
  std::string text = LocalManager::Instance().GetLocalText(key, fallback);
  return text.empty() ? fallback : text;
}

}  // namespace game
