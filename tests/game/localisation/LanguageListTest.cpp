/*
 * Feeds CSV text to the two readers of the language list and checks parsing, error reports and
 * lookups. LanguageList is a plain object with parallel lists of keys and first names, while
 * LanguageListEx holds its rows in static state with every name per language. That static list
 * outlives a test, so the fixture reloads it afterwards.
 */
#include <gtest/gtest.h>

#include "tests/game/localisation/LocalisationTestSupport.h"

namespace game {
namespace {

using LanguageListTest = LocalisationTest;

TEST_F(LanguageListTest, AnyLineEndReadsTheSameList) {
  // The variants are CRLF, LF, a lone CR without a final line end, and blank lines before and
  // between rows. Each must give the same two rows.
  for (const char* text : {"k0,A0,A1\r\nk1,B0,B1\r\n", "k0,A0,A1\nk1,B0,B1\n", "k0,A0,A1\rk1,B0,B1", "\r\nk0,A0,A1\n\nk1,B0,B1"}) {
    LanguageList list;
    ASSERT_TRUE(list.LoadFromText(text).ok);
    EXPECT_EQ(list.KeyList, (std::vector<std::string>{"k0", "k1"}));
    EXPECT_EQ(list.NameList, (std::vector<std::string>{"A0", "B0"}));
    ASSERT_TRUE(LanguageListEx::LoadFromText(text).ok);
    ASSERT_EQ(LanguageListEx::List().size(), 2u);
    EXPECT_EQ(LanguageListEx::List()[1].INDEX, 1);
    EXPECT_EQ(LanguageListEx::List()[1].Key, "k1");
    // Without a second argument the name is taken from the column of the same index, so language 1
    // reads B1. With column 0 given, the same row reads B0.
    EXPECT_EQ(LanguageListEx::GetLanName(1), "B1");
    EXPECT_EQ(LanguageListEx::GetLanName(0), "A0");
    EXPECT_EQ(LanguageListEx::GetLanName(1, 0), "B0");
    ASSERT_NE(LanguageListEx::GetData("k0"), nullptr);
    EXPECT_EQ(LanguageListEx::GetData("k0")->Names, (std::vector<std::string>{"A0", "A1"}));
    EXPECT_EQ(LanguageListEx::GetData("k2"), nullptr);
  }
}

TEST_F(LanguageListTest, CellsAreNeitherTrimmedNorQuoted) {
  ASSERT_TRUE(LanguageListEx::LoadFromText(" k ,\"A\", B \r\n").ok);
  EXPECT_EQ(LanguageListEx::List()[0].Key, " k ");
  EXPECT_EQ(LanguageListEx::List()[0].Names, (std::vector<std::string>{"\"A\"", " B "}));
}

TEST_F(LanguageListTest, BrokenListsNameTheLine) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"k0,A0\r\n\r\nnocomma\r\n", 3, "commas"},
      {"k0,A0\nk1,B0\nk0,C0\n", 3, "duplicate language key k0 (first on line 1)"},
  };
  // A good list goes in first, so the size check in the loop can tell a rejected load from one
  // that cleared the rows.
  ASSERT_TRUE(LanguageListEx::LoadFromText("old,Old\r\n").ok);
  for (const Case& c : cases) {
    engine::CaptureLog log;
    const DataLoadResult result = LanguageListEx::LoadFromText(c.text);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.file, "Data/Language.csv");
    EXPECT_EQ(result.line, c.line) << c.text;
    EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
    EXPECT_EQ(LanguageListEx::List().size(), 1u);  // the languages it had stay
  }
  LanguageList list;
  engine::CaptureLog log;
  // The first row is valid, but a later bad row must leave the lists without it.
  EXPECT_EQ(list.LoadFromText("k0,A0\r\nnocomma\r\n").line, 2);
  EXPECT_TRUE(list.KeyList.empty());
  EXPECT_TRUE(list.NameList.empty());
}

TEST_F(LanguageListTest, UnknownNamesReadEmptyWithAWarning) {
  ASSERT_TRUE(LanguageListEx::LoadFromText("k0,A0,A1\r\nk1,B0\r\n").ok);
  // Capturing starts after the load, which gives its own warning about the short row k1. The three
  // counted here are one for the missing second name and two for indexes outside the list.
  engine::CaptureLog log;
  EXPECT_EQ(LanguageListEx::GetLanName(1), "");
  EXPECT_EQ(LanguageListEx::GetLanName(5), "");
  EXPECT_EQ(LanguageListEx::GetLanName(-1), "");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
}

TEST_F(LanguageListTest, ListsWithTooFewNamesAreReported) {
  engine::CaptureLog log;
  ASSERT_TRUE(LanguageListEx::LoadFromText("k0,A0,A1\r\nk1,B0\r\n").ok);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Language list line 2: 1 names for 2 languages"));
}

TEST_F(LanguageListTest, AMissingListFails) {
  engine::CaptureLog log;
  // The fixture's file map is empty, so the text source finds nothing; asked shows that the list
  // was requested exactly once.
  const DataLoadResult result = LanguageListEx::LoadData();
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.file, "Data/Language.csv");
  EXPECT_EQ(asked, (std::vector<std::string>{"Data/Language.csv"}));
}

}  // namespace
}  // namespace game
