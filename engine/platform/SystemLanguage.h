// The player's system language, read from the locale environment
// (LC_ALL, then LC_MESSAGES, then LANG, the first one set and not empty).
#pragma once
#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage { Unknown, English, Chinese, ChineseSimplified, ChineseTraditional, Other };

// The language of a locale name such as "zh_CN.UTF-8", "zh_TW", "en_GB" or "C";
// Unknown for an empty name and for "C" or "POSIX".
SystemLanguage LanguageFromLocale(std::string_view locale);

// The locale name the environment gives (LC_ALL, LC_MESSAGES, LANG), or "" when none is set.
std::string SystemLocaleName();

// LanguageFromLocale(SystemLocaleName()).
SystemLanguage GetSystemLanguage();

const char* SystemLanguageName(SystemLanguage language);

}  // namespace engine
