// The localisation service: the language list, the current language and its string
// table. It answers text look-ups by key, switches the language on request, relabels
// every registered self-localising text and then tells its subscribers.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"
#include "game/framework/DataLoadResult.h"
#include "game/framework/Singleton.h"
#include "game/localisation/LanguageList.h"
#include "game/localisation/LocalStringTable.h"

namespace engine {
class Component;
struct ComponentField;
}  // namespace engine

namespace game {

class LocalBase;

// The one service is reached as LocalManager::Instance(), created on first use.
class LocalManager : public Singleton<LocalManager> {
 public:
  // The names of a language's string files, in load order: a key in both keeps the first file's text.
  static constexpr std::array<std::string_view, 2> strFiles = {"CodeStrings", "UIStrings"};

  // Loads the language list, selects lanIndex (clamped into the list), loads that
  // language's strings and raises OnUpdateEvents once. A missing or malformed
  // language list, or one without languages, is returned as the error for the
  // loading screen; nothing else is changed then.
  DataLoadResult Init(int lanIndex);

  int Style() const { return _style; }
  // Switches the language (clamped into the list): reloads the strings, relabels
  // every registered text, then raises OnUpdateEvents. The current index does nothing.
  void SetStyle(int value);

  std::string LanguageKey() const;   // KeyList[Style], the folder of the current language
  std::string LanguageName() const;  // the current language's name in language 0
  const std::vector<std::string>& AllLanguage() const { return languages.NameList; }

  // The text of key, or the empty text; logs nothing.
  std::string GetLocalText(const std::string& key) const;
  // The text of key, or def; a missing key with a non-empty def logs the missing-key warning.
  std::string GetLocalText(const std::string& key, const std::string& def) const;
  // inVar becomes the text of key when present; otherwise it stays, with the warning when it is not empty.
  void TryGetLocalText(const std::string& key, std::string& inVar) const;
  // The text of key, or the empty text with the missing-key warning.
  std::string GetLocalAsset(const std::string& key) const;
  // The same for a registered field of a component, keyed by the field's name: a text
  // field takes the key's text when there is one; a field of another kind is left
  // alone with a warning.
  void TryGetLocalText(const engine::ComponentField& field, engine::Component& typeObj) const;

  // Registration of the self-localising texts, in registration order.
  void AddItem(LocalBase* item);
  void RemoveItem(LocalBase* item);

  // Raised after every load of the string table: at the end of Init and of every switch.
  engine::Signal<> OnUpdateEvents;

  LanguageList languages;
  LocalStringTable languageStrings;

 private:
  int Clamp(int value) const;
  void LoadStrings();

  int _style = 0;
  std::vector<LocalBase*> _items;
};

}  // namespace game
