/*
 * Links the static texts to their keys through one table, which drives both the update from the
 * current language and the export.
 */
#include "game/localisation/UIStrings.h"

#include "game/localisation/LocalManager.h"
#include "game/localisation/LocalStringTable.h"

namespace game {

std::span<const UIStrings::Entry> UIStrings::Entries() {
  // The table holds pointers, so it reaches the current texts; a text not listed here is neither
  // updated nor exported.
  static const Entry entries[] = {
      {"ReviveNotifyStr", &ReviveNotifyStr},   {"HaveBoardStr", &HaveBoardStr},
      {"ConnectionError", &ConnectionError},   {"ChangeLanguageStr", &ChangeLanguageStr},
      {"PickUpToUnlockStr", &PickUpToUnlockStr}, {"AskContinueTitle", &AskContinueTitle},
      {"AskContinueStr", &AskContinueStr},     {"AskContinueYes", &AskContinueYes},
      {"AskContinueNo", &AskContinueNo},       {"HintNoGold", &HintNoGold},
      {"EnableOn", &EnableOn},                 {"EnableOff", &EnableOff},
  };
  return entries;
}

void UIStrings::UpdateLocalStrings() {
  const LocalManager& local = LocalManager::Instance();
  for (const Entry& entry : Entries()) {
    std::string text = local.GetLocalText(std::string(entry.name));
    // The string table stores no empty values, so empty means the key is missing and the text
    // stays.
    if (!text.empty()) *entry.text = std::move(text);
  }
}

void UIStrings::GetLocalStrings(LocalStringTable& table) {
  for (const Entry& entry : Entries()) table.AddEx(std::string(entry.name), *entry.text);
}

}  // namespace game
