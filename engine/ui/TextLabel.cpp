/*
 * Draws a label from two cached stages. Parse turns the text, colour and rich-text flag into
 * display text and runs, and counts each pass; Layout has the font library place the display text
 * and keeps the result until its key changes, the parse count being part of that key. Draw takes
 * the layout in window pixels and walks glyphs and runs together, emitting quads for glyphs and
 * inline sprites. The public fields may be set directly, since the caches are checked against them
 * on use.
 */
#include "engine/ui/TextLabel.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/ScreenBatch.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageMesh.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void TextLabel::Parse() {
  // The count test forces the first parse even if the fields happen to equal the saved defaults.
  if (parseCount_ > 0 && text == parsedSource_ && color == parsedColor_ && richText == parsedRich_) return;
  parsedSource_ = text;
  parsedColor_ = color;
  parsedRich_ = richText;
  ++parseCount_;
  ParseRichText(text, color, richText, display_, runs_);
  // Checking here rather than in Draw logs a missing sprite once per parse instead of at each
  // draw. A change to inlineSprites alone does not trigger a parse.
  for (const TextRun& run : runs_)
    if (run.spriteIndex >= static_cast<int>(inlineSprites.size()))
      LogWarning(Format("UI: {0} shows inline sprite {1} but has {2}", node().Path(), run.spriteIndex, inlineSprites.size()));
}

const std::string& TextLabel::displayText() {
  Parse();
  return display_;
}

const std::vector<TextRun>& TextLabel::runs() {
  Parse();
  return runs_;
}

const TextLayout& TextLabel::Layout(FontLibrary& fonts, float pixelsPerUnit) {
  Parse();
  LayoutKey key;
  key.parse = parseCount_;
  key.fonts = &fonts;
  key.style.sizePx = fontSize * pixelsPerUnit;
  // Unwrapped text is marked by width 0, so a collapsed rectangle is held at 1 pixel to stay
  // wrapped. A width of 200 units at 1.5 pixels per unit wraps at 300.
  key.style.wrapWidthPx = wrap ? std::max(rectTransform().rect().width * pixelsPerUnit, 1.0f) : 0.0f;
  const float fx = AnchorFraction(alignment).x;
  key.style.align = fx < 0.25f ? TextAlign::Left : fx > 0.75f ? TextAlign::Right : TextAlign::Center;
  key.style.lineSpacing = lineSpacing;
  if (!(key == layoutKey_)) {
    layoutKey_ = key;
    fonts.Layout(display_, key.style, layout_);
  }
  return layout_;
}

void TextLabel::Draw(UIDrawContext& context) {
  if (!context.fonts) return;
  // Glyphs are rasterised at the canvas's scale; the label's own scale (a pop-in tween)
  // stretches their quads, so animating it never fills the glyph cache with new sizes.
  const float scale = glm::length(glm::vec3(context.world[1]));
  if (scale <= 0.0f || context.canvasScale <= 0.0f) return;
  const TextLayout& layout = Layout(*context.fonts, context.canvasScale);
  if (layout.glyphs.empty()) return;
  // With a canvas scale of 2 and a label scale of 3, glyphs are laid out at 2 and their quads
  // enlarged by 1.5.
  const float stretch = scale / context.canvasScale;

  const Rect r = rectTransform().rect();
  const glm::vec2 fraction = AnchorFraction(alignment);
  const glm::vec2 sizeUnits = layout.size / context.canvasScale;
  // Wrapped lines are aligned within the rectangle's width by the layout; unwrapped ones as a block here.
  const float left = wrap ? r.xMin() : r.xMin() + (r.width - sizeUnits.x) * fraction.x;
  // Local y points up, so the offset is taken down from yMax. Text 40 high in a rectangle 100 high
  // starts 30 below the top at fraction 0.5, and at the top at fraction 1.
  const float top = r.yMax() - (r.height - sizeUnits.y) * (1.0f - fraction.y);
  const glm::vec2 origin(context.world * glm::vec4(left, top, 0.0f, 1.0f));
  const glm::vec4 tint = stateColor() * glm::vec4(1.0f, 1.0f, 1.0f, context.alpha);

  // The run index only moves forward, which relies on the glyphs coming in the byte order of the
  // display text.
  size_t run = 0;
  for (const GlyphQuad& g : layout.glyphs) {
    while (run + 1 < runs_.size() && g.byteOffset >= runs_[run].start + runs_[run].length) ++run;
    const TextRun* textRun = run < runs_.size() ? &runs_[run] : nullptr;
    const glm::vec4 runColor = textRun ? textRun->color : color;
    if (textRun && textRun->spriteIndex >= 0) {
      // A sprite that cannot be shown is skipped, but its placeholder was already laid out, so a
      // blank of that width remains.
      if (textRun->spriteIndex >= static_cast<int>(inlineSprites.size())) continue;
      const Sprite* sprite = inlineSprites[static_cast<size_t>(textRun->spriteIndex)].get();
      if (!sprite || sprite->rect.w <= 0.0f) continue;
      // One em high, its own proportions, centred on the placeholder and on the line.
      const float em = layout.lineHeight > 0.0f ? std::min(layout.lineHeight, layoutKey_.style.sizePx) : layoutKey_.style.sizePx;
      // Width follows the sprite's proportions: a 64 by 32 sprite at an em of 20 becomes 40 by 20
      // before stretching.
      const glm::vec2 size = glm::vec2(em * sprite->rect.z / sprite->rect.w, em) * stretch;
      const TextLine& line = layout.lines[g.line];
      // Baseline plus ascent is the top of the line; half the line height below that is its
      // middle.
      const float lineMid = line.baselineY + layout.ascent - layout.lineHeight * 0.5f;
      const glm::vec2 center = origin + glm::vec2(g.penX + g.advance * 0.5f, lineMid) * stretch;
      context.batch.DrawQuad(sprite->texture.get(), glm::vec4(center - size * 0.5f, size), SpriteOuterUV(sprite), runColor * tint,
                             context.clip);
      continue;
    }
    if (g.max.x <= g.min.x) continue;  // a space
    context.batch.DrawQuad(context.fonts->Page(g.page), glm::vec4(origin + g.min * stretch, (g.max - g.min) * stretch),
                           glm::vec4(g.uvMin, g.uvMax), runColor * tint, context.clip);
  }
}

}  // namespace engine
