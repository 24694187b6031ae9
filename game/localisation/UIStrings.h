// The texts that screens compose in code (hints, toasts, questions). Each is a named
// static text whose name is its key in the string files; every load of the string
// table replaces the texts the language has, and keeps the others as they were.
#pragma once
#include <span>
#include <string>
#include <string_view>

namespace game {

class LocalStringTable;

struct UIStrings {
  static inline std::string ReviveNotifyStr =
      "Only <color=#FCA000>{0}</color> points to beating <color=#FCA000>{1}</color>!";
  static inline std::string HaveBoardStr = "You Have:  {0}";
  static inline std::string ConnectionError = "Connection Error\r\n<color=#F7D80F>Check Settings!</color>";
  static inline std::string ChangeLanguageStr =
      "Change?\r\n<color=#6170E3>Are you sure you want to change the language to:</color>\r\n{0}";
  static inline std::string PickUpToUnlockStr = "Pick up {0} {1} to unlock.";
  static inline std::string AskContinueTitle = "暂停";
  static inline std::string AskContinueStr = "是否继续？";
  static inline std::string AskContinueYes = "继续";
  static inline std::string AskContinueNo = "退出";
  static inline std::string HintNoGold = "金币不足";
  static inline std::string EnableOn = "开";
  static inline std::string EnableOff = "关";

  // A text and its key, in declaration order.
  struct Entry {
    std::string_view name;
    std::string* text;
  };
  static std::span<const Entry> Entries();

  // Takes the current language's text of every key that has one; subscribed to
  // LocalManager::OnUpdateEvents by the start-up before the service starts.
  static void UpdateLocalStrings();
  // Adds every text to a string table, for writing a string file.
  static void GetLocalStrings(LocalStringTable& table);
};

}  // namespace game
