/*
 * Checks the texts of the supported languages against one another and against the keys the game
 * looks up. The suite loads each language once through LocalManager and keeps its strings, log and
 * load result for the tests to share, indexed by language number. KeysInUse gathers keys from the
 * built-in UI strings, a few fixed names and the configuration tables, while another test scans
 * the game's sources for literal lookups. Placeholders and Count are the measures by which texts
 * are compared.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <set>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/config/ConfigTables.h"
#include "game/localisation/LanguageList.h"
#include "game/localisation/LocalManager.h"
#include "game/localisation/UIStrings.h"

namespace game {
namespace {

constexpr int kLanguages = 3;  // 0 Simplified Chinese, 1 Traditional Chinese, 2 English

// The placeholders {n} (or {n:format}) of a text.
std::set<int> Placeholders(const std::string& text) {
  // A set, so a placeholder used twice counts once and the order of use does not matter: a
  // translation may move its values around.
  std::set<int> found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    size_t j = i + 1;
    int n = 0;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') n = n * 10 + (text[j++] - '0');
    // Needs at least one digit and then a closing brace or a colon. "{0} of {1:N0}" gives 0 and 1,
    // while "{}", "{a}" and an unfinished "{2" give nothing.
    if (j > i + 1 && j < text.size() && (text[j] == '}' || text[j] == ':')) found.insert(n);
  }
  return found;
}

// Counts occurrences that do not overlap, since each search resumes behind the last match: "aa" is
// found twice in "aaaa", at 0 and 2. The part must not be empty, or the search would stay in one
// place for ever.
size_t Count(const std::string& text, std::string_view part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The string table of every language, loaded through the service as the game does.
class StringsContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tables = new std::vector<LocalStringTable>();
    logs = new std::vector<std::vector<engine::CaptureLog::Line>>();
    results = new std::vector<DataLoadResult>();
    for (int language = 0; language < kLanguages; ++language) {
      // Each language starts from a new manager, so no strings of the previous one can hide a gap.
      // The table is copied out before the next round destroys its owner.
      LocalManager::DestroyInstance();
      // Lives for one round, so the lines saved below belong to this language alone.
      engine::CaptureLog log;
      results->push_back(LocalManager::Instance().Init(language));
      tables->push_back(LocalManager::Instance().languageStrings);
      logs->push_back(log.lines());
    }
    LocalManager::DestroyInstance();
    engine::CaptureLog quiet;
    // The rows loaded here supply keys to KeysInUse, which reads the lists without loading them.
    DatasLoaderTables();
  }
  static void TearDownTestSuite() {
    delete tables;
    delete logs;
    delete results;
  }
  static void DatasLoaderTables() {
    TbAchievementConfigsList::LoadData();
    TbMissionConfigsList::LoadData();
    TbCharacterSkillConfigsList::LoadData();
    TbBoradSkillConfigsList::LoadData();
    TbCharacterSkinList::LoadData();
    TbCharacterList::LoadData();
    TbBoardList::LoadData();
  }

  struct KeyInUse {
    std::string key;
    // For UI strings this is taken from the built-in text, for other keys it is written out in
    // KeysInUse. A lookup that starts passing another value needs its number changed there.
    int arguments;     // how many values the code formats the text with
    bool showsAll = true;  // false where a text may leave a value out (a board skill without a number)
  };

  // Every key that code looks up.
  static std::vector<KeyInUse> KeysInUse() {
    std::vector<KeyInUse> keys;
    // The built-in text sets the standard: with {0} and {1} in it, each language must use exactly
    // those two.
    for (const UIStrings::Entry& entry : UIStrings::Entries())
      keys.push_back({std::string(entry.name), static_cast<int>(Placeholders(*entry.text).size())});
    // Joined to the prefix, these give keys such as "Guild_Arrow_Up".
    for (const char* arrow : {"Arrow_Up", "Arrow_Left", "Arrow_Down", "Arrow_Right"})
      keys.push_back({std::string("Guild_") + arrow, 0});
    keys.push_back({"UI_GamePlay/GetItem", 0});
    keys.push_back({"DlgSignIn/BG/Content/Down/ImageBG/Left/TextBottomTitle", 2});
    keys.push_back({"AllMissions", 1});
    // A skin has two keys: with Id 3 they are "Hero_Name_3" and "TbCharacterSkin.3.Name".
    for (const TbCharacterSkin& skin : TbCharacterSkinList::List()) {
      keys.push_back({"Hero_Name_" + std::to_string(skin.Id), 0});
      keys.push_back({"TbCharacterSkin." + std::to_string(skin.Id) + ".Name", 0});
    }
    for (const TbCharacter& row : TbCharacterList::List()) keys.push_back({"TbCharacter." + std::to_string(row.Id) + ".Name", 0});
    for (const TbBoard& row : TbBoardList::List()) keys.push_back({"TbBoard." + std::to_string(row.Id) + ".Name", 0});
    // Here the row holds the key itself, so a changed table brings its new keys under test.
    for (const TbMissionConfigs& row : TbMissionConfigsList::List()) keys.push_back({row.MissionDetail, 1});
    for (const TbAchievementConfigs& row : TbAchievementConfigsList::List()) {
      keys.push_back({row.AchievementNameKey, 0});
      keys.push_back({row.AchievementDetailKey, 1});
    }
    for (const TbCharacterSkillConfigs& row : TbCharacterSkillConfigsList::List()) keys.push_back({row.SkillDesc, 1});
    for (const TbBoradSkillConfigs& row : TbBoradSkillConfigsList::List()) keys.push_back({row.SkillDesc, 1, false});
    return keys;
  }

  static inline std::vector<LocalStringTable>* tables = nullptr;
  static inline std::vector<std::vector<engine::CaptureLog::Line>>* logs = nullptr;
  static inline std::vector<DataLoadResult>* results = nullptr;
};

TEST_F(StringsContent, TheLanguageListServesTheThreeSystemLanguages) {
  LanguageListEx::LoadData();
  const auto& list = LanguageListEx::List();
  ASSERT_EQ(list.size(), static_cast<size_t>(kLanguages));
  // Each language carries one name for each language in the list, so adding one means extending
  // the others too.
  for (const Language& language : list) EXPECT_EQ(language.Names.size(), list.size()) << language.Key;
  EXPECT_EQ(LanguageListEx::GetLanName(0), "简体中文");
  EXPECT_EQ(LanguageListEx::GetLanName(1), "繁體中文");
  EXPECT_EQ(LanguageListEx::GetLanName(2), "English");
}

TEST_F(StringsContent, EveryStringFileLoadsWithoutASingleWarning) {
  for (int language = 0; language < kLanguages; ++language) {
    EXPECT_TRUE((*results)[language].ok) << (*results)[language].ToText();
    for (const auto& line : (*logs)[language]) {
      // Anything above Info is a failure, even when the load itself reported success.
      if (line.level == engine::LogLevel::Info) continue;
      ADD_FAILURE() << "language " << language << ": " << line.message;
    }
    EXPECT_GT((*tables)[language].size(), 0u);
  }
}

TEST_F(StringsContent, EveryKeyInUseExistsInAllLanguages) {
  for (const KeyInUse& use : KeysInUse()) {
    for (int language = 0; language < kLanguages; ++language) {
      const std::string* text = (*tables)[language].Find(use.key);
      if (!text) {
        ADD_FAILURE() << "language " << language << " lacks " << use.key;
        continue;
      }
      // No place waits for a value the code does not pass, and the values that must show have a place.
      const std::set<int> places = Placeholders(*text);
      // Indices start at 0, so with one argument {0} passes and {1} fails. Together with the count
      // below, this means the places are exactly 0 to arguments - 1, with no gap.
      for (int n : places) EXPECT_LT(n, use.arguments) << "language " << language << " " << use.key << ": " << *text;
      if (use.showsAll) {
        EXPECT_EQ(static_cast<int>(places.size()), use.arguments) << "language " << language << " " << use.key << ": " << *text;
      }
    }
  }
}

// Keys written literally in the game's code, found by reading its sources, so a new
// lookup cannot ship without its texts.
TEST_F(StringsContent, EveryKeyTheCodeNamesLiterallyExistsInAllLanguages) {
  const std::filesystem::path sources = engine::ContentRoot().parent_path() / "game";
  if (!std::filesystem::is_directory(sources)) GTEST_SKIP() << "no game sources beside the content";
  // The opening quote is part of the search, so calls that pass a variable are not matched; their
  // keys have to come from KeysInUse.
  const std::string call = "GetLocalText(\"";
  int found = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
    if (!entry.is_regular_file()) continue;
    const std::string text = engine::ReadWholeFile(entry.path()).value_or("");
    for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
      const size_t start = at + call.size();
      const size_t end = text.find('"', start);
      if (end == std::string::npos) break;
      const std::string key = text.substr(start, end - start);
      ++found;
      for (int language = 0; language < kLanguages; ++language)
        EXPECT_NE((*tables)[language].Find(key), nullptr)
            << "language " << language << " lacks " << key << " (" << entry.path().filename().string() << ")";
    }
  }
  // Guards the scan itself: if the call were renamed, the loop would find nothing and the test
  // would otherwise pass without checking a key.
  EXPECT_GT(found, 0);
}

TEST_F(StringsContent, TranslationsHaveTheSameKeysPlaceholdersAndTags) {
  const LocalStringTable& reference = (*tables)[0];
  // Equal sizes, along with finding each reference key below, mean that the key sets are the same;
  // an extra key in a translation shows up here.
  for (int language = 1; language < kLanguages; ++language)
    EXPECT_EQ((*tables)[language].size(), reference.size()) << "language " << language;
  for (const auto& [key, text] : reference.Entries()) {
    for (int language = 1; language < kLanguages; ++language) {
      const std::string* other = (*tables)[language].Find(key);
      if (!other) {
        ADD_FAILURE() << "language " << language << " lacks " << key;
        continue;
      }
      EXPECT_EQ(Placeholders(*other), Placeholders(text)) << key;
    }
    for (int language = 0; language < kLanguages; ++language) {
      const std::string& translated = *(*tables)[language].Find(key);
      // Compares numbers of tags, not their order or nesting.
      EXPECT_EQ(Count(translated, "<color="), Count(translated, "</color>")) << "language " << language << " " << key;
      // Three values cover placeholders {0} to {2}; a text that Format rejects by throwing fails
      // here instead of on screen.
      EXPECT_NO_THROW(engine::Format(translated, 1, 2, 3));
    }
  }
}

}  // namespace
}  // namespace game
