/*
 * These tests check how configuration tables turn CSV text into rows, when they read it, and what
 * they report and keep on failure. Single-table tests use a local table of Row, fed directly or
 * through FakeTexts, which replaces the text source. The later tests work on the game's shared
 * tables, so ScopedRows and LoaderReset put the real content back when they go out of scope.
 * Shared tables must be unloaded before a loader test, since a loaded table does not ask the
 * source again.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "game/config/ConfigTables.h"
#include "game/config/DatasLoader.h"
#include "tests/support/ConfigTableFixtures.h"

namespace game {
namespace {

struct Row {
  static constexpr std::string_view kName = "Row";
  int INDEX = 0;
  int Id = 0;
  std::string Name;
  // Binds column names to members. The array is static because the returned span only points at
  // it.
  static std::span<const CsvField<Row>> Fields() {
    static const CsvField<Row> fields[] = {{"INDEX", &Row::INDEX}, {"Id", &Row::Id}, {"Name", &Row::Name}};
    return fields;
  }
};

using Files = std::map<std::string, std::string>;

// Serves texts from a map and counts what was asked for; restores the content folder when done.
class FakeTexts {
 public:
  // The installed function holds this object's address, so the object has to stay in place until
  // its destructor restores the previous source.
  explicit FakeTexts(Files files) : files_(std::move(files)) {
    previous_ = SetConfigTextSource([this](const std::string& key) -> std::optional<std::string> {
      // Recorded before the lookup, so a request for a missing file counts as well.
      asked.push_back(key);
      const auto it = files_.find(key);
      if (it == files_.end()) return std::nullopt;
      return it->second;
    });
  }
  ~FakeTexts() { SetConfigTextSource(std::move(previous_)); }
  std::vector<std::string> asked;

 private:
  Files files_;
  ConfigTextSource previous_;
};

// INDEX is the zero-based place in the file and has nothing to do with Id: the rows 30, 10, 20 get
// 0, 1, 2, so the row with Id 10 has INDEX 1.
TEST(ConfigTable, RowsKeepFileOrderAndAreKeyedById) {
  ConfigTable<Row> table("Data/Row.csv");
  ASSERT_TRUE(table.LoadFromText("Id,Name\r\n30,c\r\n10,a\r\n20,b\r\n").ok);
  const std::vector<Row>& list = table.List();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(&list, &table.List());  // the same list on every call
  std::vector<int> ids, indexes;
  for (const Row& row : table.Datas()) {
    ids.push_back(row.Id);
    indexes.push_back(row.INDEX);
  }
  EXPECT_EQ(ids, (std::vector<int>{30, 10, 20}));
  EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2}));
  ASSERT_NE(table.GetData(10), nullptr);
  EXPECT_EQ(table.GetData(10)->Name, "a");
  EXPECT_EQ(table.GetData(10)->INDEX, 1);
  EXPECT_EQ(table.GetData(99), nullptr);
}

// Both rows say 7 in the file, and both values give way to the positions 0 and 1.
TEST(ConfigTable, AnIndexColumnIsOverwrittenByTheRowPosition) {
  ConfigTable<Row> table("Data/Row.csv");
  ASSERT_TRUE(table.LoadFromText("INDEX,Id\n7,1\n7,2\n").ok);
  EXPECT_EQ(table.GetData(1)->INDEX, 0);
  EXPECT_EQ(table.GetData(2)->INDEX, 1);
}

TEST(ConfigTable, StartUpErrorsNameTheFileAndLine) {
  struct Case {
    const char* text;  // nullptr: the asset is missing
    int line;
    const char* message;
  };
  const Case cases[] = {
      {nullptr, 0, "missing"},
      {"", 1, "no header line"},
      {"Id,Name\n1,a\n2,b\n1,c\n", 4, "duplicate Id 1 (first on line 2)"},
      {"Id,Name\n5,a\n\n0,b\n 0 ,c\n", 5, "duplicate Id 0 (first on line 4)"},
  };
  for (const Case& c : cases) {
    FakeTexts texts(c.text ? Files{{"Data/Row.csv", c.text}} : Files{});
    ConfigTable<Row> table("Data/Row.csv");
    // Made anew for each case, so an error logged by an earlier case cannot satisfy this one.
    engine::CaptureLog log;
    const DataLoadResult result = table.LoadData();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.file, "Data/Row.csv");
    EXPECT_EQ(result.line, c.line) << (c.text ? c.text : "(missing)");
    EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Config data error. File:Data/Row.csv Line:" + std::to_string(c.line)));
    EXPECT_FALSE(table.IsLoaded());
  }
}

// The second text fails on its repeated Id 2, and none of its rows may replace the old ones, not
// even the valid first.
TEST(ConfigTable, AFailedReloadKeepsTheRowsItHad) {
  ConfigTable<Row> table("Data/Row.csv");
  ASSERT_TRUE(table.LoadFromText("Id,Name\n1,a\n").ok);
  engine::CaptureLog log;
  EXPECT_FALSE(table.LoadFromText("Id,Name\n2,b\n2,c\n").ok);
  ASSERT_EQ(table.List().size(), 1u);
  EXPECT_EQ(table.List()[0].Name, "a");
}

// GetData answers null on a table that is not loaded yet, just as for an unknown Id. Code that
// relies on it needs an earlier load, for example through Datas or List, and those two share one
// read.
TEST(ConfigTable, LoadsOnFirstUseButGetDataNeverLoads) {
  FakeTexts texts(Files{{"Data/Row.csv", "Id,Name\n4,d\n"}});
  ConfigTable<Row> table("Data/Row.csv");
  EXPECT_EQ(table.GetData(4), nullptr);
  EXPECT_TRUE(texts.asked.empty());
  EXPECT_EQ(table.Datas().size(), 1u);
  EXPECT_NE(table.GetData(4), nullptr);
  table.List();
  EXPECT_EQ(texts.asked.size(), 1u);
}

TEST(ConfigTable, ALoadedTableIsNeverReadAgainAndItsRowsStayPut) {
  FakeTexts texts(Files{{"Data/Row.csv", "Id,Name\n4,d\n5,e\n"}});
  ConfigTable<Row> table("Data/Row.csv");
  // This pointer is kept across the explicit LoadData below. A reload that rebuilt the rows would
  // leave it dangling, so the second call must succeed without touching the source.
  const Row* row = table.Datas().Find(5);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(table.LoadData().ok);
  EXPECT_EQ(texts.asked.size(), 1u);
  EXPECT_EQ(table.GetData(5), row);
  EXPECT_EQ(row->Name, "e");
}

// The failed attempt is remembered: List and Datas together cause one request and one logged
// error, and both then read as empty.
TEST(ConfigTable, ATableThatCannotLoadReadsEmptyAndIsNotRetried) {
  FakeTexts texts(Files{});
  ConfigTable<Row> table("Data/Row.csv");
  engine::CaptureLog log;
  EXPECT_TRUE(table.List().empty());
  EXPECT_TRUE(table.Datas().empty());
  EXPECT_EQ(texts.asked.size(), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// Loads fixture rows into one of the game's tables and puts the content back afterwards.
template <class List>
class ScopedRows {
 public:
  // Replaces the rows of a table shared by the whole process, so pointers to its earlier rows
  // should not be used while this object lives.
  explicit ScopedRows(std::string_view text) { EXPECT_TRUE(List::Table().LoadFromText(text).ok); }
  ~ScopedRows() { test::ReloadContentRows<List>(); }
};

// Ids 2 and 3 both have type 3 and level 1, and file order decides for 2. Type 2 has no rows and
// type 3 has no level 6, so both lookups give null.
TEST(ConfigTables, FindItemTakesTheFirstRowOfTypeAndLevel) {
  ScopedRows<TbUpgradeItemList> rows("Id,Type,Level,KeepTime\n1,3,0,10\n2,3,1,12\n3,3,1,99\n4,1,0,8\n");
  ASSERT_NE(TbUpgradeItemList::FindItem(3, 1), nullptr);
  EXPECT_EQ(TbUpgradeItemList::FindItem(3, 1)->Id, 2);
  EXPECT_EQ(TbUpgradeItemList::FindItem(1, 0)->KeepTime, 8);
  EXPECT_EQ(TbUpgradeItemList::FindItem(2, 0), nullptr);
  EXPECT_EQ(TbUpgradeItemList::FindItem(3, 6), nullptr);
}

// The result lines up with Skins position by position: 102, 555, 101 gives Comet, null, Plank.
// Callers can match by index but must check each entry for null.
TEST(ConfigTables, SkinListsHoldAnEmptyEntryForAnUnknownId) {
  ScopedRows<TbBoardSkinList> rows("Id,Name\n101,Plank\n102,Comet\n");
  TbBoard board;
  board.Skins = {102, 555, 101};
  const auto& skins = board.TbSkins();
  ASSERT_EQ(skins.size(), 3u);
  EXPECT_EQ(skins[0]->Name, "Comet");
  EXPECT_EQ(skins[1], nullptr);
  EXPECT_EQ(skins[2]->Name, "Plank");
  EXPECT_EQ(&skins, &board.TbSkins());
  EXPECT_TRUE(TbBoard().TbSkins().empty());
}

// Restores the loader so later tests see the real content.
struct LoaderReset {
  // The order matters: the source goes back first so the reload reads real content, and the tables
  // are unloaded before loading because loaded ones would keep the test rows.
  ~LoaderReset() {
    SetConfigTextSource(nullptr);
    engine::CaptureLog quiet;
    test::UnloadConfigTables();
    DatasLoader::LoadAllData();
  }
};

TEST(DatasLoader, LoadsSeventeenTablesOnceInOrder) {
  LoaderReset reset;
  std::vector<std::string> asked;
  SetConfigTextSource([&asked](const std::string& key) -> std::optional<std::string> {
    asked.push_back(key);
    return "Id\n1\n";
  });
  // Earlier tests may have left tables loaded, and those would be absent from the list of
  // requests.
  test::UnloadConfigTables();
  EXPECT_TRUE(DatasLoader::LoadAllData().ok);
  const std::vector<std::string> expected = {
      "Data/TbAchievementConfigs.csv", "Data/TbBoard.csv",         "Data/TbBoardSkin.csv",
      "Data/TbBoradSkillConfigs.csv",  "Data/TbBoxConfigs.csv",    "Data/TbBoxRewardsConfigs.csv",
      "Data/TbCharacter.csv",          "Data/TbCharacterSkillConfigs.csv", "Data/TbCharacterSkin.csv",
      "Data/TbDailyAdRewards.csv",     "Data/TbExpConfigs.csv",    "Data/TbItem.csv",
      "Data/TbLuckyWheelConfigs.csv",  "Data/TbMissionConfigs.csv", "Data/TbSignInReward.csv",
      "Data/TbTopRunChamionConfigs.csv", "Data/TbUpgradeItem.csv",
  };
  EXPECT_EQ(asked, expected);
  asked.clear();
  EXPECT_TRUE(DatasLoader::LoadAllData().ok);
  EXPECT_TRUE(asked.empty());
}

TEST(DatasLoader, StopsAtTheFirstBrokenTableAndReturnsItsError) {
  LoaderReset reset;
  std::vector<std::string> asked;
  SetConfigTextSource([&asked](const std::string& key) -> std::optional<std::string> {
    asked.push_back(key);
    if (key == "Data/TbBoxConfigs.csv") return "Id\n1\n2\n1\n";
    return "Id\n1\n";
  });
  test::UnloadConfigTables();
  engine::CaptureLog log;
  const DataLoadResult result = DatasLoader::LoadAllData();
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.file, "Data/TbBoxConfigs.csv");
  EXPECT_EQ(result.line, 4);
  EXPECT_EQ(result.ToText(), "Data/TbBoxConfigs.csv:4: duplicate Id 1 (first on line 2)");
  EXPECT_EQ(asked.size(), 5u);
  // The flag says that loading was attempted, not that it succeeded. Success has to be read from
  // the result, which later calls return again.
  EXPECT_TRUE(DatasLoader::loaded);
  // A second call loads nothing and still reports the failure.
  EXPECT_EQ(DatasLoader::LoadAllData().ToText(), result.ToText());
  EXPECT_EQ(asked.size(), 5u);
}

// A table that something read before start-up keeps the rows it handed out.
TEST(DatasLoader, KeepsTheRowsOfATableReadBeforeIt) {
  LoaderReset reset;
  SetConfigTextSource([](const std::string&) -> std::optional<std::string> { return "Id,Name\n101,Plank\n"; });
  test::UnloadConfigTables();
  TbBoardSkinList::Datas();  // read early, as the record's checks may
  TbBoard board;
  board.Skins = {101};
  // Points into the rows loaded early. LoadAllData has to skip that table, or this pointer and the
  // board's cached list would refer to rows that are gone.
  const TbBoardSkin* skin = board.TbSkins()[0];
  ASSERT_NE(skin, nullptr);
  ASSERT_TRUE(DatasLoader::LoadAllData().ok);
  EXPECT_EQ(TbBoardSkinList::GetData(101), skin);
  EXPECT_EQ(board.TbSkins()[0]->Name, "Plank");
}

}  // namespace
}  // namespace game
