/*
 * Feeds pointer states frame by frame into the UI event system and checks what is hit and which
 * handlers run in which order. Recorder components write their events into a journal, which the
 * fixture points at its own list, and the tests compare the whole sequence. Panels are placed
 * around the middle of the canvas, and the layout must be updated after building them and before
 * the first pointer state. The later tests cover drags that take over a press, and handlers that
 * throw or destroy their node.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIEventSystem.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using engine::PointerButton;
using engine::PointerEventData;

// Points at the list of the running fixture, from SetUp to TearDown. It is null outside that span,
// so a Recorder may only receive events in between.
std::vector<std::string>* journal = nullptr;

// Notes every pointer event it gets, with its name and the button.
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void OnPointerDown(PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }
  void OnPointerEnter(PointerEventData&) override { journal->push_back(tag_ + ":enter"); }
  void OnPointerExit(PointerEventData&) override { journal->push_back(tag_ + ":exit"); }

 private:
  void Note(const char* what, const PointerEventData& e) {
    // Indexed by the enum's value, so the order of the names has to follow that of PointerButton.
    static const char* const kButtons[] = {"left", "right", "middle"};
    journal->push_back(tag_ + ":" + what + ":" + kButtons[static_cast<int>(e.button)]);
  }
  std::string tag_;
};

class EventSystemTest : public uitest::UIScene {
 public:
  void SetUp() override {
    // Comes first because the base class sets up the scene that the panels are added to.
    UIScene::SetUp();
    journal = &events;
  }
  void TearDown() override { journal = nullptr; }

  // The image is what makes the panel a target; a bare Panel has no graphic for the raycast to
  // find.
  engine::Node* ImagePanel(engine::Node* parent, const std::string& name, glm::vec2 center, glm::vec2 size) {
    engine::Node* n = Panel(parent, name, center, size);
    n->AddComponent<engine::Image>();
    return n;
  }
  engine::Node* ImagePanel(const std::string& name, glm::vec2 center, glm::vec2 size) {
    return ImagePanel(&canvas->node(), name, center, size);
  }
  std::string Hit(glm::vec2 screenPoint) {
    // Rectangles changed just before must be laid out again, or the ray would meet the old ones.
    canvas->UpdateLayout();
    engine::Graphic* g = system.Raycast(screenPoint);
    return g ? g->node().name() : "none";
  }
  // Press and release arrive as two separate frames at the same point, which is what a click
  // needs.
  void Tap(glm::vec2 p, PointerButton b = PointerButton::Left) {
    system.Process(Press(p, b));
    system.Process(Release(p, b));
  }

  std::vector<std::string> events;
  // Refers to the canvas system of the base class, which is constructed before this member.
  engine::UIEventSystem system{canvasSystem};
};

struct HitCase {
  const char* name;
  // A plain function pointer, so the case lambdas cannot capture anything; the fixture and both
  // panels come in as arguments.
  void (*arrange)(EventSystemTest& t, engine::Node* back, engine::Node* front);
  const char* atOverlap;  // what a point where both panels lie hits
};

TEST_F(EventSystemTest, HitTestingFindsTheTopmostTargetThroughOverlappingPanels) {
  // Back covers the screen's centre; Front, a later sibling, covers its right half.
  const HitCase cases[] = {
      {"the later sibling is on top", [](EventSystemTest&, engine::Node*, engine::Node*) {}, "Front"},
      {"a group that does not block lets the pointer through",
       [](EventSystemTest&, engine::Node*, engine::Node* front) { front->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false; },
       "Back"},
      {"a child of such a group is let through too",
       [](EventSystemTest& t, engine::Node*, engine::Node* front) {
         // Child sits at x 50 on the canvas, 100 for Front minus 50, right under the tested point.
         // Only the group on its parent keeps it from being hit.
         front->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
         t.ImagePanel(front, "Child", {-50, 0}, {50, 50});
       },
       "Back"},
      {"unless it ignores the groups above it",
       [](EventSystemTest& t, engine::Node*, engine::Node* front) {
         front->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
         engine::Node* child = t.ImagePanel(front, "Child", {-50, 0}, {50, 50});
         // The child's own group blocks and cuts the chain upwards, so the setting of the parent's
         // group no longer reaches it.
         child->AddComponent<engine::CanvasGroup>()->ignoreParentGroups = true;
       },
       "Child"},
      {"a group that only fades still blocks",
       [](EventSystemTest&, engine::Node*, engine::Node* front) { front->AddComponent<engine::CanvasGroup>()->alpha = 0.0f; }, "Front"},
      {"a graphic that is no raycast target is passed",
       [](EventSystemTest&, engine::Node*, engine::Node* front) { front->GetComponent<engine::Image>()->raycastTarget = false; }, "Back"},
      {"an inactive panel is passed", [](EventSystemTest&, engine::Node*, engine::Node* front) { front->SetActive(false); }, "Back"},
      {"a disabled graphic is passed",
       [](EventSystemTest&, engine::Node*, engine::Node* front) { front->GetComponent<engine::Image>()->SetEnabled(false); }, "Back"},
      {"a child is over its parent",
       [](EventSystemTest& t, engine::Node*, engine::Node* front) { t.ImagePanel(front, "Child", {-50, 0}, {50, 50}); }, "Child"},
      {"moving the front panel first puts it behind",
       [](EventSystemTest&, engine::Node*, engine::Node* front) { front->SetAsFirstSibling(); }, "Back"},
      {"a canvas of higher sort order is on top",
       [](EventSystemTest& t, engine::Node*, engine::Node*) { t.ImagePanel(&t.Canvas("Over", 5)->node(), "OverPanel", {50, 0}, {20, 20}); },
       "OverPanel"},
      {"a canvas of lower sort order is beneath, though enabled later",
       [](EventSystemTest& t, engine::Node*, engine::Node*) { t.ImagePanel(&t.Canvas("Over", -1)->node(), "UnderPanel", {50, 0}, {20, 20}); },
       "Front"},
      {"a mask hides its child outside its rectangle",
       [](EventSystemTest& t, engine::Node*, engine::Node* front) {
         front->AddComponent<engine::RectMask>();
         // The mask now covers x 100 to 200, while the child, centred at 150 - 100 = 50, covers 0
         // to 100. The point at 50 is inside the child but outside the mask.
         t.RT(front).SetSizeDelta({100, 100});
         t.RT(front).SetAnchoredPosition({150, 0});               // the mask now starts right of the point
         t.ImagePanel(front, "Child", {-100, 0}, {100, 100});     // and its child reaches out over it
       },
       "Back"},
      {"inside the mask the child is hit",
       [](EventSystemTest& t, engine::Node*, engine::Node* front) {
         // Front keeps its full size here, x 0 to 200, so the mask contains both the child and the
         // point.
         front->AddComponent<engine::RectMask>();
         t.ImagePanel(front, "Child", {-50, 0}, {50, 50});
       },
       "Child"},
  };
  for (const HitCase& c : cases) {
    engine::Node* back = ImagePanel("Back", {0, 0}, {400, 400});
    // Front spans x 0 to 200 and Back -200 to 200, so the point (50, 0) used below lies in both.
    engine::Node* front = ImagePanel("Front", {100, 0}, {200, 400});
    c.arrange(*this, back, front);
    EXPECT_EQ(Hit(uitest::Screen(50, 0)), c.atOverlap) << c.name;
    // The cases share one scene, so leftovers from one would cover the panels of the next. The
    // extra canvas is a root of its own and does not go with the panels.
    engine::DestroyImmediate(back);
    engine::DestroyImmediate(front);
    for (engine::Node* root : {engine.activeScene().Find("Over")})
      if (root) engine::DestroyImmediate(root);
  }
}

TEST_F(EventSystemTest, ThePointerOverUIAnswerFollowsTheLastFrame) {
  ImagePanel("Panel", {0, 0}, {100, 100});
  canvas->UpdateLayout();
  system.Process(Pointer(uitest::Screen(0, 0)));
  EXPECT_TRUE(system.IsPointerOverUI());
  system.Process(Pointer(uitest::Screen(300, 0)));
  EXPECT_FALSE(system.IsPointerOverUI());
  // A default state means that there is no pointer, as after a touch has ended; the answer must
  // then be false and not the last one kept.
  engine::PointerState gone;
  system.Process(gone);
  EXPECT_FALSE(system.IsPointerOverUI());
}

TEST_F(EventSystemTest, ClicksCarryTheButtonIdAndReachTheHandlerAboveTheHit) {
  engine::Node* panel = ImagePanel("Panel", {0, 0}, {200, 200});
  panel->AddComponent<Recorder>("panel");
  ImagePanel(panel, "Icon", {0, 0}, {50, 50});  // no handler: events go up to the panel
  canvas->UpdateLayout();

  Tap(uitest::Screen(0, 0), PointerButton::Right);
  Tap(uitest::Screen(0, 0), PointerButton::Left);
  // Enter appears once because the pointer stays over the panel between the taps. The up event
  // comes before the click.
  EXPECT_EQ(events, (std::vector<std::string>{"panel:enter", "panel:down:right", "panel:up:right", "panel:click:right",
                                               "panel:down:left", "panel:up:left", "panel:click:left"}));
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverThePressedNode) {
  engine::Node* a = ImagePanel("A", {-100, 0}, {100, 100});
  a->AddComponent<Recorder>("a");
  engine::Node* b = ImagePanel("B", {100, 0}, {100, 100});
  b->AddComponent<Recorder>("b");
  canvas->UpdateLayout();

  system.Process(Press(uitest::Screen(-100, 0)));
  // Moves to B with the button still held, so the hover changes while the press stays with A.
  system.Process(Pointer(uitest::Screen(100, 0), true));
  system.Process(Release(uitest::Screen(100, 0)));
  // A gets the up event although the release happens over B, because it took the press. B sees
  // neither up nor click.
  EXPECT_EQ(events, (std::vector<std::string>{"a:enter", "a:down:left", "a:exit", "b:enter", "a:up:left"}));
}

TEST_F(EventSystemTest, EnterAndExitFollowThePointerBetweenNestedNodes) {
  engine::Node* outer = ImagePanel("Outer", {0, 0}, {300, 300});
  outer->AddComponent<Recorder>("outer");
  engine::Node* inner = ImagePanel(outer, "Inner", {0, 0}, {100, 100});
  inner->AddComponent<Recorder>("inner");
  canvas->UpdateLayout();

  // Outer reaches to x 150 and Inner only to 50, so 120 lies over Outer alone.
  system.Process(Pointer(uitest::Screen(120, 0)));
  system.Process(Pointer(uitest::Screen(0, 0)));
  system.Process(Pointer(uitest::Screen(120, 0)));
  system.Process(engine::PointerState{});  // the touch lifted
  // Going into Inner sends no exit to Outer, since a node counts as entered while one of its
  // descendants is hovered. For the same reason coming back out brings no second enter.
  EXPECT_EQ(events, (std::vector<std::string>{"outer:enter", "inner:enter", "inner:exit", "outer:exit"}));
}

TEST_F(EventSystemTest, ButtonsClickOnTheLeftButtonOnlyAndWhileInteractable) {
  engine::Node* node = ImagePanel("Button", {0, 0}, {200, 80});
  auto* button = node->AddComponent<engine::Button>();
  // The label covers the whole button and takes the hit itself, so the tap reaches the button only
  // by going up to its parent.
  auto* label = Panel(node, "Label", {0, 0}, {200, 80})->AddComponent<engine::TextLabel>();
  label->text = "OK";
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  canvas->UpdateLayout();

  Tap(uitest::Screen(0, 0));
  EXPECT_EQ(clicks, 1) << "a tap on the label clicks the button";
  Tap(uitest::Screen(0, 0), PointerButton::Right);
  EXPECT_EQ(clicks, 1) << "the right button does not click";
  button->interactable = false;
  Tap(uitest::Screen(0, 0));
  // Restored before the group is switched off, so the last tap is stopped by the group alone.
  button->interactable = true;
  node->AddComponent<engine::CanvasGroup>()->interactable = false;
  Tap(uitest::Screen(0, 0));
  EXPECT_EQ(clicks, 1) << "not while it or a group above it is not interactable";
}

TEST_F(EventSystemTest, ButtonsShowPressedAndSelectedLooks) {
  engine::Node* node = ImagePanel("Button", {0, 0}, {200, 80});
  auto* button = node->AddComponent<engine::Button>();
  auto* image = node->GetComponent<engine::Image>();
  canvas->UpdateLayout();
  system.Process(Press(uitest::Screen(0, 0)));
  EXPECT_EQ(button->currentState(), engine::SelectionState::Pressed);
  EXPECT_EQ(image->stateColor(), button->colors.pressedColor);
  // Released outside the button, which ends at x 100, so neither a press nor a hover remains to
  // cover the selected and normal colours checked next.
  system.Process(Release(uitest::Screen(300, 0)));
  button->OnSelect();
  EXPECT_EQ(image->stateColor(), button->colors.selectedColor);
  button->OnDeselect();
  EXPECT_EQ(image->stateColor(), button->colors.normalColor);
}

TEST_F(EventSystemTest, ADragOfTheListUnderAButtonTakesThePressOver) {
  engine::Node* view = ImagePanel("View", {0, 0}, {400, 400});
  view->AddComponent<engine::RectMask>();
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  engine::Node* content = Panel(view, "Content", {0, 0}, {400, 1000});
  scroll->content = content;
  scroll->horizontal = false;
  engine::Node* item = ImagePanel(content, "Item", {0, 0}, {300, 100});
  // Sits on the same node as the button, so the journal shows what the item receives while the
  // list takes the press away.
  item->AddComponent<Recorder>("item");
  auto* button = item->AddComponent<engine::Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  canvas->UpdateLayout();

  const float before = RT(content).anchoredPosition().y;
  system.Process(Press(uitest::Screen(0, 0)));
  system.Process(Pointer(uitest::Screen(0, 5), true));   // within the threshold: still a press
  system.Process(Pointer(uitest::Screen(0, 60), true));   // past it: the list takes the press
  system.Process(Pointer(uitest::Screen(0, 100), true));  // and follows the pointer from there
  system.Process(Release(uitest::Screen(0, 100)));
  EXPECT_EQ(clicks, 0);
  // The content follows from where the drag was recognised, not from the press: 100 - 60 = 40.
  // Starting from the press would make it jump by the distance already covered.
  EXPECT_NEAR(RT(content).anchoredPosition().y - before, 40.0f, 1e-3f);
  // The item still gets its up event, so a pressed look can end, but no click. The pointer at 60
  // has left the item, which reaches to 50; after the scroll of 40 it reaches to 90, still short
  // of 100.
  EXPECT_EQ(events, (std::vector<std::string>{"item:enter", "item:down:left", "item:exit", "item:up:left"}));
}

// Throws from its click handler; the next handler still runs and the frame goes on.
class Thrower : public engine::Component, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { throw std::runtime_error("boom"); }
};

TEST_F(EventSystemTest, AHandlerThatThrowsIsLoggedAndTheOthersRun) {
  engine::CaptureLog log;
  engine::Node* node = ImagePanel("Panel", {0, 0}, {100, 100});
  // Added before the Recorder on the same node, so its exception comes while the second click
  // handler is still due.
  node->AddComponent<Thrower>();
  node->AddComponent<Recorder>("after");
  canvas->UpdateLayout();
  Tap(uitest::Screen(0, 0));
  // The log entry names the handler that threw.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OnPointerClick"));
  EXPECT_NE(std::find(events.begin(), events.end(), "after:click:left"), events.end());
}

TEST_F(EventSystemTest, AHandlerMayDestroyItsOwnNode) {
  engine::Node* node = ImagePanel("Panel", {0, 0}, {100, 100});
  auto* button = node->AddComponent<engine::Button>();
  // The node goes away, button included, while the button's own onClick is still running.
  button->onClick.Add([node] { engine::DestroyImmediate(node); });
  // Another click handler on the same node, which the event system has to deal with after the node
  // is gone.
  node->AddComponent<Recorder>("late");
  canvas->UpdateLayout();
  Tap(uitest::Screen(0, 0));
  // One more frame over the same spot: a pointer to the destroyed node kept as hovered or pressed
  // would be used here.
  system.Process(Pointer(uitest::Screen(0, 0)));
  EXPECT_EQ(system.hovered(), nullptr);
  EXPECT_EQ(engine.activeScene().Find("Canvas/Panel"), nullptr);
}

}  // namespace
