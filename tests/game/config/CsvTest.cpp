/*
 * Checks the CSV reader from the bottom up: splitting text into lines, lines into cells, trimming
 * blanks, converting one cell to a typed value, and filling whole records through CSV::Parse. The
 * conversion tests call csv::ConvertCell on a variable preloaded with a recognisable value, so a
 * refused cell can be told from a converted one. The table tests bind columns through the Fields()
 * lists of Probe and WideNumbers and compare the returned rows, their line numbers and the
 * messages held by engine::CaptureLog. The locale test changes process-wide state and must put it
 * back before it ends.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "engine/core/Log.h"
#include "game/config/CSV.h"

namespace game {
namespace {

struct CellCase {
  const char* line;
  std::vector<std::string> cells;
  bool intact;  // every character of the line belongs to a cell
};

// A quoted cell opens only after a comma, so "a,b",c gives an empty first cell and c. Doubled
// quotes inside a quoted cell stay doubled, and an unclosed quote still yields its text but marks
// the line as not intact. A stray quote in a later plain cell loses that whole cell, as in
// x,a"b,c, while in the first cell the text before the quote survives.
TEST(CsvCells, FollowTheCellRule) {
  const CellCase cases[] = {
      {"1,2,3", {"1", "2", "3"}, true},
      {"1,,2", {"1", "", "2"}, true},
      {"1,", {"1", ""}, true},
      {"", {""}, true},
      {",", {"", ""}, true},
      {",,", {"", "", ""}, true},
      {"1,\"a,b\",2", {"1", "a,b", "2"}, true},
      {"1,\"a\"\"b\",2", {"1", "a\"\"b", "2"}, true},
      {"x,\"\",y", {"x", "", "y"}, true},
      {"1,\"2\"", {"1", "2"}, true},
      {"x,\"abc", {"x", "abc"}, false},
      {"x,\"a\"b,c", {"x", "a", "c"}, false},
      {"\"a,b\",c", {"", "c"}, false},
      {"a\"b,c", {"a", "c"}, false},
      {"x,a\"b,c", {"x", "c"}, false},
      {"x, \"a\",b", {"x", "b"}, false},
      {" a , b ", {" a ", " b "}, true},
  };
  for (const CellCase& c : cases) {
    std::vector<std::string> cells;
    const bool intact = csv::SplitCells(c.line, cells);
    EXPECT_EQ(cells, c.cells) << "line: " << c.line;
    EXPECT_EQ(intact, c.intact) << "line: " << c.line;
  }
}

// A final break ends the last line and does not start another, so "a\r\n" is one line while
// "a\r\n\r\n" is two.
TEST(CsvLines, BreaksAreCrLfOrCrLfPairs) {
  using Lines = std::vector<std::string_view>;
  EXPECT_EQ(csv::SplitLines(""), Lines{});
  EXPECT_EQ(csv::SplitLines("a"), Lines{"a"});
  EXPECT_EQ(csv::SplitLines("a\r\n"), Lines{"a"});
  EXPECT_EQ(csv::SplitLines("a\r\n\r\n"), (Lines{"a", ""}));
  EXPECT_EQ(csv::SplitLines("a\rb\nc\r\nd"), (Lines{"a", "b", "c", "d"}));
  // Only CR followed by LF counts as a pair. In the reverse order each one breaks, which leaves an
  // empty line between them.
  EXPECT_EQ(csv::SplitLines("a\n\rb"), (Lines{"a", "", "b"}));
  // Quotes do not hold a line together.
  EXPECT_EQ(csv::SplitLines("1,\"x\ny\",2"), (Lines{"1,\"x", "y\",2"}));
}

TEST(CsvTrim, RemovesAsciiAndUnicodeBlanks) {
  EXPECT_EQ(csv::Trim("  a b\t"), "a b");
  // The escapes are the UTF-8 bytes of U+3000 in front and U+00A0 behind, so trimming has to
  // recognise whole multi-byte sequences, not single bytes.
  EXPECT_EQ(csv::Trim("\xE3\x80\x80名字\xC2\xA0"), "名字");
  EXPECT_EQ(csv::Trim(" \r\n "), "");
}

// A record with one field of every kind.
struct Probe {
  // This is the text that log messages carry after "Type:".
  static constexpr std::string_view kName = "Probe";
  int Id = 0;
  std::string Name;
  bool Flag = false;
  float Speed = 0.0f;
  glm::vec4 Tint{0.0f};
  std::vector<int> Scores;
  int Hidden = -5;  // no column names it in these files

  // The returned span points into a function-local static array, so it stays valid after the call.
  // A local array without static would leave it dangling.
  static std::span<const CsvField<Probe>> Fields() {
    static const CsvField<Probe> fields[] = {
        {"Id", &Probe::Id},       {"Name", &Probe::Name},   {"Flag", &Probe::Flag},
        {"Speed", &Probe::Speed}, {"Tint", &Probe::Tint},   {"Scores", &Probe::Scores},
        {"Hidden", &Probe::Hidden},
    };
    return fields;
  }
};

TEST(CsvBinding, ColumnsBindByNameIgnoringCaseAndBlanks) {
  // " ID " binds to Id once blanks and case are ignored, "extra" binds to nothing, and the cell
  // under the second name column is dropped. The last argument is the zero-based index of the
  // header line.
  const auto rows = CSV::Parse<Probe>(" ID ,name,Name,extra\n7,first,second,x\n", 0);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ((*rows)[0].Id, 7);
  EXPECT_EQ((*rows)[0].Name, "first");  // the first of two same-named columns wins
  EXPECT_EQ((*rows)[0].Hidden, -5);     // a field without a column keeps its default
}

TEST(CsvBinding, NoHeaderRowMeansNoTable) {
  EXPECT_FALSE(CSV::Parse<Probe>("", 0));
  EXPECT_FALSE(CSV::Parse<Probe>("Id\n", 1));
}

TEST(CsvBinding, RowsKeepFileOrderAndTheirLines) {
  std::vector<int> lines;
  const auto rows = CSV::Parse<Probe>("Id,Name\r\n30,c\r\n10,a\r\n20,b\r\n", 0, &lines);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 3u);
  EXPECT_EQ((*rows)[0].Id, 30);
  EXPECT_EQ((*rows)[1].Id, 10);
  EXPECT_EQ((*rows)[2].Id, 20);
  EXPECT_EQ(lines, (std::vector<int>{2, 3, 4}));
}

TEST(CsvBinding, ShortRowsKeepDefaultsAndQuotedListsArriveWhole) {
  // The row "1" ends after Id, so Scores and Name are never converted. In the next row the quotes
  // keep 10,20,30 in one cell, which is then split again as an integer list.
  const auto rows = CSV::Parse<Probe>("Id,Scores,Name\n1\n2,\"10,20,30\",two\n", 0);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_TRUE((*rows)[0].Scores.empty());
  EXPECT_EQ((*rows)[0].Name, "");
  EXPECT_EQ((*rows)[1].Scores, (std::vector<int>{10, 20, 30}));
  EXPECT_EQ((*rows)[1].Name, "two");
}

TEST(CsvConversion, Booleans) {
  const std::pair<const char*, bool> cases[] = {
      {"1", true}, {"true", true}, {"True", false}, {"TRUE", false}, {"yes", false}, {"2", false}, {"", false},
  };
  for (const auto& [text, expected] : cases) {
    // Starting from the opposite of the expected value makes a conversion that writes nothing fail
    // the check.
    bool value = !expected;
    // The conversion succeeds for each of these texts: whatever is not exactly "1" or "true" reads
    // as false and raises no error.
    EXPECT_TRUE(csv::ConvertCell(text, value));
    EXPECT_EQ(value, expected) << text;
  }
}

TEST(CsvConversion, Integers) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  // An empty cell is a valid 0, while group separators, fractions and exponents are refused. The
  // minimum is written as a subtraction because the literal 2147483648 is not an int.
  const Case cases[] = {
      {"7", true, 7},         {"+7", true, 7},          {"-7", true, -7},         {"", true, 0},
      {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 99}, {"7.0", false, 99},   {"1,000", false, 99},      {"1e3", false, 99},
      {"+-5", false, 99},     {"-", false, 99},         {"abc", false, 99},
  };
  for (const Case& c : cases) {
    // Refused cells expect 99 back, so a failed conversion must leave its output untouched.
    int value = 99;
    EXPECT_EQ(csv::ConvertCell(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(CsvConversion, FloatsUseInvariantNumberStyles) {
  struct Case {
    const char* text;
    bool ok;
    float value;
  };
  // Commas after the first digit are dropped wherever they stand, so "0,25" reads as 25, but a
  // leading comma is refused. A sign may lead, trail or be given by parentheses, though "(-2)"
  // combines two and fails. The currency sign literal is split from its "4" because the hex escape
  // would otherwise swallow that digit.
  const Case cases[] = {
      {"0.25", true, 0.25f},     {"", true, 0.0f},        {"-1.5", true, -1.5f},     {"1.5-", true, -1.5f},
      {"(2)", true, -2.0f},      {"1,234.5", true, 1234.5f}, {"1e2", true, 100.0f},   {"2.5E-1", true, 0.25f},
      {".5", true, 0.5f},        {"5.", true, 5.0f},      {"+3", true, 3.0f},        {"\xC2\xA4" "4", true, 4.0f},
      {"0,25", true, 25.0f},     {"1.2.3", false, 9.0f},  {"abc", false, 9.0f},      {"1e", false, 9.0f},
      {"inf", false, 9.0f},      {"(-2)", false, 9.0f},   {",5", false, 9.0f},       {"--1", false, 9.0f},
  };
  for (const Case& c : cases) {
    float value = 9.0f;
    EXPECT_EQ(csv::ConvertCell(c.text, value), c.ok) << c.text;
    EXPECT_FLOAT_EQ(value, c.value) << c.text;
  }
}

// A comma-decimal culture must not change how configuration numbers read.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
};

TEST(CsvConversion, FloatsReadTheSameUnderACommaDecimalLocale) {
  // std::locale takes ownership of the facet and deletes it with the last reference, so this new
  // needs no delete.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  // Copied into a string because a later setlocale call may overwrite the buffer behind the
  // returned pointer.
  const std::string previousC = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // when the machine has it; the C++ locale above always applies
  float value = 0.0f;
  EXPECT_TRUE(csv::ConvertCell("0.25", value));
  EXPECT_FLOAT_EQ(value, 0.25f);
  int whole = 0;
  // With '.' as this locale's thousands separator, a locale-aware read would accept this as 1000.
  // The integer rule must still refuse it.
  EXPECT_FALSE(csv::ConvertCell("1.000", whole));
  Decimal price;
  EXPECT_TRUE(csv::ConvertCell("1,234.50", price));
  EXPECT_EQ(price.ToString(), "1234.50");
  BigInteger big;
  EXPECT_TRUE(csv::ConvertCell("1,000", big));
  EXPECT_EQ(big, 1000);
  // The checks above are EXPECT, not ASSERT, so that a failure still reaches these two restoring
  // calls and the locale does not leak into other tests.
  std::setlocale(LC_ALL, previousC.c_str());
  std::locale::global(previous);
}

TEST(CsvConversion, Colours) {
  struct Case {
    const char* text;
    bool ok;
    glm::vec4 value;
  };
  const glm::vec4 unchanged(0.5f);
  // Only a '#' with all eight digits is read as a colour: 80 in the alpha place is 128, giving
  // 128/255, and text after the eighth digit is ignored. Shorter or other text succeeds as opaque
  // black, so "#FF0000" is black, not red. Non-hex digits in a full-length cell are an error.
  const Case cases[] = {
      {"#FF000080", true, {1.0f, 0.0f, 0.0f, 128.0f / 255.0f}},
      {"#00ff00FFjunk", true, {0.0f, 1.0f, 0.0f, 1.0f}},
      {"#FF0000", true, {0.0f, 0.0f, 0.0f, 1.0f}},
      {"", true, {0.0f, 0.0f, 0.0f, 1.0f}},
      {"red", true, {0.0f, 0.0f, 0.0f, 1.0f}},
      {"#GG000000", false, unchanged},
  };
  for (const Case& c : cases) {
    glm::vec4 value = unchanged;
    EXPECT_EQ(csv::ConvertCell(c.text, value), c.ok) << c.text;
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(value[k], c.value[k], 1e-6f) << c.text;
  }
}

TEST(CsvConversion, IntegerLists) {
  // An empty cell is an empty list, but an empty or unreadable element inside a list becomes 0, so
  // "1,,x" gives 1, 0, 0 and still succeeds.
  const std::pair<const char*, std::vector<int>> cases[] = {
      {"", {}}, {"5", {5}}, {"1,,x", {1, 0, 0}}, {" 1 , -2 ,+3", {1, -2, 3}}, {"4,", {4, 0}},
  };
  for (const auto& [text, expected] : cases) {
    // The old element shows that the conversion replaces the list and does not append to it.
    std::vector<int> value{42};
    EXPECT_TRUE(csv::ConvertCell(text, value));
    EXPECT_EQ(value, expected) << text;
  }
}

TEST(CsvConversion, BigIntegersTakeTheFloatStylesAndStayExact) {
  struct Case {
    const char* text;
    bool ok;
    const char* value;
  };
  // A fraction or negative exponent is accepted when the result is whole: "2.000" is 2 and
  // "15000e-3" is 15, but "1.5" and "1e-1" are refused.
  const Case cases[] = {
      {"", true, "0"},
      {"123456789012345678901234567890", true, "123456789012345678901234567890"},
      {"-98765432109876543210", true, "-98765432109876543210"},
      {"98765432109876543210-", true, "-98765432109876543210"},
      {"(12)", true, "-12"},
      {"1,000,000,000,000", true, "1000000000000"},
      {"1.5e3", true, "1500"},
      {"2.000", true, "2"},
      {"1E20", true, "100000000000000000000"},
      {"15000e-3", true, "15"},
      {"0.000", true, "0"},
      {"-0", true, "0"},
      {"\xC2\xA4" " 7", true, "7"},
      {"1.5", false, "9"},
      {"1e-1", false, "9"},
      {"abc", false, "9"},
      {"1e", false, "9"},
      {"1.2.3", false, "9"},
      {"1e100001", false, "9"},                // an exponent asking for an unbounded number
      {"1e99999999999999999999", false, "9"},  // the exponent itself overflows
  };
  for (const Case& c : cases) {
    BigInteger value = 9;
    EXPECT_EQ(csv::ConvertCell(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value.get_str(), c.value) << c.text;
  }
  // Written digits are never capped, only the zeros an exponent adds.
  BigInteger value;
  // This has 200000 zeros, more than the refused "1e100001" would add, and must still be read in
  // full.
  const std::string many = "1" + std::string(200000, '0');
  ASSERT_TRUE(csv::ConvertCell(many, value));
  EXPECT_EQ(value.get_str(), many);
}

TEST(CsvConversion, DecimalsKeepTheirScaleAndRoundHalfToEven) {
  struct Case {
    const char* text;
    bool ok;
    const char* value;
  };
  // The mantissa must stay below 2^96 and the scale goes up to 28; surplus decimals are rounded
  // off. Dropping the last 5 of a tie goes to the even neighbour, so ...05 becomes ...0 and ...15
  // becomes ...2, while ...050001 lies above the half and rounds up to ...1. The maximum followed
  // by ".5" fails because rounding would carry it to 2^96. A tiny negative number becomes a zero
  // without a sign.
  const Case cases[] = {
      {"", true, "0"},
      {"1.50", true, "1.50"},
      {"-0.25", true, "-0.25"},
      {"(3.5)", true, "-3.5"},
      {"1,234.5", true, "1234.5"},
      {"1.5e2", true, "150"},
      {"150e-2", true, "1.50"},
      {"79228162514264337593543950335", true, "79228162514264337593543950335"},
      {"-79228162514264337593543950335", true, "-79228162514264337593543950335"},
      // 29 significant digits fit only while the mantissa stays below 2^96.
      {"7.9228162514264337593543950335", true, "7.9228162514264337593543950335"},
      {"7.9228162514264337593543950336", true, "7.922816251426433759354395034"},
      {"0.12345678901234567890123456789", true, "0.1234567890123456789012345679"},
      {"2.00000000000000000000000000005", true, "2.0000000000000000000000000000"},
      {"2.00000000000000000000000000015", true, "2.0000000000000000000000000002"},
      {"2.000000000000000000000000000050001", true, "2.0000000000000000000000000001"},
      {"1e-40", true, "0.0000000000000000000000000000"},
      {"-1e-40", true, "0.0000000000000000000000000000"},
      {"0.00", true, "0.00"},
      {"0e10", true, "0"},
      {"79228162514264337593543950336", false, "9"},
      {"79228162514264337593543950335.5", false, "9"},
      {"1e29", false, "9"},
      {"1e99999999999999999999", false, "9"},
      {"1.2.3", false, "9"},
      {"x", false, "9"},
  };
  for (const Case& c : cases) {
    Decimal value = *Decimal::FromDigits(false, "9", 0);
    EXPECT_EQ(csv::ConvertCell(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value.ToString(), c.value) << c.text;
  }
}

TEST(CsvConversion, DecimalsCompareByValue) {
  // Uses EXPECT because the fatal ASSERT macros cannot be used in a function that returns a value.
  const auto parse = [](const char* text) {
    Decimal d;
    EXPECT_TRUE(csv::ConvertCell(text, d)) << text;
    return d;
  };
  // Equality ignores the scale, although ToString would print these two differently.
  EXPECT_EQ(parse("1.50"), parse("1.5"));
  EXPECT_EQ(parse("0.000"), parse("-0"));
  EXPECT_FALSE(parse("1.5") == parse("-1.5"));
  EXPECT_FALSE(parse("1.5") == parse("15"));
}

// A record with the two wide number kinds, read through a whole table.
struct WideNumbers {
  static constexpr std::string_view kName = "WideNumbers";
  int Id = 0;
  BigInteger Population;
  Decimal Price;

  static std::span<const CsvField<WideNumbers>> Fields() {
    static const CsvField<WideNumbers> fields[] = {
        {"Id", &WideNumbers::Id}, {"Population", &WideNumbers::Population}, {"Price", &WideNumbers::Price}};
    return fields;
  }
};

TEST(CsvConversion, WideNumberColumnsReadAndReportLikeTheOthers) {
  engine::CaptureLog log;
  // The quotes keep the grouped number in one cell, and the conversion then drops its commas. In
  // the second row 1.5 is not whole and the price exceeds the Decimal maximum, so both fields keep
  // their zero defaults.
  const auto rows = CSV::Parse<WideNumbers>(
      "Id,Population,Price\n1,\"8,000,000,000,000,000,000,000\",19.99\n2,1.5,99999999999999999999999999999\n", 0);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[0].Population.get_str(), "8000000000000000000000");
  EXPECT_EQ((*rows)[0].Price.ToString(), "19.99");
  EXPECT_EQ((*rows)[1].Population, 0);
  EXPECT_EQ((*rows)[1].Price.ToString(), "0");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Csv Parse Error. Type:WideNumbers Field:Population Line:3 Val:1.5"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Csv Parse Error. Type:WideNumbers Field:Price Line:3 Val:99999999999999999999999999999"));
}

TEST(CsvErrors, ConversionErrorsNameTypeFieldLineAndValue) {
  engine::CaptureLog log;
  // The last row's empty Tint is a valid colour cell, so it adds no fourth error. The refused Id
  // is logged as 2.5, without the blanks around it.
  const auto rows = CSV::Parse<Probe>("Id,Speed,Tint\n1,fast,#GG000000\n 2.5 ,1,\n", 0);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Csv Parse Error. Type:Probe Field:Speed Line:2 Val:fast"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Csv Parse Error. Type:Probe Field:Tint Line:2 Val:#GG000000"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Csv Parse Error. Type:Probe Field:Id Line:3 Val:2.5"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
  // The failed field keeps its default and the rest of the row still reads.
  EXPECT_EQ((*rows)[1].Id, 0);
  EXPECT_FLOAT_EQ((*rows)[1].Speed, 1.0f);
}

TEST(CsvErrors, SurplusCellsAreLoggedAndTheRecordStays) {
  engine::CaptureLog log;
  const auto rows = CSV::Parse<Probe>("Id,Name\n 4 ,a,b,c\n", 0);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ((*rows)[0].Name, "a");
  // One error for each cell beyond the two header columns, here b and c. The message below quotes
  // the row's first cell with its blanks.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("Csv Parse Error.Id: 4 "));
}

TEST(CsvErrors, BlankRowsAreSkippedWithAWarning) {
  engine::CaptureLog log;
  std::vector<int> lines;
  // A final line break adds no row; the two after it add two blank ones.
  const auto rows = CSV::Parse<Probe>("Id,Name\n1,a\n\n , \n2,b\n\n\n", 0, &lines);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ(lines, (std::vector<int>{2, 5}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Type:Probe Line:3 empty row skipped"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Type:Probe Line:4 empty row skipped"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Type:Probe Line:6 empty row skipped"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Type:Probe Line:7 empty row skipped"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4);
}

TEST(CsvErrors, LostTextIsReportedWithItsLine) {
  engine::CaptureLog log;
  const auto rows = CSV::Parse<Probe>("Id,Name,Flag\n1,a\"b,1\n2,\"ok\",1\n", 0);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  // The cell rule drops the broken cell and shifts the next one left.
  EXPECT_EQ((*rows)[0].Name, "1");
  EXPECT_EQ((*rows)[1].Name, "ok");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Type:Probe Line:2 text outside the cells is lost"));
  // The correctly quoted cell in the next row loses only its quotes, which is no loss of text, so
  // it must not warn.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace game
