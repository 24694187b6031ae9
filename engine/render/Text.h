// Text over SDL2_ttf: lays out UTF-8 strings into glyph quads and keeps the
// glyphs rasterised in atlas textures (1024 x 1024 pages, white with alpha,
// a new page when one is full). It needs no GL: headless runs lay out and
// measure text exactly as the window does; the GL backend uploads the pages.
//
// Layout space: pixels, origin at the top-left of the text box, y up, so the
// glyphs of the first line sit below y = 0. ScreenBatch::DrawText places the box.
//
// Use from the UI:
//   TextLayout layout;                                  // keep it; Layout reuses its storage
//   fonts.Layout("Lane Run 跑道", {.sizePx = 32, .wrapWidthPx = 300, .align = TextAlign::Center}, layout);
//   screen.DrawText(fonts, layout, {rect.x, rect.y + rect.height}, color, clipRect);
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  float sizePx = 32.0f;      // the font's pixel size (rounded to a whole pixel, 4 to 256)
  float wrapWidthPx = 0.0f;  // 0: no wrapping; lines break only at '\n'
  TextAlign align = TextAlign::Left;  // within wrapWidthPx, or the widest line without wrapping
  float lineSpacing = 1.0f;  // times the font's line height
};

struct GlyphQuad {
  glm::vec2 min{0.0f}, max{0.0f};      // the quad in layout space; empty for spaces
  glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // in the atlas page
  uint32_t page = 0;
  char32_t codepoint = 0;
  uint32_t byteOffset = 0;             // where the character starts in the string
  float penX = 0.0f;                   // the pen position on its line
  float advance = 0.0f;
  uint32_t line = 0;
};

struct TextLine {
  uint32_t firstGlyph = 0;
  uint32_t glyphCount = 0;
  float width = 0.0f;
  float baselineY = 0.0f;  // negative: below the top of the box
};

struct TextLayout {
  std::vector<GlyphQuad> glyphs;  // one per character except line breaks
  std::vector<TextLine> lines;
  glm::vec2 size{0.0f};           // width of the widest line, height of all lines
  float lineHeight = 0.0f;
  float ascent = 0.0f;
};

class FontLibrary {
 public:
  // Opens a font file. On failure: nullptr and one "RENDER:" log line.
  static std::unique_ptr<FontLibrary> Open(const std::filesystem::path& fontPath = kDefaultFontPath);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Lays out a UTF-8 string into `out` (cleared first). Invalid bytes show as U+FFFD;
  // characters the font lacks show as its missing-glyph box.
  void Layout(std::string_view utf8, const TextStyle& style, TextLayout& out);
  // The size Layout would give.
  glm::vec2 Measure(std::string_view utf8, const TextStyle& style);
  // The distance between baselines at a size, before lineSpacing.
  float LineHeight(float sizePx);

  // The atlas pages glyph quads refer to; Page(i) is nullptr for an unknown page.
  const Texture* Page(uint32_t index) const { return index < pages_.size() ? pages_[index].get() : nullptr; }
  size_t pageCount() const { return pages_.size(); }
  size_t cachedGlyphCount() const { return glyphs_.size(); }

 private:
  struct Glyph {
    glm::vec2 offset{0.0f};  // the ink's bottom-left from the pen on the baseline, y up
    glm::vec2 size{0.0f};    // 0 for no ink
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    uint32_t page = 0;
    float advance = 0.0f;
  };
  struct SizedFont {
    TTF_Font* font = nullptr;
    float ascent = 0.0f;
    float lineHeight = 0.0f;
  };

  FontLibrary() = default;
  SizedFont* FontFor(int pixelSize);
  const Glyph& GlyphFor(char32_t codepoint, int pixelSize);
  bool Pack(int width, int height, uint32_t& page, int& x, int& top);

  std::filesystem::path path_;
  std::unordered_map<int, SizedFont> fonts_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::vector<std::shared_ptr<Texture>> pages_;
  // The shelf being filled on the last page: its top, height and how far it is used.
  int shelfTop_ = 0;
  int shelfHeight_ = 0;
  int shelfX_ = 0;
  // Scratch for Layout, kept to avoid allocating per call.
  std::vector<char32_t> codepoints_;
  std::vector<uint32_t> offsets_;
  TextLayout measureScratch_;
};

// Decodes UTF-8 into code points and their byte offsets; a bad sequence gives U+FFFD and
// moves one byte on.
void DecodeUtf8(std::string_view utf8, std::vector<char32_t>& codepoints, std::vector<uint32_t>* byteOffsets = nullptr);

}  // namespace engine
