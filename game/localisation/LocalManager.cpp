/*
 * Holds the current language and answers text look-ups from its string table. Init reads the
 * language list and SetStyle moves within it; both clamp the index, reload the strings and then
 * raise OnUpdateEvents, so subscribers see the new table. The look-ups all go through
 * languageStrings.Find and differ in what a missing key gives and whether it is logged.
 */
#include "game/localisation/LocalManager.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/framework/ConfigText.h"
#include "game/localisation/LocalBase.h"

namespace game {
namespace {

void LogMissingKey(const std::string& key) { engine::LogWarning("[Localized] Can`t find Key:" + key); }

}  // namespace

DataLoadResult LocalManager::Init(int lanIndex) {
  const std::string file(LanguageListEx::kFile);
  const std::optional<std::string> text = LoadConfigText(file);
  if (!text) return DataLoadResult::Fail(file, 0, "the language list's text asset is missing");
  if (DataLoadResult result = languages.LoadFromText(*text); !result.ok) return result;
  // Both lists are read from the same text by the same splitting rules, so an index means the same
  // language in each.
  if (DataLoadResult result = LanguageListEx::LoadFromText(*text); !result.ok) return result;
  // A text without lines passes both loaders, so the empty list has to be caught here.
  if (languages.NameList.empty()) return DataLoadResult::Fail(file, 0, "the language list holds no language");
  // Clamp reads the size of NameList, so the list must be loaded first.
  _style = Clamp(lanIndex);
  engine::LogInfo("Language：" + LanguageName());
  LoadStrings();
  OnUpdateEvents.Invoke();
  return DataLoadResult::Ok();
}

void LocalManager::SetStyle(int value) {
  if (value == _style) return;
  _style = Clamp(value);
  // The table must be reloaded before the relabelling below, because each text looks its key up
  // there.
  LoadStrings();
  engine::LogInfo(engine::Format("更新所有语言相关文本-->{0}:{1}", _style, LanguageName()));
  // By index: a text may register while the others relabel.
  for (size_t i = 0; i < _items.size(); ++i) _items[i]->UpdateInfo();
  OnUpdateEvents.Invoke();
}

int LocalManager::Clamp(int value) const {
  const int count = static_cast<int>(languages.NameList.size());
  // std::clamp needs its lower bound not above the upper one, which 0 and -1 would break. With 3
  // languages, 7 becomes 2 and -1 becomes 0.
  if (count == 0) return 0;
  return std::clamp(value, 0, count - 1);
}

std::string LocalManager::LanguageKey() const {
  return static_cast<size_t>(_style) < languages.KeyList.size() ? languages.KeyList[_style] : std::string();
}

std::string LocalManager::LanguageName() const {
  return static_cast<size_t>(_style) < languages.NameList.size() ? languages.NameList[_style] : std::string();
}

void LocalManager::LoadStrings() {
  if (_style < 0 || static_cast<size_t>(_style) >= languages.KeyList.size()) return;
  // Add keeps the first text of a key, so without this the previous language's texts would win
  // over the new ones.
  languageStrings.Clear();
  for (std::string_view name : strFiles) {
    // For a key "en" the first path is "Data/en/CodeStrings.csv".
    const std::string path = "Data/" + languages.KeyList[_style] + "/" + std::string(name) + ".csv";
    const std::optional<std::string> text = LoadConfigText(path);
    if (!text) {
      engine::LogError("Load localized file error. File:" + path);
      engine::LogError("the string file's text asset is missing");
      // A missing file costs only its own keys; the other file is still loaded.
      continue;
    }
    languageStrings.LoadFromText(*text);
  }
}

std::string LocalManager::GetLocalText(const std::string& key) const {
  const std::string* text = languageStrings.Find(key);
  return text ? *text : std::string();
}

std::string LocalManager::GetLocalText(const std::string& key, const std::string& def) const {
  if (const std::string* text = languageStrings.Find(key)) return *text;
  if (!def.empty()) LogMissingKey(key);
  return def;
}

void LocalManager::TryGetLocalText(const std::string& key, std::string& inVar) const {
  if (const std::string* text = languageStrings.Find(key)) {
    inVar = *text;
    return;
  }
  if (!inVar.empty()) LogMissingKey(key);
}

std::string LocalManager::GetLocalAsset(const std::string& key) const {
  if (const std::string* text = languageStrings.Find(key)) return *text;
  LogMissingKey(key);
  return {};
}

void LocalManager::TryGetLocalText(const engine::ComponentField& field, engine::Component& typeObj) const {
  // The name is used only in messages: the object's registered name, or the field's type name when
  // it has none.
  const std::string* registered = engine::ComponentRegistry::Instance().NameOf(typeObj);
  const std::string typeName = registered ? *registered : field.typeName;
  if (!field.IsText()) {
    engine::LogWarning("field :" + field.name + " of Type: " + typeName + " is not a string type ");
    return;
  }
  std::string* text = field.text(typeObj);
  // A field of another class has no slot in this object to write.
  if (!text) {
    engine::LogError("[Localized] field " + field.typeName + "." + field.name + " does not belong to " + typeName);
    return;
  }
  TryGetLocalText(field.name, *text);
}

// The pointer is not owned and duplicates are not checked; the flag in LocalBase keeps each text
// registered once.
void LocalManager::AddItem(LocalBase* item) { _items.push_back(item); }

void LocalManager::RemoveItem(LocalBase* item) {
  const auto it = std::find(_items.begin(), _items.end(), item);
  // Erasing keeps the order of the rest, and an unknown item is ignored.
  if (it != _items.end()) _items.erase(it);
}

}  // namespace game
