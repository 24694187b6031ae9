/*
 * Turns UTF-8 text into positioned glyph quads, rasterising glyphs on demand into atlas pages.
 * Layout decodes the string, takes each glyph from GlyphFor, breaks lines in a first pass, and
 * aligns and places quads in a second. GlyphFor opens fonts through FontFor and finds atlas room
 * through Pack. Fonts, glyphs and pages are cached for the library's lifetime, so repeated text
 * costs no new rasterising.
 */
#include "engine/render/Text.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kPageSize = 1024;
constexpr int kPadding = 1;  // keeps linear filtering from reaching a neighbour glyph

// These characters get no ink, never start a new line by overflowing, and do not count in the
// width at a line's end.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Scripts written without spaces: a line may break before or after any of their characters.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

}  // namespace

void DecodeUtf8(std::string_view s, std::vector<char32_t>& out, std::vector<uint32_t>* offsets) {
  out.clear();
  if (offsets) offsets->clear();
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length; 0 marks a byte that cannot start one. For E8 B7 91
    // the length is 3 and the bits build up as 0x8, 0x237, 0x8DD1.
    int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    char32_t c = length == 1 ? b0 : length == 2 ? (b0 & 0x1F) : length == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    bool valid = length > 0 && i + length <= s.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      valid = (b & 0xC0) == 0x80;
      c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (valid) valid = c >= kMinimum[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
    // Only one byte is consumed, so decoding picks up again at the next byte: C0 80 gives two
    // U+FFFD.
    if (!valid) {
      c = 0xFFFD;
      length = 1;
    }
    out.push_back(c);
    if (offsets) offsets->push_back(static_cast<uint32_t>(i));
    i += static_cast<size_t>(length);
  }
}

std::unique_ptr<FontLibrary> FontLibrary::Open(const std::filesystem::path& fontPath) {
  if (TTF_Init() != 0) {
    LogError(std::string("RENDER: cannot start SDL_ttf: ") + TTF_GetError());
    return nullptr;
  }
  std::unique_ptr<FontLibrary> library(new FontLibrary());
  library->path_ = fontPath;
  // Opening one size now reports a bad font file here instead of at the first layout.
  if (!library->FontFor(32)) return nullptr;  // the destructor closes SDL_ttf again
  return library;
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed before TTF_Quit shuts the library down.
  for (auto& [size, font] : fonts_)
    if (font.font) TTF_CloseFont(font.font);
  TTF_Quit();
}

FontLibrary::SizedFont* FontLibrary::FontFor(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 4, 256);
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second.font ? &it->second : nullptr;
  SizedFont sized;
  sized.font = TTF_OpenFont(path_.string().c_str(), pixelSize);
  if (!sized.font) {
    LogError("RENDER: cannot open the font '" + path_.string() + "': " + TTF_GetError());
  } else {
    sized.ascent = static_cast<float>(TTF_FontAscent(sized.font));
    sized.lineHeight = static_cast<float>(TTF_FontLineSkip(sized.font));
  }
  // A failed open is stored too, so its error is logged once per size. References into an
  // unordered_map survive later inserts, which lets callers hold the returned pointer.
  SizedFont& stored = fonts_.emplace(pixelSize, sized).first->second;
  return stored.font ? &stored : nullptr;
}

