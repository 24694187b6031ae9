/*
 * Splits table text into rows of string cells and converts cells to typed values. loadData
 * replaces the stored rows together with a flag per row for lost text; BindHeader then matches
 * columns to field names, so it needs loaded rows. The ConvertCell overloads share a contract:
 * true with the field set, or false with the field left as it was, and an empty cell is accepted
 * with a default value. Float, BigInteger and Decimal cells go through PlainNumber and so accept
 * the same spellings; the last two continue through SplitPlain to keep every digit.
 */
#include "game/config/CSV.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace game {
namespace csv {
namespace {

// Byte length of the white-space character starting at `pos`, or 0.
size_t WhiteSpaceAt(std::string_view s, size_t pos) {
  // Positions past the end read as 0, so a multi-byte character cut off at the end of the text
  // matches nothing.
  const auto byte = [&](size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
  const unsigned c = byte(pos);
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  if (c == 0xC2 && (byte(pos + 1) == 0x85 || byte(pos + 1) == 0xA0)) return 2;  // U+0085, U+00A0
  if (c == 0xE1 && byte(pos + 1) == 0x9A && byte(pos + 2) == 0x80) return 3;   // U+1680
  if (c == 0xE2 && byte(pos + 1) == 0x80) {
    const unsigned d = byte(pos + 2);
    if ((d >= 0x80 && d <= 0x8A) || d == 0xA8 || d == 0xA9 || d == 0xAF) return 3;  // U+2000..200A, 2028, 2029, 202F
  }
  if (c == 0xE2 && byte(pos + 1) == 0x81 && byte(pos + 2) == 0x9F) return 3;  // U+205F
  if (c == 0xE3 && byte(pos + 1) == 0x80 && byte(pos + 2) == 0x80) return 3;  // U+3000, the ideographic space
  return 0;
}

// Byte length of the white-space character that ends just before `end`, or 0.
size_t WhiteSpaceBefore(std::string_view s, size_t end) {
  // Tries each width and accepts only a character exactly that long. For C2 A0 the single byte A0
  // is no white space, then the pair matches with length 2.
  for (size_t len = 1; len <= 3 && len <= end; ++len)
    if (WhiteSpaceAt(s, end - len) == len) return len;
  return 0;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The invariant culture's currency sign, which the float style accepts at either end.
constexpr std::string_view kCurrencySign = "\xC2\xA4";

}  // namespace

// The views point into `text`, which must outlive them. Empty lines are kept, so an index plus one
// is the line number in the source, but a final line break adds no row: "a\n" gives one line,
// "a\n\n" two. Breaks inside quotes split as well.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.push_back(text.substr(start, i - start));
    i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Finds cells one after another and returns whether they account for the whole line. For a,"b,c",d
// the cells are a, then b,c and d, and the result is true. An empty line gives one empty cell.
bool SplitCells(std::string_view line, std::vector<std::string>& cells) {
  cells.clear();
  const size_t n = line.size();
  size_t scan = 0;
  // Whether the cells found so far cover the line exactly: `expect` is where the next
  // plain cell must start (a quoted one one further, after its quote).
  size_t expect = 0;
  bool covered = false;
  bool intact = true;
  while (true) {
    bool found = false;
    bool quoted = false;
    size_t p = scan;
    size_t end = 0;
    // On a match the break leaves `p` at the first character of the cell, because the loop's
    // increment is skipped.
    for (; p <= n && !found; ++p) {
      if (p == 0 || line[p - 1] == ',') {
        end = line.find(',', p);
        if (end == std::string_view::npos) end = n;
        // A plain cell may hold no quote at all; a piece with one is left to the quoted form
        // below.
        if (line.substr(p, end - p).find('"') == std::string_view::npos) {
          found = true;
          break;
        }
      }
      if (p == 0 || (p >= 2 && line[p - 2] == ',' && line[p - 1] == '"')) {
        end = p;
        while (end < n) {
          if (line[end] == '"') {
            // A doubled quote does not close the cell; both characters are passed over and both
            // stay in the cell's text.
            if (end + 1 < n && line[end + 1] == '"') {
              end += 2;
              continue;
            }
            break;
          }
          ++end;
        }
        found = true;
        quoted = true;
        break;
      }
    }
    if (!found) break;
    cells.emplace_back(line.substr(p, end - p));

    // The line was already accounted for, so a further cell means the pieces do not fit together.
    if (covered) {
      intact = false;
    } else if (!quoted) {
      if (p != expect) intact = false;
      if (end == n) covered = true;
      else expect = end + 1;
    } else {
      // A quoted cell must open right after its quote, be closed, and be followed by a comma or
      // the end of the line. In a,"b"x the x breaks this, and the line is reported as not intact.
      if (p == 0 || p != expect + 1 || end == n) intact = false;
      else if (end + 1 == n) covered = true;
      else if (line[end + 1] == ',') expect = end + 2;
      else intact = false;
    }

    if (end > p) {
      // Resumes at the comma or closing quote, from where the search moves on to the next start.
      scan = end;
    } else {
      // An empty cell has not moved the search, so it steps on by one; otherwise a,,b would find
      // the same empty cell for ever. At the end of the line there is nowhere left to step.
      if (p == n) break;
      scan = p + 1;
    }
  }
  return intact && covered;
}

// Returns a view into the same text, empty when there is nothing but white space.
std::string_view Trim(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end) {
    const size_t len = WhiteSpaceAt(text, begin);
    if (len == 0) break;
    begin += len;
  }
  while (end > begin) {
    const size_t len = WhiteSpaceBefore(text, end);
    if (len == 0) break;
    end -= len;
  }
  return text.substr(begin, end - begin);
}

bool ConvertCell(std::string_view text, std::string& field) {
  field.assign(text);
  return true;
}

// Exact match without trimming or case folding: " 1" and "True" both give false. The conversion
// itself cannot fail.
bool ConvertCell(std::string_view text, bool& field) {
  field = text == "1" || text == "true";
  return true;
}

// An empty cell is 0, but one holding only blanks fails, as no digit is left after trimming.
bool ConvertCell(std::string_view text, int& field) {
  if (text.empty()) {
    field = 0;
    return true;
  }
  std::string_view s = Trim(text);
  size_t firstDigit = 0;
  // from_chars does not accept a leading plus, so it is cut off here; the minus stays and is
  // merely skipped by the digit check.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  else if (!s.empty() && s.front() == '-') firstDigit = 1;
  if (s.size() <= firstDigit) return false;
  for (size_t i = firstDigit; i < s.size(); ++i)
    if (!IsDigit(s[i])) return false;
  int value = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Values outside the range of int, such as 2147483648, end here.
  if (ec != std::errc() || ptr != s.data() + s.size()) return false;
  field = value;
  return true;
}

namespace {

// A number in any of the styles float cells allow (blanks, a sign at either end,
// parentheses, group separators, a decimal point, an exponent, the currency sign),
// rewritten plainly as an optional "-", digits, an optional fraction and an optional
// exponent; nothing when the text is not such a number.
std::optional<std::string> PlainNumber(std::string_view text) {
  std::string_view s = Trim(text);
  bool negative = false;
  bool parentheses = false;
  // Parentheses mean a negative number: (12) becomes -12. An extra sign is then not accepted,
  // inside them or out.
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
    parentheses = true;
    negative = true;
    s = Trim(s.substr(1, s.size() - 2));
  }
  // A sign and the currency sign, each at most once, may stand at either end.
  bool signSeen = false;
  bool currencySeen = false;
  // Strips signs, currency signs and blanks from one end until something else is met. The seen
  // flags are shared by both ends: 12- becomes -12, while in -12- the second minus remains and the
  // number is refused.
  const auto takeEnds = [&](bool front) {
    while (!s.empty()) {
      const char c = front ? s.front() : s.back();
      if ((c == '+' || c == '-') && !signSeen && !parentheses) {
        signSeen = true;
        negative = c == '-';
      } else if (!currencySeen && (front ? s.starts_with(kCurrencySign) : s.ends_with(kCurrencySign))) {
        currencySeen = true;
        s = front ? s.substr(kCurrencySign.size()) : s.substr(0, s.size() - kCurrencySign.size());
        s = Trim(s);
        continue;
      } else {
        return;
      }
      s = Trim(front ? s.substr(1) : s.substr(0, s.size() - 1));
    }
  };
  takeEnds(true);
  takeEnds(false);

