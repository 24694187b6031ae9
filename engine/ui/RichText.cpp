/*
 * Turns marked-up label text into display text and a list of runs in one left-to-right pass.
 * ParseRichText collects stretches of ordinary bytes and hands them to a Parser, which appends
 * them to the caller's string and run list and keeps the colour in force with a stack of the open
 * ones. The Parser writes through references, so both outputs must outlive it. Pending plain text
 * has to be flushed before a tag is read, because a tag changes the colour or appends a
 * placeholder at once.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {
namespace {

constexpr size_t kMaxColorDepth = 16;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Whether `s` starts with the lowercase `prefix`, ignoring the case of `s`.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// "#RRGGBB" or "#RRGGBBAA" followed by '>'; returns the tag's length from `body`, 0 when malformed.
size_t ParseColorValue(std::string_view body, glm::vec4& color) {
  if (body.empty() || body[0] != '#') return 0;
  size_t digits = 0;
  while (digits + 1 < body.size() && HexValue(body[digits + 1]) >= 0) ++digits;
  // The digit scan stops at the first non-hex byte, so a seven-digit value or one without '>' is
  // rejected here. "#FCA000>" has 6 digits and returns 8, counting the '#' and the '>'.
  if ((digits != 6 && digits != 8) || digits + 1 >= body.size() || body[digits + 1] != '>') return 0;
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // Two hex digits make one channel: "FC" is 15 * 16 + 12 = 252, or about 0.99. With six digits
  // the loop stops after blue and alpha keeps its 1.
  for (size_t k = 0; k < digits / 2; ++k)
    channels[k] = static_cast<float>(HexValue(body[1 + 2 * k]) * 16 + HexValue(body[2 + 2 * k])) / 255.0f;
  color = {channels[0], channels[1], channels[2], channels[3]};
  return digits + 2;
}

// Decimal digits followed by '>'; returns the tag's length from `body`, 0 when malformed.
size_t ParseSpriteIndex(std::string_view body, int& index) {
  size_t digits = 0;
  long value = 0;
  // Reading at most six digits keeps the value at 999999 or below, so it fits an int. A seventh
  // digit then fails the test for '>'.
  while (digits < body.size() && digits < 6 && std::isdigit(static_cast<unsigned char>(body[digits])))
    value = value * 10 + (body[digits++] - '0');
  if (digits == 0 || digits >= body.size() || body[digits] != '>') return 0;
  index = static_cast<int>(value);
  return digits + 1;
}

class Parser {
 public:
  Parser(const glm::vec4& base, std::string& text, std::vector<TextRun>& runs) : base_(base), current_(base), text_(text), runs_(runs) {}

  void Append(std::string_view bytes) {
    // Text extends the last run only if that run is text, has the same colour and ends where the
    // new bytes begin. The pieces cut at a line break or a malformed tag therefore merge again
    // into one run.
    const bool joins = !runs_.empty() && runs_.back().spriteIndex < 0 && runs_.back().color == current_ &&
                       runs_.back().start + runs_.back().length == text_.size();
    // The run starts at the text's size before the append; its length is added below, the same way
    // as for a joined run.
    if (!joins) runs_.push_back({static_cast<uint32_t>(text_.size()), 0, current_, -1});
    text_.append(bytes);
    runs_.back().length += static_cast<uint32_t>(bytes.size());
  }

  void AppendSprite(int index) {
    runs_.push_back({static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(kSpritePlaceholder.size()),
                     glm::vec4(1.0f, 1.0f, 1.0f, current_.a), index});
    text_.append(kSpritePlaceholder);
  }

  void PushColor(const glm::vec4& tag) {
    // The alpha multiplies the base colour's, not that of an enclosing tag: base alpha 0.5 with
    // tag alpha 0.5 gives 0.25 at any nesting depth.
    current_ = glm::vec4(tag.r, tag.g, tag.b, tag.a * base_.a);
    // Depth is counted even when the colour no longer fits the stack, so that each closing tag
    // still pairs with its opening one.
    if (depth_ < kMaxColorDepth) stack_[depth_] = current_;
    ++depth_;
  }

  void PopColor() {
    if (depth_ == 0) return;
    --depth_;
    // After the decrement the enclosing colour is at depth_ - 1. With 18 tags open, closing one
    // leaves 17, and the index is held at 15, the last stored colour.
    current_ = depth_ == 0 ? base_ : stack_[std::min(depth_, kMaxColorDepth) - 1];
  }

  // Reads a known tag at the start of `s` (which begins with '<'); returns its length, 0 if none.
  size_t Tag(std::string_view s) {
    glm::vec4 color;
    int index = 0;
    if (StartsWithNoCase(s, "<color=")) {
      const size_t n = ParseColorValue(s.substr(7), color);
      if (n) PushColor(color);
      return n ? 7 + n : 0;
    }
    // The tag's 8 bytes are consumed even when nothing is open, which is how a stray one
    // disappears from the text.
    if (StartsWithNoCase(s, "</color>")) {
      PopColor();
      return 8;
    }
    if (StartsWithNoCase(s, "<sprite=")) {
      const size_t n = ParseSpriteIndex(s.substr(8), index);
      if (n) AppendSprite(index);
      return n ? 8 + n : 0;
    }
    return 0;
  }

 private:
  glm::vec4 base_;
  glm::vec4 current_;
  std::array<glm::vec4, kMaxColorDepth> stack_{};
  size_t depth_ = 0;  // may exceed the stack: the deepest colours then share the last slot
  std::string& text_;
  std::vector<TextRun>& runs_;
};

}  // namespace

void ParseRichText(std::string_view source, const glm::vec4& baseColor, bool rich, std::string& text, std::vector<TextRun>& runs) {
  // The outputs are cleared before the source is read, so `source` must not view into `text`.
  text.clear();
  runs.clear();
  Parser parser(baseColor, text, runs);
  size_t plainStart = 0;
  auto flush = [&](size_t end) {
    if (end > plainStart) parser.Append(source.substr(plainStart, end - plainStart));
  };
  for (size_t i = 0; i < source.size();) {
    const char c = source[i];
    if (c == '\r') {
      flush(i);
      // The break goes in as its own piece, since a CR cannot be copied as it stands. "a\r\nb"
      // flushes "a", appends LF and skips two bytes; a plain LF needs no handling and travels with
      // the text around it.
      parser.Append("\n");
      i += (i + 1 < source.size() && source[i + 1] == '\n') ? 2 : 1;
      plainStart = i;
      continue;
    }
    if (rich && c == '<') {
      flush(i);
      // If no tag is recognised, the plain stretch restarts at this '<', so the unread tag is
      // later appended as written.
      plainStart = i;
      if (const size_t n = parser.Tag(source.substr(i))) {
        i += n;
        plainStart = i;
        continue;
      }
    }
    ++i;
  }
  flush(source.size());
}

}  // namespace engine
