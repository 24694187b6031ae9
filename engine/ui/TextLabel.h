// A text label: one font (the font library's), a size in canvas units, a
// colour, an alignment in its rectangle, optional wrapping at the rectangle's
// width, rich-text colour tags and inline sprites (see RichText.h). It is laid
// out again only when its text, settings, rectangle or scale change.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Text.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

struct Sprite;

class TextLabel : public Graphic {
 public:
  std::string text;
  float fontSize = 32.0f;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;        // false: lines break only at line breaks and may run past the rectangle
  bool richText = true;
  float lineSpacing = 1.0f;
  std::vector<std::shared_ptr<Sprite>> inlineSprites;  // <sprite=N> shows inlineSprites[N]

  // The text as it is laid out (tags removed, LF line breaks) and its runs.
  const std::string& displayText();
  const std::vector<TextRun>& runs();
  // The layout in window pixels for `pixelsPerUnit` window pixels per canvas unit
  // (the canvas's scale factor when the label is drawn).
  const TextLayout& Layout(FontLibrary& fonts, float pixelsPerUnit);

  void Draw(UIDrawContext& context) override;

 protected:
  // Nothing: the glyphs come from the font library when the label is drawn.
  void PopulateMesh(std::vector<UIVertex>&) override {}

 private:
  struct LayoutKey {
    uint64_t parse = 0;
    const FontLibrary* fonts = nullptr;
    TextStyle style;
    bool operator==(const LayoutKey& o) const {
      return parse == o.parse && fonts == o.fonts && style.sizePx == o.style.sizePx && style.wrapWidthPx == o.style.wrapWidthPx &&
             style.align == o.style.align && style.lineSpacing == o.style.lineSpacing;
    }
  };

  void Parse();

  std::string parsedSource_;
  glm::vec4 parsedColor_{-1.0f};
  bool parsedRich_ = false;
  uint64_t parseCount_ = 0;  // bumped by each parse, so the layout knows to follow
  std::string display_;
  std::vector<TextRun> runs_;
  TextLayout layout_;
  LayoutKey layoutKey_;
};

}  // namespace engine
