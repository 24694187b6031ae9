/*
 * Checks how localised texts travel from CSV text into a key table and back out to a file.
 * SplitCSV cuts a text into rows and reports broken ones separately, with the line they start on,
 * while LocalStringTable::LoadFromText keeps rows made of a key and a text and logs the ones it
 * refuses. AddEx and SaveToFile go the other way, and the last test joins both directions through
 * a temporary file. CaptureLog has to be constructed before the load whose warnings a test wants
 * to see.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/localisation/CSVUtil.h"
#include "game/localisation/LocalStringTable.h"

namespace game {
namespace {

using Cells = std::vector<std::string>;

struct SplitCase {
  const char* text;
  std::vector<std::pair<int, Cells>> rows;  // line, cells
  // Messages are compared whole, including the offset, which counts from 0 over the entire text
  // and not within the row. In the k2,"bad"x case the x is character 15 of the text but character
  // 8 of its row.
  std::vector<std::pair<int, std::string>> errors;
};

TEST(SplitCsv, QuotingAndLineBreaks) {
  const SplitCase cases[] = {
      {"", {}, {}},
      {"a,\"b,c\"\r\n", {{1, {"a", "b,c"}}}, {}},
      {"a,\"say \"\"hi\"\"\"", {{1, {"a", "say \"hi\""}}}, {}},
      {"a,\"line1\r\nline2\"\r\nb,c", {{1, {"a", "line1\r\nline2"}}, {3, {"b", "c"}}}, {}},
      {"a\"b,c", {{1, {"a\"b", "c"}}}, {}},
      {"k,v", {{1, {"k", "v"}}}, {}},
      {"k,", {{1, {"k", ""}}}, {}},
      {"k,\"v\"", {{1, {"k", "v"}}}, {}},
      {"a,\"\"", {{1, {"a", ""}}}, {}},
      {"\n\r\r", {{1, {""}}, {2, {""}}}, {}},  // LF CR is one break, the lone CR another
      // Each row keeps its own width.
      {"k1,v1\nk2,v2,x\n", {{1, {"k1", "v1"}}, {2, {"k2", "v2", "x"}}}, {}},
      {"a,\"b\"c",
       {},
       {{1, "Single double-quote char mustn't exist in filed 2 while it is begined with quote\nchar at:5"}}},
      {"a,\"b", {}, {{1, "last field is begin with but not end with double quote"}}},
      // A broken row is left out and the next line reads on.
      {"k1,v1\r\nk2,\"bad\"x,y\r\nk3,v3\r\n", {{1, {"k1", "v1"}}, {3, {"k3", "v3"}}},
       {{2, "Single double-quote char mustn't exist in filed 2 while it is begined with quote\nchar at:15"}}},
      {"k1,v1\nk2,\"open\nk3,v3\n", {{1, {"k1", "v1"}}, {3, {"k3", "v3"}}},
       {{2, "last field is begin with but not end with double quote"}}},
      // An open quote that runs into a later row's quote: that later row still reads.
      {"k1,v1\nk2,\"open\nk3,v3\nk4,\"x\ny\"\n", {{1, {"k1", "v1"}}, {3, {"k3", "v3"}}, {4, {"k4", "x\ny"}}},
       {{2, "Single double-quote char mustn't exist in filed 2 while it is begined with quote\nchar at:25"}}},
  };
  for (const SplitCase& c : cases) {
    std::vector<CsvSplitError> errors;
    const std::vector<CsvSplitRow> rows = CSVUtil::SplitCSV(c.text, &errors);
    std::vector<std::pair<int, Cells>> got;
    for (const CsvSplitRow& row : rows) got.emplace_back(row.line, row.cells);
    EXPECT_EQ(got, c.rows) << "text: " << c.text;
    std::vector<std::pair<int, std::string>> gotErrors;
    for (const CsvSplitError& error : errors) gotErrors.emplace_back(error.line, error.message);
    EXPECT_EQ(gotErrors, c.errors) << "text: " << c.text;
  }
}

TEST(LocalStringTable, OneBadRowCostsOnlyItself) {
  LocalStringTable table;
  engine::CaptureLog log;
  table.LoadFromText("k1,v1\r\nk2,v2,extra\r\n\r\nk3,\"a, b\"\r\nk4,\"bad\"x\r\nk5,\r\nk6,v6");
  EXPECT_EQ(table.size(), 3u);
  EXPECT_EQ(*table.Find("k1"), "v1");
  EXPECT_EQ(*table.Find("k3"), "a, b");
  EXPECT_EQ(*table.Find("k6"), "v6");
  EXPECT_FALSE(table.Contains("k2"));
  EXPECT_FALSE(table.Contains("k5"));  // an empty text never enters
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Load LocalString Error. Line_2"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Load LocalString Error. Line_5"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Single double-quote char"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
}

TEST(LocalStringTable, KeysAreExactAndTheFirstTextWins) {
  LocalStringTable table;
  engine::CaptureLog log;
  table.LoadFromText("Key,first\nkey,lower\n Key,blank\nKey,second\n");
  EXPECT_EQ(*table.Find("Key"), "first");
  EXPECT_EQ(*table.Find("key"), "lower");
  EXPECT_EQ(*table.Find(" Key"), "blank");
  // The log line carries the refused text, second, while the stored text stays first.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The key is exists. Key:Key Value:second"));
  // The size is asserted because the index below relies on it. Entries come in the order they were
  // added, so the key with the leading blank is third.
  ASSERT_EQ(table.Entries().size(), 3u);
  EXPECT_EQ(table.Entries()[2].first, " Key");
  table.Clear();
  EXPECT_EQ(table.size(), 0u);
  EXPECT_FALSE(table.Contains("Key"));
}

TEST(LocalStringTable, ExportedTextsReadBackUnchanged) {
  LocalStringTable table;
  table.AddEx("plain", "text");
  table.AddEx("comma", "a,b");
  table.AddEx("lines", "one\r\ntwo");
  table.AddEx("quoted", "\"already,quoted\"");
  table.AddEx("empty", "");
  // AddEx stores a text in the form it takes in the file: a,b gains quotes because of its comma,
  // and a text already in quotes stays as it is. Reading the file back strips them, so Find
  // answers differently before and after the trip.
  EXPECT_EQ(*table.Find("comma"), "\"a,b\"");
  EXPECT_EQ(*table.Find("quoted"), "\"already,quoted\"");
  EXPECT_FALSE(table.Contains("empty"));

  const std::filesystem::path file = std::filesystem::temp_directory_path() / "lanerun_strings_test.csv";
  ASSERT_TRUE(table.SaveToFile(file));
  LocalStringTable back;
  back.LoadFromText(*engine::ReadWholeFile(file));
  // The file is removed before the comparisons, so a failed one leaves nothing behind.
  std::filesystem::remove(file);
  EXPECT_EQ(*back.Find("plain"), "text");
  EXPECT_EQ(*back.Find("comma"), "a,b");
  EXPECT_EQ(*back.Find("lines"), "one\r\ntwo");
  EXPECT_EQ(*back.Find("quoted"), "already,quoted");
}

}  // namespace
}  // namespace game
