/*
 * Lays out text with a real font and checks the glyph quads, the line breaks, the alignment and
 * the way the result becomes screen vertices. One font library serves the whole suite, so its
 * glyph cache and atlas carry over from test to test and cache checks have to compare counts, not
 * expect fixed ones. Text is UTF-8, and each glyph keeps the byte offset it came from, which the
 * helpers use to map lines back to the source string.
 */
#include <gtest/gtest.h>

#include "engine/render/ScreenBatch.h"
#include "engine/render/Text.h"

namespace {

class TextTest : public ::testing::Test {
 protected:
  // release() passes ownership to the raw static pointer, which TearDownTestSuite deletes.
  static void SetUpTestSuite() { fonts = engine::FontLibrary::Open().release(); }
  static void TearDownTestSuite() {
    delete fonts;
    fonts = nullptr;
  }
  // A fatal failure in SetUp keeps the test body from running, so the tests may use fonts without
  // a check of their own.
  void SetUp() override { ASSERT_NE(fonts, nullptr) << "the WenQuanYi font is missing"; }
  static engine::FontLibrary* fonts;
};
engine::FontLibrary* TextTest::fonts = nullptr;

// The alpha of the atlas under the middle of a glyph's quad.
uint8_t InkUnder(const engine::FontLibrary& f, const engine::GlyphQuad& g) {
  const engine::Texture* page = f.Page(g.page);
  const glm::vec2 uv = (g.uvMin + g.uvMax) * 0.5f;
  uint8_t best = 0;
  // The exact middle may fall in a gap of the stroke; look along the middle row.
  const int y = static_cast<int>(uv.y * page->height());
  // Takes the strongest alpha along the row, so a single inked texel is enough.
  for (int x = static_cast<int>(g.uvMin.x * page->width()); x < static_cast<int>(g.uvMax.x * page->width()); ++x)
    best = std::max(best, page->GetPixel(x, y).a);
  return best;
}

TEST_F(TextTest, LatinAndChineseGlyphsHaveAdvanceAndInk) {
  engine::TextLayout layout;
  fonts->Layout("Lane Run 跑道", {.sizePx = 32}, layout);
  // Eight Latin letters and spaces up to the second space make nine characters with it; the two
  // Chinese ones bring the total to 11.
  ASSERT_EQ(layout.glyphs.size(), 11u);
  ASSERT_EQ(layout.lines.size(), 1u);
  float pen = 0.0f;
  for (const engine::GlyphQuad& g : layout.glyphs) {
    EXPECT_GT(g.advance, 0.0f) << std::hex << uint32_t(g.codepoint);
    // The pen position equals the sum of the advances before it, so any extra spacing between
    // glyphs would fail here.
    EXPECT_NEAR(g.penX, pen, 1e-4f);
    pen += g.advance;
    // A space moves the pen but has no ink to look for.
    if (g.codepoint == U' ') continue;
    EXPECT_GT(g.max.x, g.min.x);
    EXPECT_LT(g.min.y, 0.0f) << "glyphs sit below the top of the box";
    EXPECT_GT(InkUnder(*fonts, g), 100) << std::hex << uint32_t(g.codepoint);
  }
  const engine::GlyphQuad& run = layout.glyphs[9];
  EXPECT_EQ(run.codepoint, U'跑');
  // The nine characters before it take one byte each, so index and offset agree here; the next
  // glyph would start at byte 12.
  EXPECT_EQ(run.byteOffset, 9u);
  EXPECT_GT(run.advance, layout.glyphs[0].advance * 0.9f) << "a Chinese character is about one em wide";
  EXPECT_FLOAT_EQ(layout.size.x, pen);
  EXPECT_FLOAT_EQ(layout.size.y, layout.lineHeight);
  EXPECT_EQ(fonts->Measure("Lane Run 跑道", {.sizePx = 32}), layout.size);
}

// The text of each laid-out line (a line break stays with the line it ends).
std::vector<std::string> LineTexts(std::string_view text, const engine::TextLayout& layout) {
  std::vector<std::string> lines(layout.lines.size());
  for (size_t i = 0; i < layout.glyphs.size(); ++i) {
    // A glyph's bytes reach up to the next glyph's offset, or to the end of the text for the last
    // one. That also covers characters of several bytes.
    const size_t next = i + 1 < layout.glyphs.size() ? layout.glyphs[i + 1].byteOffset : text.size();
    std::string part(text.substr(layout.glyphs[i].byteOffset, next - layout.glyphs[i].byteOffset));
    if (!part.empty() && part.back() == '\n') part.pop_back();
    lines[layout.glyphs[i].line] += part;
  }
  return lines;
}

TEST_F(TextTest, WrapsAtSpacesAndBetweenChineseCharacters) {
  struct Case {
    const char* text;
    const char* fits;  // the wrap width is this text's width (none: no wrapping)
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one two three", "one two", {"one two ", "three"}},
      {"跑道跑道跑道", "跑道", {"跑道", "跑道", "跑道"}},
      {"Lane跑道", "Lane跑", {"Lane跑", "道"}},
      {"go 跑道", "go 跑", {"go 跑", "道"}},
      {"a\nb", nullptr, {"a", "b"}},
  };
  for (const Case& c : cases) {
    // The half pixel keeps rounding from pushing the last fitting glyph onto the next line. A
    // width of 0 turns wrapping off, leaving only the explicit line break.
    const float width = c.fits ? fonts->Measure(c.fits, {.sizePx = 32}).x + 0.5f : 0.0f;
    engine::TextLayout layout;
    fonts->Layout(c.text, {.sizePx = 32, .wrapWidthPx = width}, layout);
    // In the first case the line keeps its trailing space although the width only fits the text
    // without it, so that space does not count against the limit.
    EXPECT_EQ(LineTexts(c.text, layout), c.lines) << c.text;
    for (const engine::TextLine& l : layout.lines) EXPECT_LT(l.baselineY, 0.0f);
    EXPECT_FLOAT_EQ(layout.size.y, layout.lineHeight * layout.lines.size()) << c.text;
  }
}

TEST_F(TextTest, AWordWiderThanTheLineBreaksWhereItMust) {
  const char* text = "unbreakable";
  const float width = fonts->Measure("unb", {.sizePx = 32}).x + 0.5f;
  engine::TextLayout layout;
  fonts->Layout(text, {.sizePx = 32, .wrapWidthPx = width}, layout);
  ASSERT_GT(layout.lines.size(), 2u);
  std::string joined;
  for (const std::string& l : LineTexts(text, layout)) joined += l;
  EXPECT_EQ(joined, text);
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const engine::TextLine& l = layout.lines[i];
    EXPECT_LE(l.width, width);
    // At least one glyph per line, or a narrow width would never get through the word.
    EXPECT_GE(l.glyphCount, 1u);
    if (i + 1 < layout.lines.size()) {
      // The index firstGlyph + glyphCount is the first glyph of the next line. Adding its advance
      // must exceed the width, which shows that the break came as late as possible.
      EXPECT_GT(l.width + layout.glyphs[l.firstGlyph + l.glyphCount].advance, width) << "line " << i << " could take one more";
    }
  }
}

