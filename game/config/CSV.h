// Reads the text of one configuration table into records of one record class.
// Lines become rows of cells, the header row's column names bind to the record's
// fields by name (ignoring case and surrounding blanks), and every later row becomes
// one record whose cells are converted by the kind of their field. A CSV object
// serves one parse; the string files use their own splitter (CSVUtil).
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec4.hpp>
#include <gmpxx.h>

#include "game/config/Decimal.h"

namespace game {

// The arbitrary-precision integer of the tables.
using BigInteger = mpz_class;

// One public field of a record as the reader sees it: its column name and where it
// lives. A record class lists its fields once, in declaration order, in a static
// `Fields()` returning std::span<const CsvField<R>>, and names itself in `kName`.
// Kinds: text, boolean, 32-bit integer, 32-bit float, arbitrary-precision integer,
// 128-bit decimal, colour (red, green, blue, alpha in 0..1) and list of 32-bit integers.
template <class R>
struct CsvField {
  using Member = std::variant<std::string R::*, bool R::*, int R::*, float R::*, BigInteger R::*, Decimal R::*,
                              glm::vec4 R::*, std::vector<int> R::*>;
  std::string_view name;
  Member member;
};

// The cell rules, usable on their own.
namespace csv {

// Cuts text into lines at CR, LF or CR LF; a final break adds no line, an empty text has none.
std::vector<std::string_view> SplitLines(std::string_view text);

// The cells of one line by the table cell rule (a plain cell runs to the next comma; a
// quoted cell opens after `,"` and keeps doubled quotes doubled). Returns false when
// some of the line's text belongs to no cell and is lost (a quoted first cell, text
// after a closing quote, a quote inside a plain cell, an unclosed quote).
bool SplitCells(std::string_view line, std::vector<std::string>& cells);

// White space at both ends removed (ASCII and the Unicode blanks, the ideographic space included).
std::string_view Trim(std::string_view text);

// Conversions of a trimmed cell into a field; false (the field untouched) when the
// text is malformed. Numbers are read the same way on every machine: "." is the
// decimal point and "," the group separator, whatever the user's locale.
bool ConvertCell(std::string_view text, std::string& field);
bool ConvertCell(std::string_view text, bool& field);
bool ConvertCell(std::string_view text, int& field);
bool ConvertCell(std::string_view text, float& field);
// Whole numbers in the float cell's styles ("1,000", "(5)", "1.5e3"); a fraction that
// is not zero is malformed. An exponent may add at most kMaxBigIntegerExponent zeros,
// so one short cell cannot ask for a number of unbounded size.
constexpr int64_t kMaxBigIntegerExponent = 100'000;
bool ConvertCell(std::string_view text, BigInteger& field);
// The float cell's styles, rounded half to even to the digits a Decimal holds; a value
// of 2^96 or more in magnitude is out of range.
bool ConvertCell(std::string_view text, Decimal& field);
bool ConvertCell(std::string_view text, glm::vec4& field);
bool ConvertCell(std::string_view text, std::vector<int>& field);

}  // namespace csv

class CSV {
 public:
  // The records of `text`, header on row `startLine`; nothing when the text has no
  // such row. `lines` (when given) receives the 1-based line of every record.
  template <class T>
  static std::optional<std::vector<T>> Parse(std::string_view text, int startLine, std::vector<int>* lines = nullptr) {
    CSV csv;
    csv.loadData(text);
    return csv.GetDataList<T>(startLine, lines);
  }

  // Replaces the rows with those of `text`.
  void loadData(std::string_view text);

  // Binds the header row at `startLine` and turns every later row into one record.
  template <class T>
  std::optional<std::vector<T>> GetDataList(int startLine, std::vector<int>* lines = nullptr);

 private:
  // Column slots of the header row: the index of the bound field, or -1.
  std::vector<int> BindHeader(int startLine, std::span<const std::string_view> fieldNames);
  void WarnLostText(std::string_view typeName, size_t row) const;
  bool IsBlankRow(size_t row) const;
  static void LogConvertError(std::string_view typeName, std::string_view field, size_t row, std::string_view value);
  static void LogSurplusCell(std::string_view column0, const std::string& firstCell);
  static void LogBlankRow(std::string_view typeName, size_t row);

  std::vector<std::vector<std::string>> _arrayData;
  std::vector<bool> _lostText;  // per row: some of its line belonged to no cell
};

template <class T>
std::optional<std::vector<T>> CSV::GetDataList(int startLine, std::vector<int>* lines) {
  if (startLine < 0 || static_cast<size_t>(startLine) >= _arrayData.size()) return std::nullopt;
  const std::span<const CsvField<T>> fields = T::Fields();
  std::vector<std::string_view> names;
  names.reserve(fields.size());
  for (const CsvField<T>& field : fields) names.push_back(field.name);
  const std::vector<int> binding = BindHeader(startLine, names);
  const std::string_view column0 = binding.empty() || binding[0] < 0 ? std::string_view(_arrayData[startLine].front())
                                                                      : fields[binding[0]].name;
  WarnLostText(T::kName, startLine);

  std::vector<T> records;
  records.reserve(_arrayData.size() - startLine - 1);
  for (size_t r = startLine + 1; r < _arrayData.size(); ++r) {
    WarnLostText(T::kName, r);
    // A blank line would become a phantom record with Id 0 and every field empty.
    if (IsBlankRow(r)) {
      LogBlankRow(T::kName, r);
      continue;
    }
    const std::vector<std::string>& row = _arrayData[r];
    T record{};
    for (size_t j = 0; j < row.size(); ++j) {
      if (j >= binding.size()) {
        LogSurplusCell(column0, row.front());
        continue;
      }
      if (binding[j] < 0) continue;
      const CsvField<T>& field = fields[binding[j]];
      const std::string_view value = csv::Trim(row[j]);
      const bool converted = std::visit([&](auto member) { return csv::ConvertCell(value, record.*member); }, field.member);
      if (!converted) LogConvertError(T::kName, field.name, r, value);
    }
    records.push_back(std::move(record));
    if (lines) lines->push_back(static_cast<int>(r) + 1);
  }
  return records;
}

}  // namespace game