  // Digits with group separators, an optional fraction and an optional exponent.
  std::string plain;
  plain.reserve(s.size() + 1);
  if (negative) plain += '-';
  size_t i = 0;
  bool mantissaDigits = false;
  // Separators are dropped wherever they follow a digit, without checking the group size: 1,234
  // and 12,34 both give 1234. A leading comma is not accepted.
  while (i < s.size() && (IsDigit(s[i]) || (s[i] == ',' && mantissaDigits))) {
    if (s[i] != ',') {
      plain += s[i];
      mantissaDigits = true;
    }
    ++i;
  }
  if (i < s.size() && s[i] == '.') {
    plain += s[i++];
    while (i < s.size() && IsDigit(s[i])) {
      plain += s[i++];
      mantissaDigits = true;
    }
  }
  // Refuses a lone point or an exponent without a number, while .5 and 5. both pass.
  if (!mantissaDigits) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    plain += s[i++];
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) plain += s[i++];
    const size_t exponentStart = i;
    while (i < s.size() && IsDigit(s[i])) plain += s[i++];
    if (i == exponentStart) return std::nullopt;
  }
  // Anything left over, such as a unit or a second point, makes the whole text invalid.
  if (i != s.size()) return std::nullopt;
  return plain;
}

// A plain number (from PlainNumber) as its sign, all its digits and the power of ten
// they are multiplied by. The exponent saturates far beyond any value either kind holds.
struct ExactNumber {
  bool negative = false;
  std::string digits;
  int64_t exponent = 0;
};

