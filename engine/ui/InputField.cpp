/*
 * Edits one line of UTF-8 text held as a string with two byte offsets, the caret and the anchor,
 * whose span is the selection. A pointer press starts the edit, the per-frame update applies typed
 * characters and edit keys, and a press elsewhere, submit, cancel, disabling or loss of
 * interactability ends it. Each change is copied to the label before listeners hear of it. A
 * separate caret graphic draws the caret or selection and keeps the fonts and scale of its last
 * draw, which turning a pointer position into an offset depends on.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/ScreenBatch.h"
#include "engine/render/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIGeometry.h"

namespace engine {
namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The nearest character boundary at or before `offset`.
size_t SnapBack(const std::string& s, size_t offset) {
  // The end of the text is a valid boundary, so larger offsets clamp to it. In a text of one
  // two-byte character, offset 1 snaps back to 0.
  offset = std::min(offset, s.size());
  while (offset > 0 && offset < s.size() && IsContinuation(s[offset])) --offset;
  return offset;
}

size_t PreviousChar(const std::string& s, size_t offset) {
  if (offset == 0) return 0;
  // Steps at least one byte, then on to a lead byte: from offset 3 after "a" and a two-byte
  // character it passes 2 and stops at 1.
  --offset;
  while (offset > 0 && IsContinuation(s[offset])) --offset;
  return offset;
}

size_t NextChar(const std::string& s, size_t offset) {
  if (offset >= s.size()) return s.size();
  ++offset;
  while (offset < s.size() && IsContinuation(s[offset])) ++offset;
  return offset;
}

bool PressBegan(const Input& input) {
  if (input.GetMouseButtonDown(0)) return true;
  for (const Touch& t : input.touches())
    if (t.phase == TouchPhase::Began) return true;
  return false;
}

}  // namespace

void InputField::SetText(std::string value) {
  // An equal value returns early, so a listener that sets the same text again does not start
  // another round of notifications.
  if (value == text) return;
  SetTextWithoutNotify(std::move(value));
  onValueChanged.Invoke(text);
}

void InputField::SetTextWithoutNotify(std::string value) {
  // One line: line breaks would make a second.
  std::erase_if(value, [](char c) { return c == '\n' || c == '\r'; });
  text = std::move(value);
  // Old offsets mean nothing in the new text, so the caret goes to its end with no selection.
  caret_ = anchor_ = text.size();
  ShowText();
}

void InputField::ActivateInputField() {
  if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  // Kept for cancel. The early return while focused stops a second press from replacing it with
  // half-edited text.
  original_ = text;
  caret_ = anchor_ = SnapBack(text, std::max(caret_, anchor_));
  blinkSec_ = 0.0f;
}

void InputField::DeactivateInputField() {
  if (focused_) EndEdit(false);
}

void InputField::Select(size_t from, size_t to) {
  // The anchor is the fixed end and the caret the moving one, so `from` may lie after `to`.
  anchor_ = SnapBack(text, from);
  caret_ = SnapBack(text, to);
  blinkSec_ = 0.0f;
}

bool InputField::caretVisible() const {
  if (!focused_) return false;
  if (caretBlinkSec <= 0.0f) return true;
  // With a blink time of 0.5 the caret shows from 0 to 0.5 s and hides from 0.5 to 1 s. Every edit
  // or move resets the timer, so the caret is visible straight after it.
  return std::fmod(blinkSec_, 2.0f * caretBlinkSec) < caretBlinkSec;
}

void InputField::OnCreated() {
  TextLabel* label = textComponent.get();
  if (!label) return;
  label->richText = false;
  // Caret placement assumes a single unwrapped line.
  label->wrap = false;
  // A copied field brings its caret along, already pointing at the copy.
  for (const auto& child : label->node().children())
    if (InputCaret* caret = child->GetComponent<InputCaret>(); caret && caret->field.get() == this) caretGraphic_ = caret;
  if (!caretGraphic_) {
    Node* node = label->node().CreateChild("Caret");
    RectTransform& rt = EnsureRectTransform(*node);
    // Stretched over the label with the same pivot, the caret node shares the label's local
    // coordinates, which is why drawing can use positions computed from the label's rectangle.
    rt.SetAnchorMin({0.0f, 0.0f});
    rt.SetAnchorMax({1.0f, 1.0f});
    rt.SetPivot(label->rectTransform().pivot());
    rt.SetSizeDelta({0.0f, 0.0f});
    rt.SetAnchoredPosition({0.0f, 0.0f});
    auto* caret = node->AddComponent<InputCaret>();
    caret->raycastTarget = false;
    caret->field = this;
    caretGraphic_ = caret;
  }
  caret_ = anchor_ = text.size();
  ShowText();
}

void InputField::OnDisabled() {
  // Ends the edit as a deactivation does: the typed text stays and the end listeners are called.
  DeactivateInputField();
  Selectable::OnDisabled();
}

void InputField::Update() {
  const bool pressedHere = pressedThisFrame_;
  // Cleared even without focus, so a press counts for one update only.
  pressedThisFrame_ = false;
  if (!focused_) return;
  if (!IsInteractable()) return EndEdit(false);
  blinkSec_ += time().deltaTimeSec;
  const InputSystem* system = engine().Get<InputSystem>();
  if (!system) return;
  const Input* input = &system->input();
  // A press that did not arrive through this field's pointer handler landed elsewhere and ends the
  // edit, keeping the text.
  if (PressBegan(*input) && !pressedHere) return EndEdit(false);
  if (!input->inputString().empty()) Insert(input->inputString());
  for (const TextEdit edit : input->textEdits()) {
    switch (edit) {
      case TextEdit::Backspace: Erase(false); break;
      case TextEdit::Delete: Erase(true); break;
      // With a selection, left and right only collapse it to its start or end and do not step a
      // further character.
      case TextEdit::Left: MoveCaret(hasSelection() ? std::min(caret_, anchor_) : PreviousChar(text, caret_)); break;
      case TextEdit::Right: MoveCaret(hasSelection() ? std::max(caret_, anchor_) : NextChar(text, caret_)); break;
      case TextEdit::Home: MoveCaret(0); break;
      case TextEdit::End: MoveCaret(text.size()); break;
      // Submit and cancel return at once, so later edits queued in the same frame are not applied.
      case TextEdit::Submit: return EndEdit(false);
      case TextEdit::Cancel: return EndEdit(true);
    }
  }
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  // Brings the label and placeholder in line with text written directly to the field during the
  // frame.
  ShowText();
}

void InputField::OnPointerDown(PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (event.button != PointerButton::Left || !IsInteractable()) return;
  pressedThisFrame_ = true;
  ActivateInputField();
  const size_t at = OffsetAt(event.position);
  // Replaces the caret position that activation restored. Both ends meet at the press, which
  // becomes the anchor of a following drag.
  Select(at, at);
}

void InputField::OnBeginDrag(PointerEventData& event) { OnDrag(event); }

void InputField::OnDrag(PointerEventData& event) {
  if (!focused_ || event.button != PointerButton::Left) return;
  // Only the caret follows the pointer; the anchor stays put, and the span between them becomes
  // the selection.
  caret_ = OffsetAt(event.position);
  blinkSec_ = 0.0f;
}

void InputField::Insert(std::string_view typed) {
  std::string clean;
  clean.reserve(typed.size());
  for (char c : typed)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean.push_back(c);
  if (clean.empty()) return;
  const size_t from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
  // Replaces the selection, or inserts when it is empty. In "hello" with anchor 4 and caret 1,
  // typing "X" gives "hXo" with the caret at 2.
  text.replace(from, to - from, clean);
  caret_ = anchor_ = from + clean.size();
  Changed();
}

void InputField::Erase(bool forward) {
  size_t from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
  if (from == to) {
    if (forward)
      to = NextChar(text, to);
    else
      from = PreviousChar(text, from);
  }
  // Backspace at the start or delete at the end leaves nothing to remove, so no change is
  // reported.
  if (from == to) return;
  text.erase(from, to - from);
  caret_ = anchor_ = from;
  Changed();
}

void InputField::MoveCaret(size_t to) {
  caret_ = anchor_ = SnapBack(text, to);
  blinkSec_ = 0.0f;
}

void InputField::Changed() {
  blinkSec_ = 0.0f;
  ShowText();
  onValueChanged.Invoke(text);
}

void InputField::EndEdit(bool cancel) {
  // Cleared before any listener runs, so one that deactivates the field does not end the edit
  // twice.
  focused_ = false;
  // Cancel reports a value change only if the text really differs; the end of the edit is reported
  // either way.
  if (cancel && text != original_) {
    text = original_;
    caret_ = anchor_ = text.size();
    ShowText();
    onValueChanged.Invoke(text);
  }
  anchor_ = caret_;
  onEndEdit.Invoke(text);
}

void InputField::ShowText() {
  // The text may have become shorter or different since the offsets were set, so both are brought
  // back to character boundaries first.
  caret_ = SnapBack(text, caret_);
  anchor_ = SnapBack(text, anchor_);
  if (TextLabel* label = textComponent.get(); label && label->text != text) label->text = text;
  if (Graphic* hint = placeholder.get(); hint && hint->enabled() != text.empty()) hint->SetEnabled(text.empty());
}

size_t InputField::OffsetAt(glm::vec2 screenPointPx) const {
  const InputCaret* caret = caretGraphic_.get();
  const TextLabel* label = textComponent.get();
  const TextLayout* layout = nullptr;
  glm::vec2 origin(0.0f);
  float lineHeight = 0.0f;
  glm::vec2 local;
  if (!caret || !label || !caret->TextPlacement(layout, origin, lineHeight) ||
      !ScreenPointToLocalPoint(label->rectTransform(), screenPointPx, local))
    return text.size();
  // Glyph positions are in scaled pixels, the local point in canvas units.
  const float penPx = (local.x - origin.x) * caret->canvasScale_;
  for (const GlyphQuad& g : layout->glyphs)
    if (penPx < g.penX + g.advance * 0.5f) return std::min<size_t>(g.byteOffset, text.size());
  return text.size();
}

bool InputCaret::TextPlacement(const TextLayout*& layout, glm::vec2& origin, float& lineHeight) const {
  const InputField* f = field.get();
  TextLabel* label = f ? f->textComponent.get() : nullptr;
  // Fonts and scale come from the caret's drawing, so placement fails until it has been drawn
  // once.
  if (!label || !fonts_ || canvasScale_ <= 0.0f) return false;
  layout = &label->Layout(*fonts_, canvasScale_);
  lineHeight = fonts_->LineHeight(label->fontSize * canvasScale_) * label->lineSpacing / canvasScale_;
  // As the label places one unwrapped line in its rectangle.
  const Rect r = label->rectTransform().rect();
  const glm::vec2 fraction = AnchorFraction(label->alignment);
  // The origin is the left end and top of the line. In a rectangle 40 high with a line of 20 and a
  // vertical fraction of 0.5, the top lies 10 below the upper edge.
  origin = {r.xMin() + (r.width - layout->size.x / canvasScale_) * fraction.x, r.yMax() - (r.height - lineHeight) * (1.0f - fraction.y)};
  return true;
}

float InputCaret::PenAt(const TextLayout& layout, size_t offset) const {
  for (const GlyphQuad& g : layout.glyphs)
    if (g.byteOffset >= offset) return g.penX / canvasScale_;
  if (layout.glyphs.empty()) return 0.0f;
  const GlyphQuad& last = layout.glyphs.back();
  // An offset past the last glyph's start belongs at that glyph's right end.
  return (last.penX + last.advance) / canvasScale_;
}

void InputCaret::Draw(UIDrawContext& context) {
  // Stored before the focus check, so that an unfocused field can already place the caret at its
  // first press.
  fonts_ = context.fonts;
  canvasScale_ = context.canvasScale;
  const InputField* f = field.get();
  if (!f || !f->focused_) return;
  const TextLayout* layout = nullptr;
  glm::vec2 origin(0.0f);
  float lineHeight = 0.0f;
  if (!TextPlacement(layout, origin, lineHeight)) return;
  float x0 = 0.0f, x1 = 0.0f;
  glm::vec4 color;
  if (f->hasSelection()) {
    x0 = origin.x + PenAt(*layout, std::min(f->caret_, f->anchor_));
    x1 = origin.x + PenAt(*layout, std::max(f->caret_, f->anchor_));
    color = f->selectionColor;
  } else if (f->caretVisible()) {
    const float x = origin.x + PenAt(*layout, f->caret_);
    x0 = x - f->caretWidth * 0.5f;
    x1 = x + f->caretWidth * 0.5f;
    color = f->caretColor;
  } else {
    return;
  }
  const glm::vec2 lo(context.world * glm::vec4(x0, origin.y - lineHeight, 0.0f, 1.0f));
  const glm::vec2 hi(context.world * glm::vec4(x1, origin.y, 0.0f, 1.0f));
  // Minimum and absolute value keep the quad's size positive whichever way the transform orders
  // the two corners.
  const glm::vec2 min = glm::min(lo, hi), size = glm::abs(hi - lo);
  context.batch.DrawQuad(nullptr, glm::vec4(min, size), glm::vec4(0, 0, 1, 1), color * glm::vec4(1, 1, 1, context.alpha), context.clip);
}

}  // namespace engine
