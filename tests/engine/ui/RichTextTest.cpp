/*
 * Checks ParseRichText, which turns marked-up source into display text and a list of runs that
 * index into that text, with a colour and a sprite number for each. A table row lists only the
 * pieces it expects; the loop joins them to get the display text and adds up their lengths to get
 * the run offsets. A row therefore cannot contradict its own text, and a new one needs no counting
 * by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace {

using engine::TextRun;

const glm::vec4 kBase{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kOrange{0xFC / 255.0f, 0xA0 / 255.0f, 0.0f, 1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kYellow{0xF7 / 255.0f, 0xD8 / 255.0f, 0x0F / 255.0f, 1.0f};
// Held as a string so that it can serve as a piece's text; its byte count is the length expected
// of a sprite run.
const std::string kSprite(engine::kSpritePlaceholder);

struct Piece {
  std::string text;
  glm::vec4 color;
  // -1 marks a run of ordinary text, so only sprite pieces have to give a number.
  int sprite = -1;
};

struct RichCase {
  const char* name;
  std::string source;
  bool rich;
  glm::vec4 base;
  std::vector<Piece> pieces;  // the display text is their concatenation
};

TEST(RichTextTest, SplitsTextIntoRunsOfOneColour) {
  // In the alpha row the tag's 0x80 is 128, so the expected alpha is 0.5 * 128 / 255, about 0.251.
  // Malformed or unknown tags are expected back as literal text in the base colour, joined with
  // their surroundings into a single run.
  const RichCase cases[] = {
      {"plain text is one run", "Game Over", true, kBase, {{"Game Over", kBase}}},
      {"colour tags in a sentence", "Only <color=#FCA000>120</color> points to beating <color=#FCA000>4000</color>!", true, kBase,
       {{"Only ", kBase}, {"120", kOrange}, {" points to beating ", kBase}, {"4000", kOrange}, {"!", kBase}}},
      {"tags nest", "<color=#FF0000>a<color=#00FF00>b</color>c</color>d", true, kBase,
       {{"a", kRed}, {"b", kGreen}, {"c", kRed}, {"d", kBase}}},
      {"tag names ignore case", "<COLOR=#ff0000>x</Color>", true, kBase, {{"x", kRed}}},
      {"the tag's alpha multiplies the label's", "<color=#FF000080>x</color>", true, {1, 1, 1, 0.5f},
       {{"x", {1, 0, 0, 0.5f * 128 / 255.0f}}}},
      {"a tag never closed lasts to the end", "a<color=#FF0000>b", true, kBase, {{"a", kBase}, {"b", kRed}}},
      {"a stray closing tag is dropped", "</color>a", true, kBase, {{"a", kBase}}},
      {"CR LF becomes LF inside the run", "Connection Error\r\n<color=#F7D80F>Check Settings!</color>", true, kBase,
       {{"Connection Error\n", kBase}, {"Check Settings!", kYellow}}},
      {"LF and a lone CR are line breaks", "a\nb\rc", true, kBase, {{"a\nb\nc", kBase}}},
      {"a sprite stands on one placeholder", "1,200<sprite=1>", true, kBase, {{"1,200", kBase}, {kSprite, kBase, 1}}},
      {"sprites take the alpha, not the colour", "<color=#FF0000><sprite=0></color>", true, {1, 1, 1, 0.5f},
       {{kSprite, {1, 1, 1, 0.5f}, 0}}},
      {"a malformed colour stays as text", "<color=#12>x", true, kBase, {{"<color=#12>x", kBase}}},
      {"a colour without its closing bracket stays as text", "<color=#FF0000 x", true, kBase, {{"<color=#FF0000 x", kBase}}},
      {"a sprite without a number stays as text", "<sprite=>", true, kBase, {{"<sprite=>", kBase}}},
      {"unknown tags stay as text", "<b>bold</b> a < b", true, kBase, {{"<b>bold</b> a < b", kBase}}},
      {"without rich text the tags stay", "<color=#FF0000>x</color>\r\n", false, kBase, {{"<color=#FF0000>x</color>\n", kBase}}},
      {"an empty text has no runs", "", true, kBase, {}},
  };
  for (const RichCase& c : cases) {
    std::string text;
    std::vector<TextRun> runs;
    engine::ParseRichText(c.source, c.base, c.rich, text, runs);
    std::string expectedText;
    std::vector<TextRun> expectedRuns;
    for (const Piece& p : c.pieces) {
      // The start is the length gathered so far, so it has to be taken before the piece is
      // appended. In the sentence with two coloured numbers the runs start at 0, 5, 8, 27 and 31.
      expectedRuns.push_back({static_cast<uint32_t>(expectedText.size()), static_cast<uint32_t>(p.text.size()), p.color, p.sprite});
      expectedText += p.text;
    }
    EXPECT_EQ(text, expectedText) << c.name;
    // The loop below indexes both lists with one counter, so a count mismatch must stop here. It
    // ends the whole test, and later rows do not run.
    ASSERT_EQ(runs.size(), expectedRuns.size()) << c.name;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].start, expectedRuns[i].start) << c.name << " run " << i;
      EXPECT_EQ(runs[i].length, expectedRuns[i].length) << c.name << " run " << i;
      EXPECT_EQ(runs[i].spriteIndex, expectedRuns[i].spriteIndex) << c.name << " run " << i;
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(runs[i].color[k], expectedRuns[i].color[k], 1e-6f) << c.name << " run " << i;
    }
  }
}

}  // namespace
