/*
 * Turns the locale environment into a language in two steps: pick the first non-empty variable,
 * then parse its text. The parser touches no environment, so it can be run on a plain string.
 */
#include "engine/platform/SystemLanguage.h"

#include <cctype>
#include <cstdlib>

namespace engine {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // tolower needs a value in unsigned char range; a negative char would be undefined behaviour.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

SystemLanguage LanguageFromLocale(std::string_view locale) {
  // "zh_CN.UTF-8@modifier": only the language and the region matter.
  const size_t cut = locale.find_first_of(".@");
  // With no separator, `cut` is npos and substr keeps the whole text.
  const std::string name = Lower(locale.substr(0, cut));
  if (name.empty() || name == "c" || name == "posix") return SystemLanguage::Unknown;
  // "zh_Hant_TW" splits at the first separator into "zh" and "hant_tw", which is why the script
  // tests below use starts_with.
  const size_t sep = name.find_first_of("_-");
  const std::string language = name.substr(0, sep);
  const std::string region = sep == std::string::npos ? std::string() : name.substr(sep + 1);
  if (language == "en") return SystemLanguage::English;
  if (language != "zh") return SystemLanguage::Other;
  if (region == "cn" || region == "sg" || region.starts_with("hans")) return SystemLanguage::ChineseSimplified;
  if (region == "tw" || region == "hk" || region == "mo" || region.starts_with("hant")) return SystemLanguage::ChineseTraditional;
  // Bare "zh" or an unlisted region lands here, leaving the script undecided.
  return SystemLanguage::Chinese;
}

std::string SystemLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return {};
}

SystemLanguage GetSystemLanguage() { return LanguageFromLocale(SystemLocaleName()); }

const char* SystemLanguageName(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Unknown: return "Unknown";
    case SystemLanguage::English: return "English";
    case SystemLanguage::Chinese: return "Chinese";
    case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
    case SystemLanguage::Other: return "Other";
  }
  return "Unknown";
}

}  // namespace engine
