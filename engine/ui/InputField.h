// A single-line text field. A press on it starts editing and puts the caret at
// the nearest character; dragging selects; typed text (Input::inputString)
// replaces the selection or goes in at the caret; Backspace and Delete remove
// the selection or one character; Left, Right, Home and End move the caret.
// Enter, Escape (which puts back the text from before the edit) or a press
// elsewhere ends the edit and raises onEndEdit. The placeholder shows while
// the text is empty.
//
// The text shows in textComponent, plain and on one line. The caret and the
// selection are drawn by an InputCaret the field puts on a child of the text's
// node when it is created. Caret and selection are byte offsets into `text`,
// always between whole UTF-8 characters.
#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/core/Signal.h"

namespace engine {

class FontLibrary;
class InputCaret;
class TextLabel;
struct TextLayout;

class InputField : public Selectable, public IBeginDragHandler, public IDragHandler {
 public:
  std::string text;
  Handle<TextLabel> textComponent;
  Handle<Graphic> placeholder;  // shown while the text is empty
  glm::vec4 caretColor{0.2f, 0.2f, 0.2f, 1.0f};
  glm::vec4 selectionColor{0.66f, 0.81f, 1.0f, 0.5f};
  float caretWidth = 3.0f;        // canvas units
  float caretBlinkSec = 0.5f;     // shown, then hidden, for this long each; 0: never blinks

  Signal<const std::string&> onValueChanged;  // after every change of the text by the player or SetText
  Signal<const std::string&> onEndEdit;       // when an edit ends, with the final text

  // Replaces the text (the caret goes to its end); raises onValueChanged when it changed.
  void SetText(std::string value);
  void SetTextWithoutNotify(std::string value);

  // Editing: the field takes the keyboard until the edit ends.
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  size_t caretPosition() const { return caret_; }
  size_t selectionAnchor() const { return anchor_; }
  bool hasSelection() const { return caret_ != anchor_; }
  // Selects bytes [from, to) of the text (ends snapped to characters), the caret at `to`.
  void Select(size_t from, size_t to);
  // Whether the caret is in its shown half of a blink.
  bool caretVisible() const;

  void OnCreated() override;
  void OnDisabled() override;
  void Update() override;
  void LateUpdate() override;
  void OnPointerDown(PointerEventData& event) override;
  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;

 private:
  friend class InputCaret;

  void Insert(std::string_view typed);
  void Erase(bool forward);
  void MoveCaret(size_t to);
  void Changed();
  void EndEdit(bool cancel);
  size_t OffsetAt(glm::vec2 screenPointPx) const;
  void ShowText();

  bool focused_ = false;
  bool pressedThisFrame_ = false;
  size_t caret_ = 0;
  size_t anchor_ = 0;
  float blinkSec_ = 0.0f;
  std::string original_;  // the text when the edit began, for Escape
  Handle<InputCaret> caretGraphic_;
};

// Draws the caret and the selection of the field it belongs to over the text
// (its node fills the text's rectangle). It remembers the fonts and scale of
// its last draw, so the field can find the character under the pointer.
class InputCaret : public Graphic {
 public:
  Handle<InputField> field;

  void Draw(UIDrawContext& context) override;

 protected:
  void PopulateMesh(std::vector<UIVertex>&) override {}

 private:
  friend class InputField;
  // The text's layout and where its top-left sits in local space; false before the first draw.
  bool TextPlacement(const TextLayout*& layout, glm::vec2& origin, float& lineHeight) const;
  // The pen position (canvas units from the text's left) of a byte offset.
  float PenAt(const TextLayout& layout, size_t offset) const;

  FontLibrary* fonts_ = nullptr;
  float canvasScale_ = 1.0f;
};

}  // namespace engine
