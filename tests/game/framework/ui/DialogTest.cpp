/*
 * Checks how callback dialogs show, close and report, and how a scale animation hooks into that
 * cycle. A test passes a callback to Show, then Close hides the dialog and hands its result to
 * that callback, while onShow and onHide handlers log the order of events. The animation tests
 * drive the same events through a popup: they advance time with Seconds and read the body's scale.
 * Handlers come in two kinds, since a caller's hook on onHide changes what Hide does and the
 * animation's own handler must not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/demo/UIDemoPanels.h"
#include "game/framework/ui/UIDialog.h"
#include "game/framework/ui/UIDialogScaleAnim.h"
#include "tests/game/framework/ui/UITestWorld.h"

namespace game::uitest {

struct YesNo : UIDialogYesOrNo {};
struct Select : UIDialogSelect {};
struct Normal : UIDialogNormal {};

class DialogTest : public UIWorld {
 protected:
  DialogTest() {
    // The hooks go in before a test shows anything, so events holds the whole history of this
    // dialog.
    dialog = LoadPanel<YesNo>("YesNo", 100);
    dialog->onShow.Add([this] { events.push_back("show"); });
    dialog->onHide.Add([this] { events.push_back("hide"); });
  }
  YesNo* dialog = nullptr;
  std::vector<std::string> events;
};

TEST_F(DialogTest, ADialogResultReachesItsCallbackOnce) {
  std::vector<bool> answers;
  dialog->Show([&](bool yes) { answers.push_back(yes); });
  dialog->Close(true);
  // The first close has used up the callback, so this answer has nowhere to go and must not be
  // appended.
  dialog->Close(false);
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  EXPECT_FALSE(dialog->IsShowing());
  EXPECT_EQ(events, (std::vector<std::string>{"show", "hide"})) << "the second close raises no onHide";

  // A newer callback replaces a pending one, which is then never called.
  answers.clear();
  dialog->Show([&](bool) { answers.push_back(true); });
  // The answer is negated to tell the callbacks apart: closing with true records false here, where
  // the replaced callback would have recorded true.
  dialog->Show([&](bool yes) { answers.push_back(!yes); });
  dialog->Close(true);
  EXPECT_EQ(answers, (std::vector<bool>{false}));
}

TEST_F(DialogTest, ACallbackThatShowsTheDialogAgainKeepsItsNewCallback) {
  std::vector<std::string> calls;
  dialog->Show([&](bool) {
    calls.push_back("first");
    dialog->Show([&](bool yes) { calls.push_back(yes ? "second yes" : "second no"); });
  });
  dialog->Close(true);
  // Show ran inside Close, so the dialog stays up only if Close hides before it calls back. The
  // callback must also be detached before it runs, or clearing it afterwards would drop the new
  // one.
  EXPECT_TRUE(dialog->IsShowing());
  dialog->Close(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second no"}));
}

TEST_F(DialogTest, ShowingAgainRaisesOnShowAndComesToTheFront) {
  auto* other = LoadPanel<YesNo>("Other", 100);
  dialog->Show();
  other->Show();
  EXPECT_EQ(DialogCanvas().children().back().get(), &other->node());
  // The dialog is still showing here, so no hide comes between the two show events.
  dialog->Show();
  EXPECT_EQ(DialogCanvas().children().back().get(), &dialog->node());
  EXPECT_EQ(events, (std::vector<std::string>{"show", "show"}));
}

TEST_F(DialogTest, TheOtherCallbackDialogsReportTheirResultToo) {
  auto* select = LoadPanel<Select>("Select", 101);
  auto* normal = LoadPanel<Normal>("Normal", 102);
  int selected = -1, closed = 0;
  select->Show([&](int i) { selected = i; });
  normal->Show([&] { ++closed; });
  select->Close(2);
  normal->Close();
  normal->Close();
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(closed, 1);
}

TEST_F(UIWorld, ADialogNeverStartsVisible) {
  engine::Node* node = MainCanvas().CreateChild("Authored");
  // Inactive while it is set up, so defaultShow is already true when activation brings the
  // component to life.
  node->SetActive(false);
  auto* authored = node->AddComponent<YesNo>();
  authored->defaultShow = true;
  node->SetActive(true);
  EXPECT_FALSE(authored->IsShowing());
  EXPECT_FALSE(authored->IsDefaultShow());
}

TEST(DialogEventTest, OnlyCallersHooksCountAsHooks) {
  DialogEvent event;
  std::vector<int> calls;
  // Handlers of the Animation kind run like others but are left out of HasHooks, which is how a
  // popup can tell its own animation from a caller's hook.
  event.Add([&] { calls.push_back(1); }, DialogHandlerKind::Animation);
  EXPECT_TRUE(event.HasHandlers());
  EXPECT_FALSE(event.HasHooks());
  event.Add([&] {
    calls.push_back(2);
    // Invoke has to survive losing its handler list, including the handler that is running.
    event.Clear();  // a one-shot hook clears the event while it is raised
  });
  EXPECT_TRUE(event.HasHooks());
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_FALSE(event.HasHandlers());
  event.Set([&] { calls.push_back(3); });
  // Set replaces what is there, and a null handler leaves the event empty instead of storing
  // something that cannot be called.
  event.Set(nullptr);
  EXPECT_FALSE(event.HasHandlers());
}

class ScaleAnimTest : public UIWorld {
 protected:
  // A popup whose body pops in and, with hasHideAnim, shrinks away.
  UIDemoPopup* MakePopup(bool hideAnim) {
    engine::Node* node = MainCanvas().CreateChild("Popup");
    engine::EnsureRectTransform(*node);
    // The popup stays inactive until transDlg and hasHideAnim are set, because the animation takes
    // its target from the popup when it starts up.
    node->SetActive(false);
    engine::Node* body = node->CreateChild("Body");
    engine::EnsureRectTransform(*body);
    auto* popup = node->AddComponent<UIDemoPopup>();
    popup->transDlg = body;
    anim = node->AddComponent<UIDialogScaleAnim>();
    anim->hasHideAnim = hideAnim;
    node->SetActive(true);
    ui->AddUI(popup, 100);
    return popup;
  }
  float BodyScale() const { return anim->trans->transform().localScale().x; }
  UIDialogScaleAnim* anim = nullptr;
};

TEST_F(ScaleAnimTest, PopsInOnEveryShowAndVanishesAtOnceByDefault) {
  UIDemoPopup* popup = MakePopup(false);
  EXPECT_EQ(anim->trans.get(), popup->transDlg.get());
  // The second round starts from a body left at scale 1, so it fails if Show does not put the
  // scale back to 0.
  for (int round = 0; round < 2; ++round) {
    popup->Show();
    EXPECT_EQ(BodyScale(), 0.0f);
    Seconds(0.1f);
    EXPECT_GT(BodyScale(), 0.0f);
    EXPECT_LT(BodyScale(), 1.0f);
    Seconds(0.15f);
    EXPECT_EQ(BodyScale(), 1.0f);
    popup->Hide();
    EXPECT_FALSE(popup->IsShowing());
  }
}

TEST_F(ScaleAnimTest, APopupWithAHideAnimationStillCloses) {
  UIDemoPopup* popup = MakePopup(true);
  popup->Show();
  Seconds(0.3f);
  popup->Hide();  // the animation's own onHide handler is no caller's hook
  EXPECT_TRUE(popup->IsShowing()) << "shrinking";
  Seconds(0.3f);
  EXPECT_FALSE(popup->IsShowing());
  EXPECT_EQ(BodyScale(), 0.0f);

  // With a caller's hook the popup runs it instead of closing.
  int hooks = 0;
  popup->Show();
  // Added after Show, so that this is the first Hide to find a caller's hook.
  popup->onHide.Add([&] { ++hooks; });
  popup->Hide();
  Seconds(0.3f);
  EXPECT_EQ(hooks, 1);
  EXPECT_TRUE(popup->IsShowing());
}

TEST_F(ScaleAnimTest, ShowingDuringTheHideAnimationKeepsTheDialog) {
  UIDemoPopup* popup = MakePopup(true);
  popup->Show();
  Seconds(0.3f);
  popup->Hide();
  Seconds(0.1f);
  popup->Show();
  // Long enough for the interrupted shrink to have ended, so a hide that was still pending would
  // have closed the dialog by now.
  Seconds(0.5f);
  EXPECT_TRUE(popup->IsShowing());
  EXPECT_EQ(BodyScale(), 1.0f);
}

}  // namespace game::uitest
