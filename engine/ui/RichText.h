// Rich text: a label's text split into the characters to lay out and runs of
// one colour, with inline sprites standing on placeholder characters.
//   "Only <color=#FCA000>5</color> left"   three runs: "Only ", "5" in orange, " left"
//   "{0}<sprite=1>"                        a text run, then a sprite run showing sprite 1
// Tags: <color=#RRGGBB>, <color=#RRGGBBAA> (nested, each </color> closes the
// innermost), <sprite=N>. Tag names ignore case. A tag it does not know, or a
// malformed one, stays in the text as written; a </color> with nothing open is
// dropped. Line breaks CR LF, LF and a lone CR all become LF.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct TextRun {
  uint32_t start = 0;  // byte range in the display text
  uint32_t length = 0;
  glm::vec4 color{1.0f};
  int spriteIndex = -1;  // 0 or more: an inline sprite on one placeholder character
  bool operator==(const TextRun&) const = default;
};

// The character an inline sprite stands on: an ideographic space, one em wide.
inline constexpr std::string_view kSpritePlaceholder = "\xE3\x80\x80";

// Fills `text` and `runs` (both replaced) from `source`. A tag's colour replaces the
// base colour's red, green and blue and multiplies its alpha; sprites keep their own
// colours and take the alpha. Without `rich`, tags stay as text and only line breaks change.
void ParseRichText(std::string_view source, const glm::vec4& baseColor, bool rich, std::string& text, std::vector<TextRun>& runs);

}  // namespace engine
