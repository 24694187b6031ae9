/*
 * These tests drive the toggle group, the scroll rectangle and the slider through a real engine
 * and canvas, and compare the resulting states, anchors and notices with exact values. Each
 * fixture builds its widgets under the canvas that the base SetUp creates, so that call comes
 * first. Setters act at once, while start and late-update work needs engine.Step. Pointer tests
 * lay the canvas out first, then feed hand-made pointer states to a UIEventSystem that finds the
 * canvas through canvasSystem.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIEventSystem.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using engine::Toggle;
using engine::ToggleGroup;

class ToggleGroupTest : public uitest::UIScene {
 public:
  // The three tabs are 150 wide with centres at x = -200, 0 and 200, so they span -275 to -125,
  // -75 to 75 and 125 to 275. The gaps between them let a pointer position name exactly one tab.
  void SetUp() override {
    UIScene::SetUp();
    group = canvas->node().AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      engine::Node* n = Panel("Tab" + std::to_string(i), {-200.0f + 200.0f * i, 0}, {150, 80});
      n->AddComponent<engine::Image>();
      Toggle* t = n->AddComponent<Toggle>();
      t->SetGroup(group);
      // One shared list takes the notices of all three tabs, so it shows the order between tabs as
      // well as the content. The index is captured by value because the loop variable is gone when
      // the notice arrives.
      t->onValueChanged.Add([this, i](bool on) { changes.push_back(std::to_string(i) + (on ? ":on" : ":off")); });
      tabs.push_back(t);
    }
  }
  std::vector<bool> States() const {
    std::vector<bool> s;
    for (const Toggle* t : tabs) s.push_back(t->isOn());
    return s;
  }
  ToggleGroup* group = nullptr;
  std::vector<Toggle*> tabs;
  std::vector<std::string> changes;
};

TEST_F(ToggleGroupTest, OnlyOneToggleOfAGroupIsOn) {
  engine.Step(1 / 60.0f);  // the group's start turns its first toggle on
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  // Drops whatever start-up reported, so the next comparison sees only the switch from tab 0 to
  // tab 2.
  changes.clear();

  tabs[2]->SetIsOn(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(changes, (std::vector<std::string>{"0:off", "2:on"})) << "the old one reports first";

  changes.clear();
  // With allowSwitchOff still false, turning off the only tab that is on is refused: no state
  // changes and no listener is called.
  tabs[2]->SetIsOn(false);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true})) << "the last one on stays on";
  EXPECT_TRUE(changes.empty());

  group->allowSwitchOff = true;
  tabs[2]->SetIsOn(false);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));

  // Tab 1 goes on first and is then displaced by tab 0. The single "2:off" in the list comes from
  // the permitted switch-off above, so neither silent call added a notice.
  tabs[1]->SetIsOnWithoutNotify(true);
  tabs[0]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false})) << "exclusive without notices too";
  EXPECT_EQ(changes, (std::vector<std::string>{"2:off"}));
}

TEST_F(ToggleGroupTest, AClickTurnsATabOnAndAToggleLeavingTheGroupIsFree) {
  engine.Step(1 / 60.0f);
  // Brings the rectangles up to date before pointer positions are tested against them.
  canvas->UpdateLayout();
  engine::UIEventSystem events{canvasSystem};
  events.Process(Press(uitest::Screen(200, 0)));
  events.Process(Release(uitest::Screen(200, 0)));
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  events.Process(Press(uitest::Screen(200, 0), engine::PointerButton::Right));
  events.Process(Release(uitest::Screen(200, 0), engine::PointerButton::Right));
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true})) << "only the left button toggles";

  // Tab 2 stays in the group and stays on, because a toggle without a group neither switches
  // others off nor is switched off by them.
  tabs[0]->SetGroup(nullptr);
  tabs[0]->SetIsOn(true);
  EXPECT_EQ(States(), (std::vector<bool>{true, false, true}));
}

// The mark's visibility is read from the alpha of its state colour: 1 while the tab is on, 0 once
// the group turns it off in favour of tab 0.
TEST_F(ToggleGroupTest, TheCheckmarkShowsWhileOn) {
  engine::Node* mark = Panel(&tabs[1]->node(), "Mark", {0, 0}, {20, 20});
  auto* image = mark->AddComponent<engine::Image>();
  tabs[1]->graphic = image;
  tabs[1]->SetIsOn(true);
  EXPECT_EQ(image->stateColor().a, 1.0f);
  tabs[0]->SetIsOn(true);
  EXPECT_EQ(image->stateColor().a, 0.0f);
}

class ScrollRectTest : public uitest::UIScene {
 public:
  // Anchors and pivot all sit on the top edge, so an anchored y of 0 puts the top edges together
  // and a positive y scrolls towards the end. Content of 1000 in a view of 400 leaves 600 to
  // scroll.
  void SetUp() override {
    UIScene::SetUp();
    engine::Node* view = Panel("View", {0, 0}, {400, 400});
    scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    content = Panel(view, "Content", {0, 0}, {400, 1000});
    // A list hanging from the viewport's top edge.
    RT(content).SetAnchorMin({0.5f, 1});
    RT(content).SetAnchorMax({0.5f, 1});
    RT(content).SetPivot({0.5f, 1});
    RT(content).SetAnchoredPosition({0, 0});
    scroll->content = content;
  }
  engine::ScrollRect* scroll = nullptr;
  engine::Node* content = nullptr;
};

// The normalized position runs from 1 at the top to 0 at the bottom, so y = (1 - position) * 600.
// Position 0 gives 600, 0.5 gives 300 and 1 gives 0.
TEST_F(ScrollRectTest, NormalizedPositionAtTheEdges) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "top edges together";
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_FLOAT_EQ(scroll->ContentBounds().yMin(), scroll->ViewBounds().yMin()) << "bottom edges together";
  EXPECT_FLOAT_EQ(RT(content).anchoredPosition().y, 600.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(RT(content).anchoredPosition().y, 300.0f);
  scroll->SetVerticalNormalizedPosition(1.0f);
  EXPECT_FLOAT_EQ(RT(content).anchoredPosition().y, 0.0f);
  scroll->SetVerticalNormalizedPosition(2.0f);
  EXPECT_FLOAT_EQ(RT(content).anchoredPosition().y, 0.0f) << "clamped movement clamps the position";
}

// With equal heights the scrollable length is zero, and the position must still read as a plain
// number, here 0, and not as the result of a division by zero.
TEST_F(ScrollRectTest, ContentThatFitsTheViewportGivesAValidPosition) {
  RT(content).SetSizeDelta({400, 400});
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
  scroll->SetVerticalNormalizedPosition(0.3f);
  EXPECT_FLOAT_EQ(RT(content).anchoredPosition().y, 0.0f) << "nothing to scroll";

  // Makes the content scrollable again, so the NaN below meets a real range. It must be refused
  // with a warning and leave the content where it was.
  RT(content).SetSizeDelta({400, 1000});
  engine::CaptureLog log;
  scroll->SetVerticalNormalizedPosition(std::nanf(""));
  EXPECT_FLOAT_EQ(RT(content).anchoredPosition().y, 0.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "UI: scroll position of"));
}

TEST_F(ScrollRectTest, ClampedContentComesBackAndChangesAreReported) {
  std::vector<float> reported;
  scroll->onValueChanged.Add([&](glm::vec2 p) { reported.push_back(p.y); });
  engine.Step(1 / 60.0f);
  EXPECT_TRUE(reported.empty()) << "nothing moved yet";
  // The pull is undone within the same step, so the position at the end of the frame equals the
  // last one seen and nothing is reported.
  RT(content).SetAnchoredPosition({0, -100});  // pulled below the top: clamped back in the late update
  engine.Step(1 / 60.0f);
  EXPECT_FLOAT_EQ(RT(content).anchoredPosition().y, 0.0f);
  scroll->SetVerticalNormalizedPosition(0.25f);
  engine.Step(1 / 60.0f);
  // A second step without movement shows that the report is made once and not repeated each frame.
  engine.Step(1 / 60.0f);
  EXPECT_EQ(reported, (std::vector<float>{0.25f})) << "one report per change; the pull that was undone made none";
}

// Content of 100 in a view of 400 has 300 to spare, yet it may not float there: the offset of -50
// is taken back to 0, where its top pivot rests.
TEST_F(ScrollRectTest, SmallContentStaysAtItsPivot) {
  RT(content).SetSizeDelta({400, 100});
  RT(content).SetAnchoredPosition({0, -50});
  engine.Step(1 / 60.0f);
  EXPECT_FLOAT_EQ(RT(content).anchoredPosition().y, 0.0f) << "back against the top edge";
}

class SliderTest : public uitest::UIScene {};

TEST_F(SliderTest, TheValueIsClampedAndMovesTheFillAndTheHandle) {
  engine::Node* node = Panel("Slider", {0, 0}, {400, 40});
  engine::Node* area = Panel(node, "Fill Area", {0, 0}, {400, 40});
  engine::Node* fill = Panel(area, "Fill", {0, 0}, {0, 0});
  engine::Node* handle = Panel(area, "Handle", {0, 0}, {20, 40});
  auto* slider = node->AddComponent<engine::Slider>();
  slider->fillRect = fill;
  slider->handleRect = handle;
  slider->SetMaxValue(10.0f);
  std::vector<float> values;
  slider->onValueChanged.Add([&](float v) { values.push_back(v); });

  // 2.5 out of 10 is a quarter, so the fill's right anchor and the handle's anchor both move to x
  // = 0.25.
  slider->SetValue(2.5f);
  EXPECT_EQ(RT(fill).anchorMax(), glm::vec2(0.25f, 1.0f));
  EXPECT_FLOAT_EQ(RT(handle).anchorMin().x, 0.25f);
  slider->SetValue(42.0f);
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  slider->wholeNumbers = true;
  // 3.4 rounds to 3 and is reported. 3.2 also rounds to 3, which the slider already holds, so it
  // stays silent.
  slider->SetValue(3.4f);
  slider->SetValue(3.2f);
  EXPECT_EQ(values, (std::vector<float>{2.5f, 10.0f, 3.0f})) << "no notice when rounding leaves the value unchanged";

  // From right to left the fill is tied to the right end: 2 of 10 is 0.2, so its left anchor goes
  // to 1 - 0.2 = 0.8.
  slider->direction = engine::SliderDirection::RightToLeft;
  slider->SetValueWithoutNotify(2.0f);
  EXPECT_EQ(RT(fill).anchorMin(), glm::vec2(0.8f, 0.0f));

  slider->direction = engine::SliderDirection::LeftToRight;
  slider->wholeNumbers = false;
  node->AddComponent<engine::Image>();
  canvas->UpdateLayout();
  engine::UIEventSystem events{canvasSystem};
  // The track runs from x = -200 to 200, so x = 100 is (100 + 200) / 400 = 0.75 of the way, or 7.5
  // of 10.
  events.Process(Press(uitest::Screen(100, 0)));  // three quarters along the track
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  events.Process(Pointer(uitest::Screen(-200, 0), true));
  // Still held, the pointer is now at -0.25 of the track, which is clamped to the minimum.
  events.Process(Pointer(uitest::Screen(-300, 0), true));  // beyond the start
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

}  // namespace
