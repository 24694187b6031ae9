/*
 * Builds small widget trees in code under the main canvas of UIWorld and checks how scrolling,
 * switches, check buttons, on-off buttons and toggle decorations behave. Input goes in through
 * direct OnPointerClick calls or state setters, and a timed move advances just when a test steps
 * the engine by Step or Seconds. Widget fields are wired by hand before the first step, in place
 * of a loaded template. Results are read back from rect transforms, active flags, sprites, colours
 * and the lists that the callbacks fill.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "game/framework/ui/ScrollViewEx.h"
#include "game/framework/ui/UICheckButton.h"
#include "game/framework/ui/UIOnOffButton.h"
#include "game/framework/ui/UISwitchToggle.h"
#include "game/framework/ui/UIToggleEx.h"
#include "game/framework/ui/UIWidgets.h"
#include "tests/game/framework/ui/UITestWorld.h"

namespace game::uitest {
namespace {

engine::RectTransform& Rect(engine::Node* node) { return engine::EnsureRectTransform(*node); }

engine::Node* Child(engine::Node& parent, const std::string& name, glm::vec2 size, glm::vec2 position = {0, 0}) {
  engine::Node* node = parent.CreateChild(name);
  Rect(node).SetSizeDelta(size);
  Rect(node).SetAnchoredPosition(position);
  return node;
}

// The event carries nothing but the button; its other fields keep their defaults.
engine::PointerEventData Click(engine::PointerButton button = engine::PointerButton::Left) {
  engine::PointerEventData data;
  data.button = button;
  return data;
}

// A vertical list: a 400-unit viewport over content whose top starts at the viewport's top.
class ScrollToTest : public UIWorld {
 protected:
  // Content hangs from the viewport's top edge with a top pivot, so its anchored y is the distance
  // scrolled down. With 1000 units of content in the 400-unit viewport, y runs from 0 (top shown)
  // to 600 (end shown). The zero width delta on stretched anchors keeps the content as wide as the
  // viewport.
  void Build(float contentHeight, float contentY) {
    engine::Node* view = Child(MainCanvas(), "Scroll", {400, 400});
    scroll = view->AddComponent<engine::ScrollRect>();
    // ScrollTo does nothing on a view with this flag set, so the vertical cases depend on clearing
    // it.
    scroll->horizontal = false;
    engine::Node* content = view->CreateChild("Content");
    engine::RectTransform& c = Rect(content);
    c.SetAnchorMin({0, 1});
    c.SetAnchorMax({1, 1});
    c.SetPivot({0.5f, 1});
    c.SetSizeDelta({0, contentHeight});
    c.SetAnchoredPosition({0, contentY});
    scroll->content = content;
  }
  // The element hangs from the content's top edge, so y gets more negative further down the list.
  engine::RectTransform& Element(float y) {
    engine::Node* e = scroll->content->CreateChild("Item");
    engine::RectTransform& r = Rect(e);
    r.SetAnchorMin({0.5f, 1});
    r.SetAnchorMax({0.5f, 1});
    r.SetSizeDelta({300, 100});
    r.SetAnchoredPosition({0, y});
    return r;
  }
  engine::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollToTest, BringsAnElementIntoViewAtEitherEdge) {
  struct Case {
    const char* what;
    float contentHeight, contentY, elementY;
    float position;  // vertical normalized position after ScrollTo
  };
  // The normalized position is 1 - contentY / (contentHeight - 400). For content 1000 high at
  // offset 100 that is 1 - 100/600, about 0.833; the top reads 1 and the end 0. Content of 400
  // leaves a scroll range of 0, where the formula would divide by zero, so that case pins the
  // value 0.
  const Case cases[] = {
      {"above the view: the list scrolls back to it", 1000, 500, -100, 1.0f},
      {"below the view: the list scrolls down to it", 1000, 0, -900, 0.0f},
      {"inside the view: the offset stays", 1000, 100, -300, 1.0f - 100.0f / 600.0f},
      {"content that exactly fills the viewport stays (and reads 0)", 400, 0, -100, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(c.contentHeight, c.contentY);
    // Capturing starts after Build, so the warnings counted below come from adding the element,
    // ScrollTo and the read of the position.
    engine::CaptureLog log;
    ScrollViewEx::ScrollTo(*scroll, Element(c.elementY));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.position, 1e-4f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "no position that is not a number";
    // The view goes at once, so the next case starts with one scroll view on the canvas again.
    engine::DestroyImmediate(&scroll->node());
  }
}

TEST_F(ScrollToTest, AHorizontalScrollViewIsLeftAlone) {
  Build(1000, 0);
  // With the flag off, an element at -900 would scroll the list to its end, as in the table above.
  // The flag alone is what keeps y at 0 here.
  scroll->horizontal = true;
  ScrollViewEx::ScrollTo(*scroll, Element(-900));
  EXPECT_EQ(Rect(scroll->content.get()).anchoredPosition().y, 0.0f);
}

// A switch in its off state, with the handle resting at x = -30; the on position is the mirror
// image, +30. Each notified change is appended to changes in order, so a test can check both the
// count and the values.
class SwitchToggleTest : public UIWorld {
 protected:
  SwitchToggleTest() {
    engine::Node* node = Child(MainCanvas(), "Switch", {120, 60});
    toggle = node->AddComponent<UISwitchToggle>();
    // The first pair is spelled out because the list's element type is deduced from it; the braced
    // pairs after it then convert to that type.
    for (auto [field, name] : {std::pair{&toggle->imgBgOn, "On"}, {&toggle->imgBgOff, "Off"}, {&toggle->imgHandle, "Handle"}})
      *field = Child(*node, name, {60, 60})->AddComponent<engine::Image>();
    // The off look is set by hand to match a toggle that starts off.
    toggle->imgBgOn->node().SetActive(false);
    Rect(&toggle->imgHandle->node()).SetAnchoredPosition({-30, 0});
    toggle->onValueChanged.Add([this](bool on) { changes.push_back(on); });
  }
  float HandleX() const { return Rect(&toggle->imgHandle->node()).anchoredPosition().x; }
  UISwitchToggle* toggle = nullptr;
  std::vector<bool> changes;
};

TEST_F(SwitchToggleTest, TheHandleMovesBetweenMirroredRestPositions) {
  engine::PointerEventData click = Click();
  toggle->OnPointerClick(click);
  // Seconds rounds to whole frames: 0.25 s is 15 steps of 1/60 s, enough for the move to end.
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(HandleX(), 30.0f);
  EXPECT_TRUE(toggle->imgBgOn->node().activeSelf());
  EXPECT_FALSE(toggle->imgBgOff->node().activeSelf());
  toggle->SetIsOn(false);
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(HandleX(), -30.0f);
  // Both routes notify: the click gave true and SetIsOn gave false.
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(SwitchToggleTest, FlippingAgainDuringTheMoveStillTravelsAllTheWay) {
  toggle->SetIsOn(true);
  Seconds(0.1f);
  // These two checks make sure the flip below really happens mid-move. If the target were the
  // mirror of the current x, a flip at x = 10 would stop at -10, so the rest position has to be
  // remembered apart from the moving handle.
  ASSERT_GT(HandleX(), -30.0f);
  ASSERT_LT(HandleX(), 30.0f);
  toggle->SetIsOn(false);
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(HandleX(), -30.0f);
  toggle->SetIsOn(true);
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(HandleX(), 30.0f);
}

TEST_F(SwitchToggleTest, OnlyAPrimaryClickOnAnActiveSwitchFlipsIt) {
  engine::PointerEventData right = Click(engine::PointerButton::Right);
  // Each refused click has a single obstacle: first the wrong button on an enabled switch, then
  // the right button on a disabled one.
  toggle->OnPointerClick(right);
  toggle->SetEnabled(false);
  engine::PointerEventData left = Click();
  toggle->OnPointerClick(left);
  EXPECT_FALSE(toggle->isOn());
  toggle->SetEnabled(true);
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle->isOn());
  // Covers the whole test: the refused clicks raised nothing, and neither did the silent setter
  // that did change the state.
  EXPECT_TRUE(changes.empty());
}

TEST_F(UIWorld, ACheckButtonSwapsItsLookOnlyWhenItsStateChanges) {
  engine::Node* node = Child(MainCanvas(), "Check", {60, 60});
  auto* check = node->AddComponent<UICheckButton>();
  // This image has no sprite, so the normal look to return to is a null sprite; that is why the
  // last check expects nullptr.
  auto* bg = node->AddComponent<engine::Image>();
  check->imgBg = bg;
  check->spSelectedBg = std::make_shared<engine::Sprite>();
  check->imgSelectedIcon = Child(*node, "Mark", {40, 40})->AddComponent<engine::Image>();
  check->imgSelectedIcon->node().SetActive(false);
  int raised = 0;
  check->onValueChanged.Add([&](bool) { ++raised; });
  // The silent setter skips the event but still updates the background and the mark.
  check->SetIsOnWithoutNotify(true);
  EXPECT_EQ(bg->sprite, check->spSelectedBg);
  EXPECT_TRUE(check->imgSelectedIcon->node().activeSelf());
  // The button is already on, so setting it on again must not raise the event.
  check->SetIsOn(true);
  EXPECT_EQ(raised, 0);
  engine::PointerEventData click = Click();
  check->OnPointerClick(click);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(bg->sprite, nullptr) << "back to the normal sprite the image had";
}

TEST_F(UIWorld, AnOnOffButtonHidesItsFillOnlyAfterAWholeSwitchOff) {
  engine::Node* node = Child(MainCanvas(), "OnOff", {200, 80});
  auto* button = node->AddComponent<UIOnOffButton>();
  engine::Node* fill = Child(*node, "Fill", {200, 80});
  button->rectFill = fill;
  button->imageFill = fill->AddComponent<engine::Image>();
  button->rectHandle = Child(*node, "Handle", {80, 80}, {60, 0});
  // The button starts on: fill 200 wide and handle at +60. Switched off, the fill shrinks to 80
  // and the handle goes to -60.
  button->fillSizeXOn = 200;
  button->fillSizeXOff = 80;
  button->buttonPosXOn = 60;
  button->buttonPosXOff = -60;
  std::vector<bool> clicks;
  button->onButtonClick = [&](bool on) { clicks.push_back(on); };

  engine::PointerEventData click = Click(engine::PointerButton::Right);  // any button counts
  button->OnPointerClick(click);
  Seconds(0.25f);
  button->SetIsOn(true);  // switched on again before the fill finished
  // 36 frames are enough for the first switch-off to have ended too, so a hide left pending from
  // it would show up here as an inactive fill.
  Seconds(0.6f);
  EXPECT_TRUE(fill->activeSelf());
  EXPECT_FLOAT_EQ(Rect(fill).sizeDelta().x, 200.0f);

  button->OnPointerClick(click);
  Seconds(0.6f);
  EXPECT_FALSE(fill->activeSelf());
  EXPECT_FLOAT_EQ(Rect(button->rectHandle.get()).anchoredPosition().x, -60.0f);
  // Both clicks report false because SetIsOn(true) turned the button back on in between, and that
  // call itself does not reach onButtonClick.
  EXPECT_EQ(clicks, (std::vector<bool>{false, false}));
}

TEST_F(UIWorld, AToggleDecorationShowsTheStateFromTheFirstFrame) {
  engine::Node* node = Child(MainCanvas(), "Tab", {200, 80});
  node->AddComponent<engine::Image>();
  auto* toggle = node->AddComponent<engine::Toggle>();
  // The toggle is on before the decoration exists, so no change event tells the decoration about
  // it; it has to read the state itself by the first frame.
  toggle->SetIsOnWithoutNotify(true);
  auto* decoration = node->AddComponent<UIToggleEx>();
  auto* icon = Child(*node, "Icon", {60, 60})->AddComponent<engine::Image>();
  const auto normal = std::make_shared<engine::Sprite>();
  // Sprite and label colour must be set before the first step, since they are the normal look that
  // the decoration restores when the toggle goes off.
  icon->sprite = normal;
  decoration->Icon = icon;
  decoration->SelectedIconImg = std::make_shared<engine::Sprite>();
  decoration->SelectedIcon = Child(*node, "Glow", {200, 80})->AddComponent<engine::Image>();
  decoration->txtLabel = Child(*node, "Label", {200, 80})->AddComponent<engine::TextLabel>();
  decoration->txtLabel->color = {0.5f, 0.5f, 0.5f, 1.0f};
  decoration->selectedLabelColor = {1.0f, 0.8f, 0.2f, 1.0f};
  engine.Step(kDtSec);
  EXPECT_EQ(icon->sprite, decoration->SelectedIconImg);
  EXPECT_TRUE(decoration->SelectedIcon->enabled());
  EXPECT_EQ(decoration->txtLabel->color, decoration->selectedLabelColor);

  toggle->SetIsOn(false);
  // No step is taken after SetIsOn, so the look has to change within the call.
  EXPECT_EQ(icon->sprite, normal);
  EXPECT_FALSE(decoration->SelectedIcon->enabled());
  EXPECT_TRUE(decoration->SelectedIcon->node().activeSelf()) << "the image is disabled, not its node";
  EXPECT_EQ(decoration->txtLabel->color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
}

}  // namespace
}  // namespace game::uitest
