#include "game/localisation/CSVUtil.h"

namespace game {
namespace {

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// CR LF and LF CR are one break; any other CR or LF is one on its own.
size_t BreakLength(std::string_view s, size_t i) {
  return i + 1 < s.size() && IsBreak(s[i + 1]) && s[i + 1] != s[i] ? 2 : 1;
}

}  // namespace

std::vector<CsvSplitRow> CSVUtil::SplitCSV(std::string_view src, std::vector<CsvSplitError>* errors) {
  std::vector<CsvSplitRow> rows;
  const size_t n = src.size();
  std::vector<std::string> row;
  std::string cell;
  bool inQuotes = false;
  int line = 1;
  int rowLine = 1;
  int quoteLine = 1;
  size_t quotePos = 0;

  const auto endRow = [&] {
    row.push_back(std::move(cell));
    cell.clear();
    rows.push_back({rowLine, std::move(row)});
    row.clear();
    inQuotes = false;
  };
  // Drops the row being read and goes on after the first line break at or after `from`.
  // Broken rows restart after the line of their opening quote: a quote left open
  // swallows the lines after it, and those lines are most likely rows of their own.
  const auto dropRow = [&](size_t from, int lineAtFrom, std::string message) {
    if (errors) errors->push_back({rowLine, std::move(message)});
    row.clear();
    cell.clear();
    inQuotes = false;
    size_t i = from;
    while (i < n && !IsBreak(src[i])) ++i;
    line = lineAtFrom + 1;
    rowLine = line;
    return i < n ? i + BreakLength(src, i) : n;
  };

  size_t i = 0;
  while (true) {
    while (i < n) {
      const char c = src[i];
      if (IsBreak(c)) {
        const size_t len = BreakLength(src, i);
        if (inQuotes) {
          cell.append(src.substr(i, len));
        } else {
          endRow();
          rowLine = line + 1;
        }
        ++line;
        i += len;
      } else if (c == ',') {
        if (inQuotes) {
          cell += c;
        } else {
          row.push_back(std::move(cell));
          cell.clear();
        }
        ++i;
      } else if (c == '"' && !inQuotes) {
        if (cell.empty()) {
          inQuotes = true;
          quotePos = i;
          quoteLine = line;
        } else {
          cell += c;
        }
        ++i;
      } else if (c == '"') {
        if (i + 1 == n) {
          inQuotes = false;
          ++i;
        } else if (src[i + 1] == '"') {
          cell += '"';
          i += 2;
        } else if (src[i + 1] == ',') {
          row.push_back(std::move(cell));
          cell.clear();
          inQuotes = false;
          i += 2;
        } else if (IsBreak(src[i + 1])) {
          inQuotes = false;
          ++i;
        } else {
          i = dropRow(quotePos, quoteLine,
                      "Single double-quote char mustn't exist in filed " + std::to_string(row.size() + 1) +
                          " while it is begined with quote\nchar at:" + std::to_string(i + 1));
        }
      } else {
        cell += c;
        ++i;
      }
    }
    if (inQuotes && !cell.empty()) {
      i = dropRow(quotePos, quoteLine, "last field is begin with but not end with double quote");
      continue;
    }
    break;
  }
  if (!cell.empty() || !row.empty()) endRow();
  return rows;
}

}  // namespace game
