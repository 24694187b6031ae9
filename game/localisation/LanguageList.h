// The language list "Data/Language.csv": one line per language, its folder key and
// then its name written in every language (cell j + 1 = the name in language j).
// LanguageList keeps the keys and the names in language 0 for the localisation
// service; LanguageListEx keeps every line for the language dialog.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/framework/DataLoadResult.h"

namespace game {

struct Language {
  int INDEX = 0;                   // the line's position among the languages, from 0
  std::string Key;                 // the language's folder under "Data/"
  std::vector<std::string> Names;  // Names[j]: the language's name in language j
};

class LanguageList {
 public:
  std::vector<std::string> KeyList;   // cell 0 of each line
  std::vector<std::string> NameList;  // each language's name in language 0

  // Reads the list; a line without a comma fails (with its line) and leaves both lists empty.
  DataLoadResult LoadFromText(std::string_view text);
};

class LanguageListEx {
 public:
  static constexpr std::string_view kFile = "Data/Language.csv";

  // Reads kFile; a missing file fails.
  static DataLoadResult LoadData();
  // Replaces the languages; a line without a comma or a key already listed fails
  // (with its line) and leaves the languages as they were.
  static DataLoadResult LoadFromText(std::string_view text);

  // Key -> language; loads kFile first when nothing is loaded.
  static const std::unordered_map<std::string, Language>& Datas();
  // The languages in line order; loads like Datas.
  static const std::vector<Language>& List();
  // The language with that key, or nullptr; never loads.
  static const Language* GetData(const std::string& key);

  // The name of language lanIndex in itself / in language nowIndex; an index outside
  // the list gives the empty text and a warning.
  static std::string GetLanName(int lanIndex);
  static std::string GetLanName(int lanIndex, int nowIndex);

 private:
  static void EnsureLoaded();

  static inline bool loaded_ = false;
  static inline std::vector<Language> list_;
  static inline std::unordered_map<std::string, Language> datas_;
};

}  // namespace game
