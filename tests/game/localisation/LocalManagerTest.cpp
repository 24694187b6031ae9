/*
 * Runs LocalManager over an in-memory set of three languages and checks initialisation, switching,
 * lookups, relabelling and the built-in and table texts. Init reads the language list and then the
 * string files of the chosen language; SetStyle rereads the string files, relabels registered
 * texts and raises OnUpdateEvents last. The manager is a singleton, so tests that need a fresh
 * start destroy it and let Instance make another. Script texts are driven by calling OnCreate and
 * OnStart directly, without an engine.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Format.h"
#include "game/config/ConfigTables.h"
#include "game/localisation/LocalBase.h"
#include "tests/game/localisation/LocalisationTestSupport.h"
#include "tests/support/ConfigTableFixtures.h"

namespace game {
namespace {

// A label held in memory. The text component keeps a pointer to it, so the tests declare the label
// first and it is destroyed after the text.
class FakeLabel : public ILocalTextTarget {
 public:
  explicit FakeLabel(std::string text) : text(std::move(text)) {}
  std::string GetText() const override { return text; }
  void SetText(const std::string& value) override { text = value; }
  std::string text;
};

// Counts how often it is asked to relabel. OnStart already does so once, so a started text has 1
// before any switch.
class CountingText : public LocalBase {
 public:
  void UpdateInfo() override { ++updates; }
  int updates = 0;
};

// Indexes follow the rows of the list: 0 is zh, 1 is hk and 2 is en. The first cell of a row is
// also the folder its string files are read from.
class LocalManagerTest : public LocalisationTest {
 protected:
  void SetUp() override {
    LocalisationTest::SetUp();
    files["Data/Language.csv"] = "zh,中文,中文,Chinese\r\nhk,繁中,繁中,TradChinese\r\nen,英文,英文,English\r\n";
    // Several tests rely on the gaps in these files: OnlyZh exists in zh alone, Both is in two zh
    // files with different values, hk has no HintNoGold and an empty EnableOn, and the en
    // HaveBoardStr has an unclosed brace.
    files["Data/zh/CodeStrings.csv"] = "Hello,你好\r\nOnlyZh,只有中文\r\nBoth,code\r\nHintNoGold,金币不够\r\n";
    files["Data/zh/UIStrings.csv"] = "Both,ui\r\nTitle,标题\r\n";
    files["Data/hk/CodeStrings.csv"] = "Hello,妳好\r\nEnableOn,\r\n";
    files["Data/hk/UIStrings.csv"] = "Title,標題\r\n";
    files["Data/en/CodeStrings.csv"] = "Hello,Hello\r\nHintNoGold,Not enough gold\r\nHaveBoardStr,You own {0 boards\r\n";
    files["Data/en/UIStrings.csv"] = "Title,Title\r\n";
  }
  // Fetched anew on each use, because a stored reference would dangle after DestroyInstance.
  LocalManager& local() { return LocalManager::Instance(); }
};

TEST_F(LocalManagerTest, InitClampsTheIndexAndRaisesTheEventOnce) {
  // With three languages the valid range is 0 to 2, so 5 becomes 2, -1 becomes 0 and 1 stays.
  const std::pair<int, int> cases[] = {{5, 2}, {-1, 0}, {1, 1}};
  for (const auto& [requested, selected] : cases) {
    // Handlers belong to the instance, so a new one per case keeps the event count from including
    // earlier handlers.
    LocalManager::DestroyInstance();
    CountingText text;
    text.OnStart();
    // Clears the update made by OnStart, so that the later check sees Init alone.
    text.updates = 0;
    int raised = 0;
    local().OnUpdateEvents.Add([&raised] { ++raised; });
    engine::CaptureLog log;
    ASSERT_TRUE(local().Init(requested).ok);
    EXPECT_EQ(local().Style(), selected);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(text.updates, 0);  // Init relabels nothing
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Language：" + local().LanguageName()));
    EXPECT_FALSE(log.Contains("更新所有语言相关文本"));
    text.OnRemove();
  }
}

TEST_F(LocalManagerTest, SwitchingToTheCurrentLanguageDoesNothing) {
  ASSERT_TRUE(local().Init(1).ok);
  int raised = 0;
  local().OnUpdateEvents.Add([&raised] { ++raised; });
  // Forgets the files Init asked for, so anything listed afterwards was read by SetStyle.
  asked.clear();
  engine::CaptureLog log;
  local().SetStyle(1);
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(LocalManagerTest, SwitchingReloadsRelabelsAndThenRaisesTheEvent) {
  ASSERT_TRUE(local().Init(2).ok);
  FakeLabel label("");
  Local_Text text;
  text.Key = "Hello";
  text.OnCreate(&label);
  text.OnStart();
  EXPECT_EQ(label.text, "Hello");
  std::string seenByEvent;
  // The handler copies the label's text at the moment the event is raised, which is what lets the
  // test see the order.
  local().OnUpdateEvents.Add([&] { seenByEvent = label.text; });

  // An index beyond the list clamps to the current one, and still reloads and relabels.
  asked.clear();
  engine::CaptureLog log;
  // The early exit for the current language compares the requested index: 7 differs from 2 and
  // goes on, although it is then clamped to 2.
  local().SetStyle(7);
  EXPECT_EQ(local().Style(), 2);
  // A switch rereads the two string files, code strings first, but not the language list.
  EXPECT_EQ(asked, (std::vector<std::string>{"Data/en/CodeStrings.csv", "Data/en/UIStrings.csv"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "更新所有语言相关文本-->2:英文"));

  local().SetStyle(0);
  EXPECT_EQ(label.text, "你好");
  EXPECT_EQ(seenByEvent, "你好");  // the event comes after the texts are relabelled
  EXPECT_EQ(local().LanguageKey(), "zh");
  EXPECT_EQ(local().AllLanguage(), (std::vector<std::string>{"中文", "繁中", "英文"}));
}

TEST_F(LocalManagerTest, LabelsKeepTheirTextWhenTheLanguageLacksTheKey) {
  ASSERT_TRUE(local().Init(0).ok);
  FakeLabel zhOnly("");
  Local_Text onlyZh;
  onlyZh.Key = "OnlyZh";
  onlyZh.OnCreate(&zhOnly);
  onlyZh.OnStart();
  // A label whose typed text is its key keeps that key for life.
  FakeLabel typed("Title");
  Local_TextRich title;
  // No key is set, so the typed text "Title" becomes the key here, before the label is
  // overwritten. Taken later, it would be the translated text, which is not a key.
  title.OnCreate(&typed);
  title.OnStart();
  EXPECT_EQ(typed.text, "标题");
  FakeLabel untouched("typed");
  Local_Text noKey;
  // A null target is accepted: the text can start and sit through switches without a label.
  noKey.OnCreate(nullptr);
  noKey.OnStart();

  engine::CaptureLog log;
  local().SetStyle(2);
  EXPECT_EQ(zhOnly.text, "只有中文");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Localized] Can`t find Key:OnlyZh"));
  EXPECT_EQ(typed.text, "Title");
  local().SetStyle(1);
  EXPECT_EQ(typed.text, "標題");
  EXPECT_EQ(title.Key, "Title");
  EXPECT_EQ(untouched.text, "typed");
}

TEST_F(LocalManagerTest, ADestroyedTextIsNoLongerRelabelled) {
  ASSERT_TRUE(local().Init(0).ok);
  auto counting = std::make_unique<CountingText>();
  counting->OnStart();
  CountingText kept;
  kept.OnStart();
  // The text is destroyed without OnRemove, so its destructor has to unregister it; otherwise the
  // switch below would call a dead object.
  counting.reset();
  local().SetStyle(1);
  // One update from OnStart and one from the switch.
  EXPECT_EQ(kept.updates, 2);
}

TEST_F(LocalManagerTest, LookUps) {
  ASSERT_TRUE(local().Init(0).ok);
  engine::CaptureLog log;
  EXPECT_EQ(local().GetLocalText("Hello"), "你好");
  // A missing key is silent when there is no fallback or an empty one; a fallback with text in it
  // brings the warning.
  EXPECT_EQ(local().GetLocalText("Missing"), "");
  EXPECT_EQ(local().GetLocalText("Missing", ""), "");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(local().GetLocalText("Missing", "fallback"), "fallback");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Localized] Can`t find Key:Missing"));
  log.Clear();
  std::string name = "kept";
  // The current value of the variable serves as the fallback: it is kept when the key is missing,
  // and a warning is logged because it is not empty.
  local().TryGetLocalText("Missing", name);
  EXPECT_EQ(name, "kept");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  local().TryGetLocalText("Hello", name);
  EXPECT_EQ(name, "你好");
  std::string empty;
  local().TryGetLocalText("Missing", empty);
  EXPECT_EQ(local().GetLocalAsset("Missing"), "");
  // The second warning comes from GetLocalAsset, since a missing key with an empty variable logs
  // nothing.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST_F(LocalManagerTest, CodeStringsWinOverUIStrings) {
  engine::CaptureLog log;
  ASSERT_TRUE(local().Init(0).ok);
  EXPECT_EQ(local().GetLocalText("Both"), "code");
  // Code strings load first and the first value stays; the later duplicate is dropped with a
  // warning that shows the rejected value.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The key is exists. Key:Both Value:ui"));
}

TEST_F(LocalManagerTest, AMissingStringFileLosesOnlyItsOwnKeys) {
  files.erase("Data/zh/CodeStrings.csv");
  engine::CaptureLog log;
  ASSERT_TRUE(local().Init(0).ok);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Load localized file error. File:Data/zh/CodeStrings.csv"));
  // The one missing file accounts for two error lines, while Init still succeeds and the other
  // file's keys work.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_EQ(local().GetLocalText("Title"), "标题");
  EXPECT_EQ(local().GetLocalText("Hello"), "");
}

TEST_F(LocalManagerTest, ABrokenLanguageListIsReturnedAsAnError) {
  struct Case {
    const char* list;  // nullptr: no list at all
    int line;
  };
  const Case cases[] = {{nullptr, 0}, {"zh,中文\r\nbroken\r\n", 2}, {"zh,中文\r\nzh,中文\r\n", 2}, {"\r\n\r\n", 0}};
  for (const Case& c : cases) {
    LocalManager::DestroyInstance();
    if (c.list) files["Data/Language.csv"] = c.list;
    else files.erase("Data/Language.csv");
    int raised = 0;
    local().OnUpdateEvents.Add([&raised] { ++raised; });
    engine::CaptureLog log;
    const DataLoadResult result = local().Init(0);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.file, "Data/Language.csv");
    EXPECT_EQ(result.line, c.line) << (c.list ? c.list : "(missing)");
    // A failed Init must not announce a language, so listeners never refresh from an empty table.
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(local().GetLocalText("Hello"), "");
  }
}

TEST_F(LocalManagerTest, BuiltInTextsFollowEveryLanguageLoad) {
  EXPECT_EQ(UIStrings::HintNoGold, "金币不足");
  EXPECT_EQ(engine::Format(UIStrings::HaveBoardStr, 3), "You Have:  3");
  // With nothing loaded the texts stay as they are, silently.
  {
    engine::CaptureLog log;
    UIStrings::UpdateLocalStrings();
    EXPECT_EQ(UIStrings::HintNoGold, "金币不足");
    EXPECT_TRUE(log.lines().empty());
  }
  // The built-in texts refresh through this event, so the handler has to be added before Init for
  // the first load to reach them.
  local().OnUpdateEvents.Add(&UIStrings::UpdateLocalStrings);
  ASSERT_TRUE(local().Init(0).ok);
  EXPECT_EQ(UIStrings::HintNoGold, "金币不够");
  local().SetStyle(1);  // no HintNoGold here: the earlier language's text stays
  EXPECT_EQ(UIStrings::HintNoGold, "金币不够");
  EXPECT_EQ(UIStrings::EnableOn, "开");  // an empty translation never replaces a text
  local().SetStyle(2);
  EXPECT_EQ(UIStrings::HintNoGold, "Not enough gold");
  // A translation with a stray brace still formats.
  EXPECT_EQ(engine::Format(UIStrings::HaveBoardStr, 3), "You own {0 boards");
}

TEST_F(LocalManagerTest, BuiltInTextsExportQuotedWhereNeeded) {
  LocalStringTable table;
  UIStrings::GetLocalStrings(table);
  EXPECT_EQ(table.size(), UIStrings::Entries().size());
  EXPECT_EQ(table.Entries().front().first, "ReviveNotifyStr");
  EXPECT_EQ(*table.Find("HaveBoardStr"), "You Have:  {0}");
  // The exported form of this text is wrapped in quotes, while the one above, with braces but no
  // comma, goes out as it is.
  EXPECT_EQ(*table.Find("ConnectionError"), "\"" + UIStrings::ConnectionError + "\"");
}

TEST_F(LocalManagerTest, TableNamesLocaliseByRowId) {
  // The key is built from table name, row id and field name. It must be added before Init, which
  // is when the string files are read.
  files["Data/en/CodeStrings.csv"] += "TbCharacterSkin.2201.Name,Street Kit\r\n";
  ASSERT_TRUE(local().Init(2).ok);
  // Row 2203 has an empty name. It is left out of the export, hence 2 entries from 3 rows, and it
  // logs no warning on update.
  ASSERT_TRUE(TbCharacterSkinList::Table().LoadFromText("Id,Name\n2201,base\n2202,other\n2203,\n").ok);
  LocalStringTable exported;
  TbCharacterSkinList::GetLocalStrings(exported);
  EXPECT_EQ(exported.size(), 2u);
  EXPECT_EQ(*exported.Find("TbCharacterSkin.2202.Name"), "other");
  engine::CaptureLog log;
  TbCharacterSkinList::UpdateLocalStrings();
  EXPECT_EQ(TbCharacterSkinList::GetData(2201)->Name, "Street Kit");
  EXPECT_EQ(TbCharacterSkinList::GetData(2202)->Name, "other");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Localized] Can`t find Key:TbCharacterSkin.2202.Name"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  // The table is shared by the whole program. The test's source has to be removed before the
  // reload, or the rows would be looked up in the test's map.
  SetConfigTextSource(nullptr);
  test::ReloadContentRows<TbCharacterSkinList>();
}

}  // namespace
}  // namespace game