// Expects text from PlainNumber, which guarantees a digit in the exponent. -12.50e3 splits into
// negative, digits 1250 and exponent 3 - 2 = 1, which is -12500.
ExactNumber SplitPlain(std::string_view plain) {
  constexpr int64_t kExponentCap = 1'000'000'000'000;
  ExactNumber n;
  size_t i = 0;
  if (i < plain.size() && plain[i] == '-') {
    n.negative = true;
    ++i;
  }
  int64_t fractionDigits = 0;
  bool fraction = false;
  for (; i < plain.size() && plain[i] != 'e' && plain[i] != 'E'; ++i) {
    if (plain[i] == '.') {
      fraction = true;
      continue;
    }
    n.digits += plain[i];
    if (fraction) ++fractionDigits;
  }
  int64_t exponent = 0;
  if (i < plain.size()) {
    ++i;
    bool negativeExponent = false;
    if (plain[i] == '+' || plain[i] == '-') negativeExponent = plain[i++] == '-';
    // Capping at each step keeps the product far inside 64 bits however many digits the exponent
    // has.
    for (; i < plain.size(); ++i) exponent = std::min(kExponentCap, exponent * 10 + (plain[i] - '0'));
    if (negativeExponent) exponent = -exponent;
  }
  n.exponent = exponent - fractionDigits;
  return n;
}

}  // namespace

bool ConvertCell(std::string_view text, float& field) {
  if (text.empty()) {
    field = 0.0f;
    return true;
  }
  // from_chars knows neither a leading plus nor separators or currency signs, so the text is
  // rewritten first.
  const std::optional<std::string> plain = PlainNumber(text);
  if (!plain) return false;
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(plain->data(), plain->data() + plain->size(), value);
  if (ec != std::errc() || ptr != plain->data() + plain->size()) return false;
  field = static_cast<float>(value);
  return true;
}

bool ConvertCell(std::string_view text, BigInteger& field) {
  if (text.empty()) {
    field = 0;
    return true;
  }
  const std::optional<std::string> plain = PlainNumber(text);
  if (!plain) return false;
  ExactNumber n = SplitPlain(*plain);
  // Checked before the power of ten is built, since its memory grows with the exponent.
  if (n.exponent > kMaxBigIntegerExponent) return false;
  // Zeros at the end of the digits may carry a fraction's point; what remains must be whole.
  const size_t lastNonZero = n.digits.find_last_not_of('0');
  if (lastNonZero == std::string::npos) {
    field = 0;
    return true;
  }
  // Each zero cut from the end raises the exponent by one. 1.50e1 starts as digits 150 with
  // exponent -1 and becomes 15 with exponent 0, a whole number; 1.5 keeps exponent -1 and is
  // refused below. That test also makes the unsigned cast valid.
  n.exponent += static_cast<int64_t>(n.digits.size() - 1 - lastNonZero);
  n.digits.resize(lastNonZero + 1);
  if (n.exponent < 0) return false;
  BigInteger value(n.digits, 10);
  BigInteger power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(n.exponent));
  value *= power;
  if (n.negative) value = -value;
  field = std::move(value);
  return true;
}

