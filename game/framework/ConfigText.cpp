/*
 * Fetches text from the installed source, or from the engine's text assets when none is set, and
 * strips a leading byte-order mark.
 */
#include "game/framework/ConfigText.h"

#include <string_view>
#include <utility>

#include "engine/assets/TextAssets.h"

namespace game {
namespace {

// A function-local static is built on first use, so it is ready even during static initialisation.
ConfigTextSource& Source() {
  static ConfigTextSource source;
  return source;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::optional<std::string> LoadConfigText(const std::string& key) {
  std::optional<std::string> text = Source() ? Source()(key) : engine::LoadTextAsset(key);
  if (text && std::string_view(*text).starts_with(kByteOrderMark)) text->erase(0, kByteOrderMark.size());
  return text;
}

ConfigTextSource SetConfigTextSource(ConfigTextSource source) { return std::exchange(Source(), std::move(source)); }

}  // namespace game
