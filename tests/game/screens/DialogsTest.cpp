// The run's dialogs (revive, score multiplier) and the system dialogs (toast,
// pause, quit, yes/no).
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/framework/ui/UIDialogScaleAnim.h"
#include "game/screens/dialogs/DlgHint.h"
#include "game/screens/dialogs/DlgPause.h"
#include "game/screens/dialogs/DlgQuitPanel.h"
#include "game/screens/dialogs/DlgYesOrNo.h"
#include "game/screens/run/UIDlgRevive.h"
#include "game/screens/run/UIDlgScoreMutiply.h"
#include "tests/game/screens/ScreensWorld.h"

namespace game::screenstest {
namespace {

class DialogWorld : public ScreensWorld {
 protected:
  // A dialog with a body, not created yet: the test sets its fields, then Create runs its
  // creation hook as a template instance's does (and the dialog hides itself).
  template <class T>
  T* MakeDialog(const std::string& name) {
    engine::Node* node = Child(DialogCanvas(), name);
    node->SetActive(false);
    body = Child(*node, "Body");
    return node->AddComponent<T>();
  }
  static void Create(UIDialog& dialog) { dialog.node().SetActive(true); }
  engine::Button* ButtonOn(engine::Node& parent, const std::string& name) {
    return Child(parent, name)->AddComponent<engine::Button>();
  }
  // The body of the dialog made last: each MakeDialog overwrites it, so a test with two dialogs
  // must fill the first one's fields before making the second.
  engine::Node* body = nullptr;
};

// Revive.

TEST_F(DialogWorld, TheReviveTimeOutEndsOnceWhileTheHideAnimationPlays) {
  auto* revive = MakeDialog<UIDlgRevive>("UIDlgRevive");
  revive->transDlg = body;
  revive->imgTimer = ImageOn(*body, "Ring");
  auto* pop = revive->node().AddComponent<UIDialogScaleAnim>();
  // The hide animation keeps the node active after the time-out, which creates the frames in which
  // a time-out could fire again.
  pop->hasHideAnim = true;
  Create(*revive);
  int ended = 0;
  revive->onTimeEnd = [&] { ++ended; };
  GameManager::SetGameState(GameState::Pause);  // the ring runs in any state
  revive->Show();
  // The ring lasts five seconds: 2.5 s leaves it at half, and the further 2.6 s below bring the
  // total to 5.1 s, just past the end.
  Seconds(2.5f);
  EXPECT_NEAR(revive->imgTimer->fillAmount, 0.5f, 0.01f);
  Seconds(2.6f);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(revive->node().activeSelf()) << "still shrinking";
  Seconds(1.0f);
  EXPECT_EQ(ended, 1) << "the time-out ran once, not every frame of the hide animation";
  EXPECT_FALSE(revive->node().activeSelf());

  revive->Show();
  Seconds(5.1f);
  EXPECT_EQ(ended, 2) << "a new show counts again";
}

TEST_F(DialogWorld, TheReviveDialogListensToKeysOnceWhileItShows) {
  auto* revive = MakeDialog<UIDlgRevive>("UIDlgRevive");
  revive->txtHaveKey = Label(*body, "Keys");
  Create(*revive);
  Player().Key = 3;
  // Other listeners may already be attached, so the test counts from this size and not from zero.
  const size_t before = GameManager::onKeyChange.size();
  revive->Show();
  // A second Show without a Hide must not subscribe again; a leftover listener would keep writing
  // to the label after the dialog had closed.
  revive->Show();
  EXPECT_EQ(GameManager::onKeyChange.size(), before + 1);
  EXPECT_EQ(revive->txtHaveKey->text, "3");
  // Takes the keys from 3 to 5. After Hide the same call brings the player to 7, while the label
  // stays at 5 because nothing listens any more.
  GameManager::ChangeKey(2, false);
  EXPECT_EQ(revive->txtHaveKey->text, "5");
  revive->Hide();
  EXPECT_EQ(GameManager::onKeyChange.size(), before);
  GameManager::ChangeKey(2, false);
  EXPECT_EQ(revive->txtHaveKey->text, "5");
}

TEST_F(DialogWorld, OnlyAClickOnTheReviveBackgroundCloses) {
  auto* revive = MakeDialog<UIDlgRevive>("UIDlgRevive");
  Create(*revive);
  int ended = 0;
  revive->onTimeEnd = [&] { ++ended; };
  revive->Show();
  engine::PointerEventData click;
  // rawPress names the node actually pressed. A press on the body is ignored, and only one on the
  // dialog's own node, its background, closes it.
  click.rawPress = body;
  revive->OnPointerClick(click);
  EXPECT_TRUE(revive->IsShowing());
  click.rawPress = &revive->node();
  revive->OnPointerClick(click);
  EXPECT_FALSE(revive->IsShowing());
  // Closing by the background ends the offer just as the time-out does, through the same callback.
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(UIDlgRevive::GetBuffName(BuffType::Skateboard), "Hoverboard");
  EXPECT_EQ(UIDlgRevive::GetBuffName(BuffType::Magnet), "Magnet");
}

// Score multiplier.

class MultiplyWorld : public DialogWorld {
 protected:
  void SetUp() override {
    DialogWorld::SetUp();
    dialog = MakeDialog<UIDlgScoreMutiply>("UIDlgScoreMutiply");
    dialog->RectTransPointer = Child(*body, "Pointer");
    dialog->textMutiplyValues = {Label(*body, "Value")};
    dialog->textExp = Label(*body, "Exp");
    dialog->textGold = Label(*body, "Gold");
    dialog->btnAd = ButtonOn(*body, "Stop");
    dialog->btnConfirm = ButtonOn(*body, "Confirm");
    dialog->btnClose = ButtonOn(*body, "Close");
    // The fields above have to be in place first, because activating the node runs the creation
    // hook.
    Create(*dialog);
  }
  void PointAt(float degrees) { dialog->RectTransPointer->transform().SetLocalEulerAngles({0, 0, degrees}); }
  UIDlgScoreMutiply* dialog = nullptr;
};

TEST_F(MultiplyWorld, ThePointersAngleChoosesTheMultiplier) {
  struct Case {
    float angle;
    int mutiply;
  };
  // The bands are not symmetric at their edges: 18 still gives 5 but -18 gives 3, and 55 still
  // gives 3 but -55 gives 2.
  const Case table[] = {{0, 5}, {30, 3}, {-30, 3}, {18, 5}, {-18, 3}, {55, 3}, {-55, 2}, {70, 2}, {-80, 2}, {56, 2}};
  for (const Case& c : table) EXPECT_EQ(UIDlgScoreMutiply::MutiplyOfAngle(c.angle), c.mutiply) << c.angle;
  // A pointer turned by +θ reads −θ.
  for (const Case& c : {Case{0, 5}, Case{30, 3}, Case{-30, 3}, Case{70, 2}, Case{80, 2}}) {
    // Only angles inside a band are used here, since the reading flips the sign: a pointer turned
    // to 18 would read as -18 and give 3 instead of 5.
    PointAt(c.angle);
    EXPECT_EQ(dialog->GetMutiply(), c.mutiply) << c.angle;
  }
}

TEST_F(MultiplyWorld, TheExtraIsPaidOnceAndOnlyWhileThePointerSwings) {
  Player().Gold = 0;
  int answered = -1;
  dialog->Show();
  dialog->AddCallBack([&](int m) { answered = m; }, 100, 50);
  Frames(1);
  // Set right before the stop with no frame in between, because the swing would move the pointer
  // away from this angle.
  PointAt(30);  // stopped at ×3
  dialog->UIMutiplyChange();
  EXPECT_EQ(dialog->mutiply, 3);
  // The dialog pays only the part above the first share: (3 - 1) * 100 = 200 experience and (3 -
  // 1) * 50 = 100 gold. The labels further down show the full 300 and 150.
  EXPECT_EQ(Player().expData.SaveExp, 200);
  EXPECT_EQ(Player().Gold, 100);
  EXPECT_FALSE(dialog->btnAd->node().activeSelf()) << "the stop button is off once stopped";
  EXPECT_TRUE(dialog->btnConfirm->node().activeSelf());

  // Both ways to stop are tried again, the direct call and the hidden button's own listener, so
  // the guard must sit in the handler and not in the button's visibility.
  dialog->UIMutiplyChange();
  dialog->btnAd->onClick.Invoke();
  EXPECT_EQ(Player().expData.SaveExp, 200) << "a second stop pays nothing";
  EXPECT_EQ(Player().Gold, 100);
  Seconds(0.6f);
  EXPECT_EQ(dialog->textExp->text, "300");
  EXPECT_EQ(dialog->textGold->text, "150");
  dialog->btnConfirm->onClick.Invoke();
  EXPECT_EQ(answered, 3);
  EXPECT_FALSE(dialog->IsShowing());
}

TEST_F(MultiplyWorld, LeavingWithoutAStopAnswersOneAndGrantsNothing) {
  Player().Gold = 0;
  int answered = -1;
  dialog->Show();
  dialog->AddCallBack([&](int m) { answered = m; }, 100, 50);
  dialog->Hide();
  dialog->UIMutiplyChange();
  EXPECT_EQ(Player().Gold, 0) << "a hidden dialog cannot be stopped";
  dialog->Show();
  dialog->btnClose->onClick.Invoke();
  // Answering 1 means the plain amounts stand: (1 - 1) * 100 adds nothing. Starting answered at -1
  // shows that the callback really ran.
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(Player().expData.SaveExp, 0);
}

// System dialogs.

TEST_F(DialogWorld, ASecondToastReplacesTheTextAndHidesOneSecondLater) {
  auto* hint = MakeDialog<DlgHint>("DlgHint");
  hint->txtHint = Label(*body, "Text");
  Create(*hint);
  hint->Show("first");
  Seconds(0.5f);
  hint->Show("second");
  EXPECT_EQ(hint->txtHint->text, "second");
  // Now 1.2 s after the first toast, whose hide was due at 1.0 s. The second is due at 1.5 s, so
  // the next 0.4 s carry the clock past it to 1.6 s.
  Seconds(0.7f);
  EXPECT_TRUE(hint->IsShowing()) << "the first toast's hide was cancelled";
  Seconds(0.4f);
  EXPECT_FALSE(hint->IsShowing());
}

TEST_F(DialogWorld, PauseAndQuitAnswerTheInputCommands) {
  auto* pause = MakeDialog<DlgPause>("DlgPause");
  auto* quit = MakeDialog<DlgQuitPanel>("DlgQuitPanel");
  Create(*pause);
  Create(*quit);
  struct Case {
    const char* command;
    bool pauseHandled;
    int pauseAnswer;  // -1 none, 0 no, 1 yes
    bool quitHandled;
    int quitAnswer;
  };
  // The two dialogs differ on Start: pause takes it as yes, while quit leaves it unhandled. An
  // unhandled command must also leave the answer at -1.
  const Case cases[] = {
      {"Cancel", true, 0, true, 0},
      {"Start", true, 1, false, -1},
      {"Power", false, -1, false, -1},
      {"Submit", true, 1, true, 1},  // last: it quits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    int pauseAnswer = -1;
    int quitAnswer = -1;
    pause->Show([&](bool yes) { pauseAnswer = yes; });
    quit->Show([&](bool yes) { quitAnswer = yes; });
    const std::string command = c.command;
    // Takes the handler interface, so both dialogs receive a command the same way the input system
    // would deliver it, and the returned flag tells whether they used it.
    auto send = [&](ISimulatorInputHandler& h) {
      if (command == "Cancel") return h.OnCancelClick();
      if (command == "Submit") return h.OnSubmitClick();
      if (command == "Start") return h.OnButtonStartClick();
      return h.OnButtonPowerClick();
    };
    EXPECT_EQ(send(*pause), c.pauseHandled);
    EXPECT_EQ(pauseAnswer, c.pauseAnswer);
    EXPECT_EQ(send(*quit), c.quitHandled);
    EXPECT_EQ(quitAnswer, c.quitAnswer);
    EXPECT_EQ(engine.quitRequested(), c.quitAnswer == 1) << "only yes quits";
    // Power leaves both dialogs open, so each round closes them before the next Show, while the
    // answers their callbacks write to still exist.
    pause->Close(true);
    // The qualified call runs the base class's Close itself, bypassing any override in the quit
    // panel, so this clean-up only closes the question.
    quit->UIDialogYesOrNo::Close(false);
  }
}

TEST_F(DialogWorld, AQuestionKeepsTheButtonTextsItWasNotGiven) {
  auto* dialog = MakeDialog<DlgYesOrNo>("DlgYesOrNo");
  dialog->txtMsg = Label(*body, "Msg");
  dialog->txtYes = Label(*body, "Yes");
  dialog->txtNo = Label(*body, "No");
  dialog->txtTitle = Label(*body, "Title");
  Create(*dialog);
  // The null callback is allowed: Close(true) below must cope with having nobody to answer.
  dialog->Show("first?", "Sure", "Never", nullptr);
  dialog->Close(true);
  bool answer = false;
  // This overload passes no button texts and no title, so the labels keep what the first question
  // wrote.
  dialog->Show("second?", [&](bool yes) { answer = yes; });
  EXPECT_EQ(dialog->txtMsg->text, "second?");
  EXPECT_EQ(dialog->txtYes->text, "Sure");
  EXPECT_EQ(dialog->txtNo->text, "Never");
  dialog->Close(true);
  EXPECT_TRUE(answer);
}

}  // namespace
}  // namespace game::screenstest