bool ConvertCell(std::string_view text, Decimal& field) {
  if (text.empty()) {
    field = Decimal{};
    return true;
  }
  const std::optional<std::string> plain = PlainNumber(text);
  if (!plain) return false;
  const ExactNumber n = SplitPlain(*plain);
  // The digits are passed on unrounded; a value FromDigits does not accept makes the conversion
  // fail.
  const std::optional<Decimal> value = Decimal::FromDigits(n.negative, n.digits, n.exponent);
  if (!value) return false;
  field = *value;
  return true;
}

// Text that is too short or lacks the # counts as opaque black, not as an error. #FF000080 gives
// 1, 0, 0 and 128 / 255, about 0.502; characters after the ninth are ignored.
bool ConvertCell(std::string_view text, glm::vec4& field) {
  if (text.size() < 9 || text.front() != '#') {
    field = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    return true;
  }
  glm::vec4 colour;
  for (int k = 0; k < 4; ++k) {
    const char* first = text.data() + 1 + 2 * k;
    unsigned value = 0;
    const auto [ptr, ec] = std::from_chars(first, first + 2, value, 16);
    // The pointer test catches pairs such as 1G, where from_chars stops after one valid digit.
    if (ec != std::errc() || ptr != first + 2) return false;
    colour[k] = static_cast<float>(value) / 255.0f;
  }
  field = colour;
  return true;
}

bool ConvertCell(std::string_view text, std::vector<int>& field) {
  field.clear();
  if (text.empty()) return true;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    const std::string_view piece = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
    int value = 0;
    // A piece that cannot be read becomes 0 to keep the later ones in position: 1,x,3 gives 1, 0,
    // 3, and a trailing comma adds a 0.
    if (!ConvertCell(Trim(piece), value)) value = 0;
    field.push_back(value);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return true;
}

}  // namespace csv

void CSV::loadData(std::string_view text) {
  _arrayData.clear();
  _lostText.clear();
  for (std::string_view line : csv::SplitLines(text)) {
    std::vector<std::string> cells;
    // Pushed once per line, just like the cells, so one row index serves both lists.
    _lostText.push_back(!csv::SplitCells(line, cells));
    _arrayData.push_back(std::move(cells));
  }
}

// Returns, for each column, the index of its field or -1. Header "Id, Name ,Id" with fields id and
// name gives 0, 1, -1, because a field takes the first column that matches. `startLine` must be an
// existing row.
std::vector<int> CSV::BindHeader(int startLine, std::span<const std::string_view> fieldNames) {
  const auto lower = [](std::string_view s) {
    std::string out(s);
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
  };
  std::vector<std::string>& header = _arrayData[startLine];
  // The stored header itself is rewritten, trimmed and with ASCII letters in lower case, so later
  // readers of that row see the changed names.
  for (std::string& cell : header) cell = lower(csv::Trim(cell));
  std::vector<int> binding(header.size(), -1);
  for (size_t f = 0; f < fieldNames.size(); ++f) {
    const std::string name = lower(fieldNames[f]);
    for (size_t c = 0; c < header.size(); ++c) {
      if (header[c] == name) {
        binding[c] = static_cast<int>(f);
        break;
      }
    }
  }
  return binding;
}

// Silent for intact rows. `row` counts from 0 and is logged from 1, as in the other messages that
// name a line.
void CSV::WarnLostText(std::string_view typeName, size_t row) const {
  if (!_lostText[row]) return;
  std::string line;
  for (size_t j = 0; j < _arrayData[row].size(); ++j) line += (j ? "|" : "") + _arrayData[row][j];
  engine::LogWarning(engine::Format("Csv Parse Error. Type:{0} Line:{1} text outside the cells is lost, cells read: {2}",
                                    typeName, row + 1, line));
}

// Cells with nothing but white space count as empty, so a row of bare commas is blank too.
bool CSV::IsBlankRow(size_t row) const {
  for (const std::string& cell : _arrayData[row])
    if (!csv::Trim(cell).empty()) return false;
  return true;
}

void CSV::LogConvertError(std::string_view typeName, std::string_view field, size_t row, std::string_view value) {
  engine::LogError(engine::Format("Csv Parse Error. Type:{0} Field:{1} Line:{2} Val:{3}", typeName, field, row + 1, value));
}

void CSV::LogSurplusCell(std::string_view column0, const std::string& firstCell) {
  engine::LogError("Csv Parse Error." + std::string(column0) + ":" + firstCell);
}

void CSV::LogBlankRow(std::string_view typeName, size_t row) {
  engine::LogWarning(engine::Format("Csv Parse Error. Type:{0} Line:{1} empty row skipped", typeName, row + 1));
}

}  // namespace game
