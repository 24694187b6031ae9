// Splits the text of a string file into rows of cells. Unlike the table reader it
// honours quotes across commas and line breaks: a cell that opens with a double
// quote runs to its closing quote, and a doubled quote inside it reads as one.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct CsvSplitRow {
  int line = 0;  // 1-based line of the text where the row starts
  std::vector<std::string> cells;
};

struct CsvSplitError {
  int line = 0;  // where the broken row starts
  std::string message;
};

class CSVUtil {
 public:
  // The rows of `src`, each with its own number of cells. A row whose quoting is
  // broken (a lone quote after a quoted cell, or a quote left open at the end) is left
  // out and reported in `errors`; reading goes on with the next line, so one bad row
  // never costs the rest of the file.
  static std::vector<CsvSplitRow> SplitCSV(std::string_view src, std::vector<CsvSplitError>* errors = nullptr);
};

}  // namespace game