TEST_F(TextTest, AlignsLinesInTheWrapWidth) {
  engine::TextLayout left, center, right;
  fonts->Layout("ab", {.sizePx = 20, .wrapWidthPx = 200}, left);
  fonts->Layout("ab", {.sizePx = 20, .wrapWidthPx = 200, .align = engine::TextAlign::Center}, center);
  fonts->Layout("ab", {.sizePx = 20, .wrapWidthPx = 200, .align = engine::TextAlign::Right}, right);
  const float width = left.lines[0].width;
  EXPECT_FLOAT_EQ(center.glyphs[0].penX, (200 - width) / 2);
  EXPECT_FLOAT_EQ(right.glyphs[0].penX, 200 - width);
  // Alignment shifts the line as a whole; the extent from the first glyph to the last stays the
  // same.
  EXPECT_FLOAT_EQ(right.glyphs[1].max.x - right.glyphs[0].min.x, left.glyphs[1].max.x - left.glyphs[0].min.x);
}

TEST_F(TextTest, BadUtf8ShowsAsReplacementCharacters) {
  std::vector<char32_t> cps;
  // The literal is split because b is a hex digit and would otherwise extend the escape before it.
  // Each bad byte yields one replacement: one for ff, two for the cut-off pair e8 b7, and two for
  // c0 80.
  engine::DecodeUtf8("a\xff\xe8\xb7" "b\xe8\xb7\x91\xc0\x80", cps);
  EXPECT_EQ(cps, (std::vector<char32_t>{U'a', 0xFFFD, 0xFFFD, 0xFFFD, U'b', U'跑', 0xFFFD, 0xFFFD}));
  engine::TextLayout layout;
  fonts->Layout("\xff", {}, layout);
  ASSERT_EQ(layout.glyphs.size(), 1u);
  EXPECT_GT(layout.glyphs[0].advance, 0.0f);
  // The layout still holds a glyph from the call before, so this also shows that Layout clears
  // what it is given.
  fonts->Layout("", {}, layout);
  EXPECT_TRUE(layout.glyphs.empty());
  EXPECT_EQ(layout.size, glm::vec2(0.0f));
}

