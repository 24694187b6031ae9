/*
 * Checks the panel registry, the stack of full panels, sibling order on the canvases, and gamepad
 * and animator behaviour on top of them. Registered panels are kept sorted in uiList, and full
 * panels also enter uiFullPanels when shown, which hides the one below and brings it back when the
 * top goes. Most stack checks are tables of steps, run on fresh panels and compared with the
 * stack, the showing panels and the logged warnings. Removed panels live until the end of the
 * frame, so a test has to step the engine before it expects them gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/motion/AnimatorController.h"
#include "game/device/GamePadHooks.h"
#include "game/device/GamePad_AnyKeyHide.h"
#include "game/framework/ui/UIDialog.h"
#include "game/framework/ui/UIFullPanel.h"
#include "tests/game/framework/ui/UITestWorld.h"

namespace game::uitest {

// Lookup goes by exact class, so panels that are registered side by side in these tests each get a
// class of their own.
struct FullA : UIFullPanel {};
struct FullB : UIFullPanel {};
struct FullC : UIFullPanel {};
struct Dialog : UIDialog {};
struct Plain : UIPanel {};
struct PlainChild : Plain {};
struct DlgQuitPanel : UIDialogYesOrNo {};

class BackStackTest : public UIWorld {
 protected:
  BackStackTest() { Reset(); }

  // Fresh, hidden panels and an empty stack.
  void Reset() {
    // A panel removed by the previous case has an empty handle by now, so this may pass null,
    // which RemovePanel accepts.
    for (auto& [name, handle] : panels) ui->RemovePanel(handle.get());
    // Lets the removed panels be destroyed before new ones of the same names are loaded.
    engine.Step(kDtSec);
    // Removing panels one by one can bring others back up, so the stack is emptied by hand and a
    // case does not depend on how the teardown went.
    ui->uiFullPanels.clear();
    panels["A"] = LoadPanel<FullA>("A");
    panels["B"] = LoadPanel<FullB>("B");
    panels["C"] = LoadPanel<FullC>("C");
    panels["D"] = LoadPanel<Dialog>("D");
  }

  // Runs "show A", "hide B", "remove A" steps on the panels.
  void Run(const std::vector<std::string>& steps) {
    for (const std::string& step : steps) {
      std::istringstream words(step);
      std::string verb, name;
      words >> verb >> name;
      // An unknown name throws here. A panel removed earlier in the same steps is still alive,
      // because no frame passes inside Run.
      UIPanel* panel = panels.at(name).get();
      if (verb == "show") panel->Show();
      else if (verb == "hide") panel->Hide();
      else if (verb == "remove") ui->RemovePanel(panel);
      else FAIL() << "unknown step " << step;
    }
  }
  std::string Stack() const {
    std::string names;
    // An entry whose panel was destroyed appears as a question mark, so a stale handle fails the
    // comparison instead of vanishing from it.
    for (const auto& handle : ui->uiFullPanels) names += handle ? handle->node().name() : std::string("?");
    return names;
  }
  // Follows the map, so the names come in alphabetical order whatever the stack looks like.
  std::string Showing() const {
    std::string names;
    for (const auto& [name, handle] : panels)
      if (UIPanel* p = handle.get(); p && p->IsShowing()) names += name;
    return names;
  }

  std::map<std::string, engine::Handle<UIPanel>> panels;
};

TEST_F(BackStackTest, ShowHideAndRemoveKeepTheStackInStep) {
  struct Case {
    const char* what;
    std::vector<std::string> steps;
    std::string stack;    // bottom to top
    std::string showing;  // panels whose own active flag is on
    const char* warning;  // expected warning text, or nullptr for none
  };
  // Hide pops the top whatever panel was hidden. With A and B shown, hiding A pops B with a
  // warning and shows A, while B was never switched off: stack A, showing AB. Hiding C twice over
  // A, B, C first pops C and shows B, then pops B and shows A, which also ends with A and B both
  // showing.
  const Case cases[] = {
      {"show", {"show A"}, "A", "A", nullptr},
      {"a second full panel covers the first", {"show A", "show B"}, "AB", "B", nullptr},
      {"hiding the top brings back the one below", {"show A", "show B", "hide B"}, "A", "A", nullptr},
      {"hiding the covered one pops the top", {"show A", "show B", "hide A"}, "A", "AB", "[UISystem] Pop FullPanel Type Error. FullA"},
      {"showing a covered one keeps the top", {"show A", "show B", "show A"}, "AB", "AB", nullptr},
      {"hiding twice pops twice, the second time the wrong one", {"show A", "show B", "show C", "hide C", "hide C"}, "A", "AB",
       "[UISystem] Pop FullPanel Type Error. FullC"},
      {"removing the covered one takes it off the stack", {"show A", "show B", "remove A"}, "B", "B", nullptr},
      {"the top after removing the covered one hides cleanly", {"show A", "show B", "remove A", "hide B"}, "", "", nullptr},
      {"removing the showing top shows the one below", {"show A", "show B", "remove B"}, "A", "A",
       "[UISystem] FullPanel IsShowing On RemovePanel. FullB"},
      {"a dialog over a full panel leaves the stack alone", {"show A", "show D"}, "A", "AD", nullptr},
      {"hiding that dialog leaves the full panel showing", {"show A", "show D", "hide D"}, "A", "A", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // Reset may remove panels that are still showing, which logs warnings. They are caught here,
      // and this capture ends before the one that counts the warnings of the case.
      engine::CaptureLog quiet;
      Reset();
    }
    engine::CaptureLog log;
    Run(c.steps);
    engine.Step(kDtSec);  // removed panels are gone at the end of the frame
    EXPECT_EQ(Stack(), c.stack);
    EXPECT_EQ(Showing(), c.showing);
    if (c.warning) EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << c.warning;
    else EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  }
}

TEST_F(UIWorld, RemovedPanelsLeaveTheRegistryAndTheScene) {
  FullA* a = LoadPanel<FullA>("A");
  const engine::Handle<FullA> handle(a);
  a->Show();
  LoadPanel<FullB>("B")->Show();
  // A is covered by B at this point, so it has to be taken out of the middle of the stack, leaving
  // one entry.
  ui->RemovePanel(a);
  EXPECT_EQ(ui->FindUI<FullA>(), nullptr);
  EXPECT_FALSE(ui->Contains(typeid(FullA)));
  engine.Step(kDtSec);
  EXPECT_FALSE(handle);
  EXPECT_EQ(ui->uiFullPanels.size(), 1u);
  // Must simply return.
  ui->RemovePanel(nullptr);
}

TEST_F(UIWorld, PanelsStandInOrderAndTakeTheirSiblingIndexOnShow) {
  Plain* first = LoadPanel<Plain>("first5", 5);
  LoadPanel<FullA>("two", 2);
  LoadPanel<FullB>("second5", 5);
  std::vector<std::string> order;
  for (const auto& h : ui->uiList) order.push_back(h->node().name());
  // Sorted by order, and a panel goes behind those of equal order, so first5 stays ahead of
  // second5.
  EXPECT_EQ(order, (std::vector<std::string>{"two", "first5", "second5"}));
  ui->AddUI(first, 0);  // registered already: nothing changes
  EXPECT_EQ(first->SortOrder, 5);

  // Each panel in turn takes its order as sibling index (beyond the last child: last),
  // so the canvas ends in registry order.
  first->Show();
  std::vector<std::string> siblings;
  for (const auto& child : MainCanvas().children()) siblings.push_back(child->name());
  EXPECT_EQ(siblings, order);
}

TEST_F(UIWorld, AFullPanelShownLastStaysUnderThePanelsOfHigherOrder) {
  struct Case {
    const char* what;
    std::vector<std::string> shows;  // in this order
    const char* below;
    const char* above;
  };
  // "bar" (order 20) stands for the top bar, "hint" (30) for the toast over it.
  const Case cases[] = {
      {"a screen opened over the menu stays under the bar", {"menu", "bar", "skins"}, "skins", "bar"},
      {"and under the toast shown before it", {"menu", "bar", "hint", "skins"}, "skins", "hint"},
      {"the bar stays under the toast", {"menu", "hint", "bar", "skins"}, "bar", "hint"},
      {"a screen of a higher order than the bar covers it", {"menu", "bar", "top"}, "bar", "top"},
      {"the screen opened last covers the one below", {"menu", "bar", "skins"}, "menu", "skins"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The panels are loaded anew for each case, with the same orders, so the sequence of shows is
    // what differs between cases.
    std::map<std::string, UIPanel*> panels = {{"menu", LoadPanel<FullA>("menu", 2)},
                                              {"skins", LoadPanel<FullB>("skins", 5)},
                                              {"bar", LoadPanel<Plain>("bar", 20)},
                                              {"hint", LoadPanel<PlainChild>("hint", 30)},
                                              {"top", LoadPanel<FullC>("top", 50)}};
    for (const std::string& name : c.shows) panels.at(name)->Show();
    std::vector<std::string> siblings;
    for (const auto& child : MainCanvas().children()) siblings.push_back(child->name());
    // A name that is not on the canvas gets the position past the end.
    const auto at = [&siblings](const std::string& name) { return std::find(siblings.begin(), siblings.end(), name) - siblings.begin(); };
    EXPECT_LT(at(c.below), at(c.above)) << ::testing::PrintToString(siblings);
    {
      // Some full panels are still showing when they are removed, and the warnings about that are
      // of no interest here.
      engine::CaptureLog quiet;
      for (const auto& [name, panel] : panels) ui->RemovePanel(panel);
      engine.Step(kDtSec);
    }
    // The next case must not find entries of this one under its own panels.
    ui->uiFullPanels.clear();
  }
}

TEST_F(UIWorld, FindUIMatchesTheExactClassOnly) {
  PlainChild* child = LoadPanel<PlainChild>("child");
  // The child is registered under its own class, so a search for its base finds nothing.
  EXPECT_EQ(ui->FindUI<Plain>(), nullptr);
  EXPECT_EQ(ui->FindUI<PlainChild>(), child);
  EXPECT_EQ(ui->FindUI("PlainChild"), child);
  EXPECT_TRUE(ui->Contains(std::string_view("PlainChild")));
  // Names are matched without the namespace, so the qualified form is unknown.
  EXPECT_FALSE(ui->Contains(std::string_view("game::uitest::PlainChild")));
  EXPECT_FALSE(ui->CheckUIShow<PlainChild>());
  ui->ShowPanel<PlainChild>();
  EXPECT_TRUE(ui->CheckUIShow<PlainChild>());
  ui->HidePanel<PlainChild>();
  EXPECT_FALSE(child->IsShowing());
}

TEST_F(UIWorld, DialogsMoveToTheDialogCanvasWhenRegistered) {
  // MakePanel leaves the registration to the AddUI calls below, which are what moves the dialog to
  // its own canvas.
  Dialog* dialog = MakePanel<Dialog>("D");
  Plain* plain = MakePanel<Plain>("P");
  ui->AddUI(dialog, 100);
  ui->AddUI(plain, 1);
  EXPECT_EQ(dialog->node().parent(), &DialogCanvas());
  EXPECT_EQ(plain->node().parent(), &MainCanvas());
}

TEST_F(UIWorld, AScenePanelWithDefaultShowRegistersWhenFirstShown) {
  engine::Node* node = MainCanvas().CreateChild("placed");
  node->SetActive(false);
  auto* panel = node->AddComponent<FullA>();
  panel->defaultShow = true;
  panel->SortOrder = 7;
  node->SetActive(true);  // created now, as a scene object that starts inactive is
  EXPECT_TRUE(panel->IsShowing());
  // Activation makes the panel visible but does not register it. That waits for a call to Show.
  EXPECT_FALSE(ui->Contains(typeid(FullA)));
  engine.Step(kDtSec);  // its start puts it on the stack
  EXPECT_EQ(ui->uiFullPanels.size(), 1u);
  panel->Show();
  ASSERT_EQ(ui->FindUI<FullA>(), panel);
  // Registering through Show keeps the order set on the panel.
  EXPECT_EQ(panel->SortOrder, 7);
}

TEST_F(UIWorld, GamepadNavigationFindsAndHidesPanelsAndSeesTheQuitDialog) {
  Plain* panel = MakePanel<Plain>("P");
  auto* anyKey = panel->node().AddComponent<GamePad_AnyKeyHide>();
  ui->AddUI(panel, 1);
  panel->Show();
  // The component was given no panel and found the one on its own node.
  EXPECT_EQ(anyKey->ownerPanel.get(), panel);
  EXPECT_FALSE(GamePadHooks::Current().IsQuitDialogShowing());

  DlgQuitPanel* quit = LoadPanel<DlgQuitPanel>("Quit", 140);
  quit->Show();
  EXPECT_TRUE(GamePadHooks::Current().IsQuitDialogShowing());
  // The key has to be ignored while the quit dialog is up. The same click works below once that
  // dialog is closed.
  anyKey->OnUpClick();
  EXPECT_TRUE(panel->IsShowing()) << "nothing closes under the quit dialog";
  quit->Close(false);
  anyKey->OnUpClick();
  EXPECT_FALSE(panel->IsShowing());
}

TEST_F(UIWorld, APanelWithAnAnimatorShowsUntilItsHideAnimationSwitchesItOff) {
  // The hide clip switches the node off itself, with a key on active at 0.3 s, so Hide only sets a
  // trigger and the panel stays active until then. Hiding also leads back to Showing, which lets a
  // hidden panel be shown again.
  const auto controller = engine::AnimatorController::FromJson(nlohmann::ordered_json::parse(R"({
    "parameters": [{"name": "Show", "type": "trigger"}, {"name": "Hide", "type": "trigger"}],
    "default": "Hidden",
    "states": [
      {"name": "Hidden", "length": 0, "transitions": [{"to": "Showing", "when": [{"param": "Show"}]}]},
      {"name": "Showing", "length": 0.2, "transitions": [{"to": "Hiding", "when": [{"param": "Hide"}]}]},
      {"name": "Hiding", "length": 0.3, "tracks": [{"path": "", "property": "active", "keys": [{"t": 0.3, "v": false}]}],
       "transitions": [{"to": "Showing", "when": [{"param": "Show"}]}]}
    ]
  })"), "test");
  ASSERT_NE(controller, nullptr);
  Plain* panel = MakePanel<Plain>("Animated");
  panel->animator = panel->node().AddComponent<engine::Animator>(controller);
  panel->Show();
  // Gives the animator time to take the Show trigger and reach Showing, the state from which Hide
  // has a transition.
  Frames(2);
  panel->Hide();
  // Half way through the 0.3 s clip. The next wait brings the total to 0.45 s, past the key that
  // switches the panel off.
  Seconds(0.15f);
  EXPECT_TRUE(panel->IsShowing()) << "hiding";
  Seconds(0.3f);
  EXPECT_FALSE(panel->IsShowing());
  panel->Show();
  // Longer than the hide clip, so the panel would be off again if that clip were still playing.
  Seconds(0.5f);
  EXPECT_TRUE(panel->IsShowing());
}

TEST(UISystemSafeArea, TheMissingHeightTruncatesTheSafeAreaFirst) {
  // The safe height loses its fraction before it is subtracted: 1840.6 becomes 1840 and 1920 -
  // 1840 = 80, where subtracting first would give 79.4 and then 79. A safe area taller than the
  // screen gives 0 and not -80.
  const std::vector<std::pair<float, int>> cases = {{1920.0f, 0}, {1840.6f, 80}, {2000.0f, 0}, {1000.0f, 920}};
  for (const auto& [safeHeight, inset] : cases) EXPECT_EQ(UISystem::SafeAreaTopSize(safeHeight, 1920), inset) << safeHeight;
}

}  // namespace game::uitest