// Fills a page in shelves from the top down: glyphs go left to right, and a shelf is as tall as
// its tallest glyph. A 20 pixel wide glyph on an empty page lands at x = 1 and moves shelfX_ to
// 21. Returns false only for a glyph that no page could hold.
bool FontLibrary::Pack(int width, int height, uint32_t& page, int& x, int& top) {
  if (width + kPadding > kPageSize || height + kPadding > kPageSize) return false;
  if (!pages_.empty() && shelfX_ + width + kPadding > kPageSize) {
    shelfTop_ += shelfHeight_ + kPadding;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  // A new page starts when the shelf has no height left; the room remaining on the old page is not
  // used again.
  if (pages_.empty() || shelfTop_ + height + kPadding > kPageSize) {
    auto texture = std::make_shared<Texture>(kPageSize, kPageSize);
    texture->name = "GlyphAtlas" + std::to_string(pages_.size());
    texture->wrap = TextureWrap::Clamp;
    pages_.push_back(std::move(texture));
    shelfTop_ = shelfX_ = shelfHeight_ = 0;
  }
  page = static_cast<uint32_t>(pages_.size() - 1);
  x = shelfX_ + kPadding;
  top = shelfTop_ + kPadding;
  shelfX_ += width + kPadding;
  shelfHeight_ = std::max(shelfHeight_, height);
  return true;
}

const FontLibrary::Glyph& FontLibrary::GlyphFor(char32_t codepoint, int pixelSize) {
  // The size fills the upper 32 bits and the code point the lower, so each size has its own entry.
  const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  Glyph glyph;
  SizedFont* sized = FontFor(pixelSize);
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (sized && TTF_GlyphMetrics32(sized->font, codepoint, &minX, &maxX, &minY, &maxY, &advance) == 0)
    glyph.advance = static_cast<float>(advance);
  SDL_Surface* surface = sized && !IsSpace(codepoint) ? TTF_RenderGlyph32_Blended(sized->font, codepoint, SDL_Color{255, 255, 255, 255}) : nullptr;
  SDL_Surface* argb = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (surface) SDL_FreeSurface(surface);
  if (argb) {
    SDL_LockSurface(argb);
    auto alphaAt = [&](int x, int y) {
      return static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch)[x] >> 24);
    };
    // The ink's box inside the surface, whose left edge is at pen + min(0, minX) and top on the ascent line.
    int x0 = argb->w, x1 = -1, y0 = argb->h, y1 = -1;
    for (int y = 0; y < argb->h; ++y)
      for (int x = 0; x < argb->w; ++x)
        if (alphaAt(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    uint32_t page = 0;
    int atlasX = 0, atlasTop = 0;
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    // Without ink x1 stays -1, so neither this branch nor the warning runs and the glyph keeps
    // only its advance.
    if (x1 >= x0 && Pack(w, h, page, atlasX, atlasTop)) {
      // The colour stays white and only alpha varies, so the vertex colour alone tints the text.
      std::vector<uint8_t> row(static_cast<size_t>(w) * 4, 255);
      Texture& texture = *pages_[page];
      for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) row[static_cast<size_t>(c) * 4 + 3] = alphaAt(x0 + c, y0 + r);
        texture.SetPixels(atlasX, kPageSize - 1 - (atlasTop + r), w, 1, row.data());  // rows bottom first
      }
      glyph.page = page;
      glyph.size = {static_cast<float>(w), static_cast<float>(h)};
      // The surface's top is the ascent line, so with ascent 26, y0 = 6 and h = 25 the ink's
      // bottom is 26 - 31 = -5, below the baseline.
      glyph.offset = {static_cast<float>(std::min(0, minX) + x0), sized->ascent - static_cast<float>(y0 + h)};
      // atlasTop counts down from the page's top while v counts up: atlasTop = 1 and h = 30 give v
      // from 993/1024 to 1023/1024.
      glyph.uvMin = {static_cast<float>(atlasX) / kPageSize, static_cast<float>(kPageSize - atlasTop - h) / kPageSize};
      glyph.uvMax = {static_cast<float>(atlasX + w) / kPageSize, static_cast<float>(kPageSize - atlasTop) / kPageSize};
    } else if (x1 >= x0) {
      LogWarning("RENDER: glyph U+" + std::to_string(static_cast<uint32_t>(codepoint)) + " at size " + std::to_string(pixelSize) +
                 " is too large for the atlas");
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
  }
  // Glyphs that could not be drawn are cached as well, so they are not tried again and the size
  // warning appears once.
  return glyphs_.emplace(key, glyph).first->second;
}

float FontLibrary::LineHeight(float sizePx) {
  const SizedFont* sized = FontFor(static_cast<int>(std::lround(sizePx)));
  return sized ? sized->lineHeight : 0.0f;
}