TEST_F(TextTest, GlyphsAreRasterisedOncePerSize) {
  engine::TextLayout layout;
  fonts->Layout("道道道", {.sizePx = 40}, layout);
  const size_t cached = fonts->cachedGlyphCount();
  fonts->Layout("道道", {.sizePx = 40}, layout);
  EXPECT_EQ(fonts->cachedGlyphCount(), cached);
  // One pixel more in size makes a separate cache entry, so the count rises by exactly one.
  fonts->Layout("道", {.sizePx = 41}, layout);
  EXPECT_EQ(fonts->cachedGlyphCount(), cached + 1);
}

TEST_F(TextTest, ScreenBatchPlacesTextAndMergesByTextureAndClip) {
  engine::TextLayout layout;
  fonts->Layout("Hi 跑", {.sizePx = 24}, layout);
  engine::ScreenBatch batch;
  const glm::vec4 clip(0, 0, 100, 100);
  batch.DrawText(*fonts, layout, {10, 500}, glm::vec4(1), clip);
  ASSERT_EQ(batch.commands().size(), 1u) << "one atlas page, one clip";
  EXPECT_EQ(batch.commands()[0].vertexCount, 3u * 6u) << "the space has no quad";
  EXPECT_TRUE(batch.commands()[0].clipped);
  const engine::ScreenVertex& first = batch.vertices()[0];
  EXPECT_NEAR(first.position.x, 10 + layout.glyphs[0].min.x, 1e-4f);
  EXPECT_NEAR(first.position.y, 500 + layout.glyphs[0].min.y, 1e-4f);

  batch.DrawQuad(nullptr, {0, 0, 5, 5}, {0, 0, 1, 1}, glm::vec4(1), clip);
  batch.DrawQuad(nullptr, {5, 0, 5, 5}, {0, 0, 1, 1}, glm::vec4(1), clip);
  // Same texture as the two quads before, but without a clip, so it cannot join them and starts
  // the third command.
  batch.DrawQuad(nullptr, {5, 0, 5, 5}, {0, 0, 1, 1}, glm::vec4(1));
  ASSERT_EQ(batch.commands().size(), 3u);
  EXPECT_EQ(batch.commands()[1].vertexCount, 12u);
  EXPECT_EQ(batch.commands()[1].texture, engine::Texture::White().get());
  EXPECT_FALSE(batch.commands()[2].clipped);
  batch.Clear();
  EXPECT_TRUE(batch.empty());
}

}  // namespace
