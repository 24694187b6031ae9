/*
 * Drives a real InputField inside a running engine by queuing mouse, text and editing-key input
 * and stepping frames. The fixture builds a canvas with a field, its label and its placeholder,
 * and records the texts reported by the change and end-edit events. Input takes effect when a
 * frame runs, so the helpers push first and step afterwards, and a test has to click the field
 * before typing reaches it. Results are read from the field, the label and the two recorded lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/PointerWorld.h"

namespace {

using engine::TextEdit;

// A 600 x 100 field in the middle of a 1080 x 1920 screen (one window pixel per
// canvas unit), its text left-aligned, driven through the input service.
class InputFieldTest : public ::testing::Test {
 public:
  void SetUp() override {
    // A skip raised here also keeps the test body from running, so the null `field`, `label` and
    // `hint` are not used.
    if (!render.fonts()) GTEST_SKIP() << "the font cannot be opened here";

    engine::Node* root = engine.activeScene().CreateNode("Canvas");
    root->AddComponent<engine::Canvas>();
    engine::Node* box = root->CreateChild("Field");
    engine::EnsureRectTransform(*box).SetSizeDelta({600, 100});
    box->AddComponent<engine::Image>();
    box->SetActive(false);  // references in place before the field is created, as content has them
    label = Stretched(box, "Text");
    hint = Stretched(box, "Placeholder");
    hint->text = "Enter a number";
    field = box->AddComponent<engine::InputField>();
    field->textComponent = label;
    field->placeholder = hint;
    box->SetActive(true);
    // The callbacks store into members of this fixture, so those lists have to outlive the field.
    field->onValueChanged.Add([this](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.Add([this](const std::string& t) { ends.push_back(t); });
    Frame();
  }

  // Anchors at opposite corners with a zero size delta make the label fill its parent. With left
  // alignment its text then starts at the field's left edge, (1080 - 600) / 2 = 240, the number
  // XAt adds.
  engine::TextLabel* Stretched(engine::Node* parent, const std::string& name) {
    engine::Node* node = parent->CreateChild(name);
    engine::RectTransform& rt = engine::EnsureRectTransform(*node);
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetSizeDelta({0, 0});
    auto* text = node->AddComponent<engine::TextLabel>();
    text->fontSize = 40;
    text->alignment = engine::TextAnchor::MiddleLeft;
    return text;
  }

  void Frame() { engine.Step(1 / 60.0f); }
  // Window x of the boundary before byte `offset` of the shown text.
  float XAt(size_t offset) {
    // Laid out at scale 1 because one canvas unit is one window pixel here, so pen positions can
    // be added to window coordinates directly.
    const engine::TextLayout& layout = label->Layout(*render.fonts(), 1.0f);
    // Takes the first glyph starting at or after the offset, so an offset inside a multi-byte
    // character gives the boundary after that character.
    for (const engine::GlyphQuad& g : layout.glyphs)
      if (g.byteOffset >= offset) return 240.0f + g.penX;
    // No glyph starts there, so the boundary is the end of the text; an empty text gives 240.
    return 240.0f + layout.size.x;
  }
  // The move is queued ahead of the button so that the press happens at x; 960 is half the screen
  // height, where the field is. The button stays down until Release, which lets a test drag in
  // between.
  void Press(float x) {
    input.PushMouseMove({x, 960});
    input.PushMouseButton(0, true);
    Frame();
  }
  void Release() {
    input.PushMouseButton(0, false);
    Frame();
  }
  void Click(float x) {
    Press(x);
    Release();
  }
  void Type(const std::string& text) {
    input.PushText(text);
    Frame();
  }
  void Key(TextEdit edit) {
    input.PushTextEdit(edit);
    Frame();
  }

  std::vector<std::string> changes;  // before the engine: an edit ending at shutdown still reports here
  std::vector<std::string> ends;
  testsupport::PointerWorld world;
  // These references bind to parts of `world`, and members are initialised in declaration order,
  // so `world` has to stay above them.
  engine::Engine& engine = world.engine;
  engine::Input& input = world.input;
  engine::CanvasSystem& canvases = world.canvases;
  engine::RenderSystem& render = *world.render;
  engine::InputField* field = nullptr;
  engine::TextLabel* label = nullptr;
  engine::TextLabel* hint = nullptr;
};

TEST_F(InputFieldTest, TypingAndEditingKeysChangeTheTextAtTheCaret) {
  // The field spans 240 to 840 across the window, so 700 hits it, to the right of the short texts
  // used here.
  Click(700);
  ASSERT_TRUE(field->isFocused());
  struct Step {
    const char* name;
    std::string typed;
    std::vector<TextEdit> keys;
    std::string text;
    size_t caret;
  };
  // Each step continues from the text and caret the previous one left, so their order matters.
  // Carets count bytes: "é" takes two in UTF-8, so typing "5é" after "1" moves the caret from 1 to
  // 4, and one backspace brings it back to 2.
  const Step steps[] = {
      {"typing", "12", {}, "12", 2},
      {"backspace", "", {TextEdit::Backspace}, "1", 1},
      {"several characters", "5é", {}, "15é", 4},
      {"backspace takes a whole character", "", {TextEdit::Backspace}, "15", 2},
      {"left", "", {TextEdit::Left}, "15", 1},
      {"typing inserts at the caret", "0", {}, "105", 2},
      {"home", "", {TextEdit::Home}, "105", 0},
      {"delete", "", {TextEdit::Delete}, "05", 0},
      {"backspace at the start", "", {TextEdit::Backspace}, "05", 0},
      {"end, right past the end", "", {TextEdit::End, TextEdit::Right}, "05", 2},
      {"line breaks and controls are not typed", "\n\t7", {}, "057", 3},
  };
  for (const Step& step : steps) {
    if (!step.typed.empty()) input.PushText(step.typed);
    for (TextEdit key : step.keys) input.PushTextEdit(key);
    Frame();
    EXPECT_EQ(field->text, step.text) << step.name;
    EXPECT_EQ(field->caretPosition(), step.caret) << step.name;
    EXPECT_EQ(label->text, step.text) << step.name << ": the label shows it";
  }
  // "12" and not "1": text pushed together is reported as one change.
  EXPECT_EQ(changes.front(), "12");
  EXPECT_EQ(changes.back(), "057");
  EXPECT_TRUE(ends.empty());
}

TEST_F(InputFieldTest, TextTypedWhileNotEditingIsIgnored) {
  Type("12");
  EXPECT_EQ(field->text, "");
  EXPECT_TRUE(changes.empty());
}

TEST_F(InputFieldTest, ADragSelectsAndTypingReplacesTheSelection) {
  field->SetText("hello world");
  Frame();  // drawn once, so the field knows where its characters are
  // One pixel past a boundary is still nearer to it than to the next one, so the caret lands on
  // that boundary.
  Press(XAt(0) + 1);
  EXPECT_EQ(field->caretPosition(), 0u);
  input.PushMouseMove({XAt(5) + 1, 960});
  // The move needs its own frame while the button is down, otherwise it would not be seen as a
  // drag before the release.
  Frame();
  Release();
  EXPECT_EQ(field->selectionAnchor(), 0u);
  EXPECT_EQ(field->caretPosition(), 5u);
  Type("HEY");
  EXPECT_EQ(field->text, "HEY world");
  EXPECT_FALSE(field->hasSelection());

  // A press between two characters puts the caret there; backspace removes a selection whole.
  Click(XAt(4) + 2);
  EXPECT_EQ(field->caretPosition(), 4u);
  // Bytes 4 to 9 are "world". Removing all five shows that backspace with a selection does not
  // delete just one character.
  field->Select(4, 9);
  Key(TextEdit::Backspace);
  EXPECT_EQ(field->text, "HEY ");
}

TEST_F(InputFieldTest, EachWayOfEndingAnEditRaisesEndEditOnce) {
  struct Case {
    const char* name;
    void (*end)(InputFieldTest&);
    std::string text;
  };
  // 50 lies left of the field's edge at 240, so that click misses it. The lambda that disables the
  // field runs no frame, so its end-edit event must arrive during the SetEnabled call itself.
  const Case cases[] = {
      {"enter", [](InputFieldTest& t) { t.Key(TextEdit::Submit); }, "old42"},
      {"escape puts the old text back", [](InputFieldTest& t) { t.Key(TextEdit::Cancel); }, "old"},
      {"a press elsewhere", [](InputFieldTest& t) { t.Click(50); }, "old42"},
      {"the field is disabled", [](InputFieldTest& t) { t.field->SetEnabled(false); }, "old42"},
  };
  for (const Case& c : cases) {
    // Each case starts from an enabled field holding "old", whatever the case before it did.
    field->SetEnabled(true);
    field->SetTextWithoutNotify("old");
    // Cleared before the edit starts, so that comparing the whole list below also catches an event
    // raised twice.
    ends.clear();
    Click(700);
    Type("42");
    ASSERT_TRUE(field->isFocused()) << c.name;
    c.end(*this);
    EXPECT_FALSE(field->isFocused()) << c.name;
    EXPECT_EQ(ends, std::vector<std::string>{c.text}) << c.name;
    EXPECT_EQ(field->text, c.text) << c.name;
    Type("9");
    EXPECT_EQ(field->text, c.text) << c.name << ": no longer takes the keyboard";
  }
}

TEST_F(InputFieldTest, ThePlaceholderShowsWhileTheTextIsEmpty) {
  EXPECT_TRUE(hint->enabled());
  Click(700);
  Type("7");
  EXPECT_FALSE(hint->enabled());
  Key(TextEdit::Backspace);
  EXPECT_TRUE(hint->enabled());
  // No frame runs between this call and the check, so setting the text from code has to update the
  // placeholder at once.
  field->SetText("3");
  EXPECT_FALSE(hint->enabled());
}

// References inside the copied nodes must lead to the copies. If they still led to the original,
// editing the copy would change the first field's label or caret.
TEST_F(InputFieldTest, ACopiedFieldEditsItsOwnTextWithItsOwnCaret) {
  field->SetText("5");
  engine::Node* copy = engine::Instantiate(field->node(), field->node().parent());
  auto* other = copy->GetComponent<engine::InputField>();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->text, "5");
  EXPECT_EQ(other->textComponent.get(), copy->Find("Text")->GetComponent<engine::TextLabel>());
  // The original's caret node is a child of its label and is copied along with it, so the new
  // field has to adopt that one instead of adding a second.
  EXPECT_EQ(copy->Find("Text")->childCount(), 1u) << "one caret, the copied one";
  EXPECT_EQ(copy->Find("Text/Caret")->GetComponent<engine::InputCaret>()->field.get(), other);
}

}  // namespace