void FontLibrary::Layout(std::string_view utf8, const TextStyle& style, TextLayout& out) {
  out.glyphs.clear();
  out.lines.clear();
  out.size = glm::vec2(0.0f);
  // Clamped as in FontFor, so that sizes sharing a font also share their cached glyphs.
  const int pixelSize = std::clamp(static_cast<int>(std::lround(style.sizePx)), 4, 256);
  const SizedFont* sized = FontFor(pixelSize);
  if (!sized) return;
  out.ascent = sized->ascent;
  out.lineHeight = sized->lineHeight * style.lineSpacing;
  DecodeUtf8(utf8, codepoints_, &offsets_);
  if (codepoints_.empty()) return;

  // Pass 1: pen positions and line breaks. `breakAt` is the first glyph of the line's last
  // place where it may break (after a space, or around a character of a spaceless script).
  uint32_t line = 0;
  size_t lineStart = 0;
  size_t breakAt = 0;
  float penX = 0.0f;
  for (size_t i = 0; i < codepoints_.size(); ++i) {
    const char32_t c = codepoints_[i];
    if (c == U'\r') continue;
    if (c == U'\n') {
      ++line;
      lineStart = breakAt = out.glyphs.size();
      penX = 0.0f;
      continue;
    }
    const Glyph& g = GlyphFor(c, pixelSize);
    // A line must hold a glyph before it can overflow, so a glyph wider than the wrap width still
    // gets placed.
    const bool overflows = style.wrapWidthPx > 0.0f && penX + g.advance > style.wrapWidthPx && out.glyphs.size() > lineStart;
    if (overflows && !IsSpace(c)) {
      // With no break place on this line, the word is split right before this character.
      if (BreaksAnywhere(c) || breakAt <= lineStart) breakAt = out.glyphs.size();
      ++line;
      // Glyphs from breakAt on move to the new line. With a wrap width of 50 and advances of 10,
      // "ab cdef" overflows at e: breakAt is 3 and shift 30, so c and d move to 0 and 10 and e
      // follows at 20.
      const float shift = breakAt < out.glyphs.size() ? out.glyphs[breakAt].penX : penX;
      for (size_t k = breakAt; k < out.glyphs.size(); ++k) {
        out.glyphs[k].penX -= shift;
        out.glyphs[k].line = line;
      }
      penX -= shift;
      lineStart = breakAt;
    }
    if (BreaksAnywhere(c)) breakAt = out.glyphs.size();
    GlyphQuad& q = out.glyphs.emplace_back();
    q.codepoint = c;
    q.byteOffset = offsets_[i];
    q.penX = penX;
    q.advance = g.advance;
    q.line = line;
    q.page = g.page;
    q.uvMin = g.uvMin;
    q.uvMax = g.uvMax;
    penX += g.advance;
    if (IsSpace(c) || BreaksAnywhere(c)) breakAt = out.glyphs.size();
  }

  // Pass 2: line widths (trailing spaces do not count), alignment and the quads.
  out.lines.resize(line + 1);
  // With ascent 26 and line height 34 the baselines are -26 and -60.
  for (uint32_t l = 0; l <= line; ++l) out.lines[l].baselineY = -(out.ascent + static_cast<float>(l) * out.lineHeight);
  for (size_t k = 0; k < out.glyphs.size(); ++k) {
    const GlyphQuad& q = out.glyphs[k];
    TextLine& tl = out.lines[q.line];
    // Glyphs are stored in line order, so firstGlyph and glyphCount describe one contiguous range.
    if (tl.glyphCount == 0) tl.firstGlyph = static_cast<uint32_t>(k);
    ++tl.glyphCount;
    if (!IsSpace(q.codepoint)) tl.width = std::max(tl.width, q.penX + q.advance);
  }
  for (const TextLine& tl : out.lines) out.size.x = std::max(out.size.x, tl.width);
  out.size.y = static_cast<float>(out.lines.size()) * out.lineHeight;
  const float box = style.wrapWidthPx > 0.0f ? style.wrapWidthPx : out.size.x;
  for (GlyphQuad& q : out.glyphs) {
    const TextLine& tl = out.lines[q.line];
    const float dx = style.align == TextAlign::Center ? (box - tl.width) * 0.5f : style.align == TextAlign::Right ? box - tl.width : 0.0f;
    q.penX += dx;
    const Glyph& g = GlyphFor(q.codepoint, pixelSize);
    q.min = {q.penX + g.offset.x, tl.baselineY + g.offset.y};
    // A glyph without ink has size 0, which gives the empty quad that ScreenBatch::DrawText skips.
    q.max = q.min + g.size;
  }
}

glm::vec2 FontLibrary::Measure(std::string_view utf8, const TextStyle& style) {
  // This runs the full layout, so measuring also rasterises new glyphs into the atlas.
  Layout(utf8, style, measureScratch_);
  return measureScratch_.size;
}

}  // namespace engine
