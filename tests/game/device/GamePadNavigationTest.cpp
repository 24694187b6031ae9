/*
 * Checks how gamepad commands move a button selection, press buttons and close panels. Commands
 * enter at the SimulatorUI hub, through direct calls from Press or, in the last test, from polled
 * pad input, and reach the newest handler on the stack first; what it declines goes to the handler
 * below. The components under test ask the installed GamePadHooks about the quit dialog, the panel
 * and the select sound, and RecordingHooks answers from plain fields and records the calls. A list
 * panel is built inactive, configured, and then shown, because showing it puts its handler on the
 * stack and makes the first selection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/device/GamePadHooks.h"
#include "game/device/GamePad_AnyKeyHide.h"
#include "game/device/GamePad_ButtonsH.h"
#include "game/device/GamePad_ButtonsV.h"
#include "tests/game/device/DeviceTestWorld.h"

namespace {

using devicetest::DeviceWorld;
using engine::Button;
using game::SimulatorUI;
using Strings = std::vector<std::string>;

// Stands in for a real panel: FindPanel only needs a component type it can look up on the node.
class FakePanel : public engine::Component {};

// The panel system and the sound player as the gamepad components see them.
class RecordingHooks : public game::GamePadHooks {
 public:
  bool quitShowing = false;
  int selectSounds = 0;
  Strings hidden;

  bool IsQuitDialogShowing() override { return quitShowing; }
  engine::Component* FindPanel(engine::Node& node) override { return node.GetComponent<FakePanel>(); }
  // Deactivating the node also takes the panel's handler off the stack, which the any-key test
  // checks by the stack's size.
  void HidePanel(engine::Component& panel) override {
    hidden.push_back(panel.node().name());
    panel.node().SetActive(false);
  }
  void PlaySelectSound() override { ++selectSounds; }
};

// Sounds count actual moves only. From b0, "RRR" without loop goes to b1 and b2 and then stops,
// which makes 2; with loop the third step wraps to b0 and makes 3. The first selection from
// nothing is silent.
struct MoveCase {
  const char* what;
  int defIndex;  // -1: no default button
  bool loop;
  const char* commands;
  const char* selected;
  int sounds;
};

class GamePadNavigationTest : public DeviceWorld {
 protected:
  GamePadNavigationTest() : previousHooks(game::GamePadHooks::Set(&hooks)) {
    hub = MakeHub([](SimulatorUI& h) { h.onlyInput = true; });
  }
  // The engine belongs to the base class and is destroyed after hooks, so the old hooks must be
  // back before components are torn down.
  ~GamePadNavigationTest() override { game::GamePadHooks::Set(previousHooks); }

  // A panel with `count` buttons b0, b1, ... and a T on it, set up by `configure` before it shows.
  template <class T>
  T* MakePanel(int count, int defIndex, bool loop, bool keepSelected = false) {
    panel = engine.activeScene().CreateNode("Panel");
    panel->SetActive(false);
    buttons.clear();
    for (int i = 0; i < count; ++i) {
      Button* b = panel->CreateChild("b" + std::to_string(i))->AddComponent<Button>();
      b->onClick.Add([this, i] { clicks.push_back("b" + std::to_string(i)); });
      buttons.push_back(b);
    }
    T* list = panel->AddComponent<T>();
    for (Button* b : buttons) list->lstButtons.push_back(b);
    // A negative index leaves defButton unset, so the list opens without a selection.
    if (defIndex >= 0) list->defButton = buttons[static_cast<size_t>(defIndex)];
    list->loop = loop;
    list->keepSelected = keepSelected;
    return list;
  }
  void Show() { panel->SetActive(true); }
  void Hide() { panel->SetActive(false); }

  // Up, Down, Left, Right, Submit, Cancel from letters U D L R S C.
  void Press(const std::string& commands) {
    for (const char c : commands) switch (c) {
        case 'U': hub->OnUpClick(); break;
        case 'D': hub->OnDownClick(); break;
        case 'L': hub->OnLeftClick(); break;
        case 'R': hub->OnRightClick(); break;
        case 'S': hub->OnSubmitClick(); break;
        case 'C': hub->OnCancelClick(); break;
        default: FAIL() << "no command " << c;
      }
  }

  // The selected button's name ("" for none), checking that it alone has the selected look.
  std::string Selected(const game::GamePadButtonList& list) const {
    // Every button is compared, so a stale highlight left on a previously selected button fails
    // here too.
    std::string name;
    for (const Button* b : buttons) {
      EXPECT_EQ(b->isSelected(), b == list.selectedButton()) << b->node().name();
      if (b == list.selectedButton()) name = b->node().name();
    }
    return name;
  }

  // Each case on a fresh list T of three buttons: shown, given its commands, then checked and destroyed.
  template <class T, size_t N>
  void CheckMoves(const MoveCase (&cases)[N]) {
    for (const MoveCase& c : cases) {
      SCOPED_TRACE(c.what);
      auto* list = MakePanel<T>(3, c.defIndex, c.loop);
      // Reset before showing, so a sound played by the default selection would be counted and
      // break the case.
      hooks.selectSounds = 0;
      Show();
      Press(c.commands);
      EXPECT_EQ(Selected(*list), c.selected);
      EXPECT_EQ(hooks.selectSounds, c.sounds);
      engine::Destroy(panel);
      // Lets the destruction finish before the next case builds its panel, so the old list cannot
      // receive that case's commands.
      Frame();
    }
  }

  RecordingHooks hooks;
  // Must stay below hooks: members are initialised in declaration order, and this one's
  // initialiser hands out the address of hooks.
  game::GamePadHooks* previousHooks;
  SimulatorUI* hub = nullptr;
  engine::Node* panel = nullptr;
  std::vector<Button*> buttons;
  Strings clicks;
};

TEST_F(GamePadNavigationTest, ARowMovesLeftAndRight) {
  const MoveCase cases[] = {
      {"stops at the last button", 0, false, "RRR", "b2", 2},
      {"wraps to the first with loop", 0, true, "RRR", "b0", 3},
      {"stops at the first button", 0, false, "L", "b0", 0},
      {"wraps to the last with loop", 0, true, "L", "b2", 1},
      {"no selection: Right selects the first, silently", -1, false, "R", "b0", 0},
      {"no selection: Left with loop selects the last, silently", -1, true, "L", "b2", 0},
      {"no selection: Left without loop selects nothing", -1, false, "L", "", 0},
      {"up and down are not its commands", 1, true, "UDUD", "b1", 0},
  };
  CheckMoves<game::GamePad_ButtonsH>(cases);
}

// A button switched off (a spent offer, a screen not unlocked) is passed over and never pressed.
TEST_F(GamePadNavigationTest, HiddenButtonsArePassedOverAndNeverPressed) {
  // b1 is the hidden button. With loop, "LL" wraps from b0 to b2 and then passes over b1 back to
  // b0.
  const struct {
    const char* what;
    bool loop;
    const char* commands;
    const char* selected;
  } cases[] = {
      {"right skips it", false, "R", "b2"},
      {"left skips it back", false, "RL", "b0"},
      {"wrapping skips it", true, "LL", "b0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* row = MakePanel<game::GamePad_ButtonsH>(3, 0, c.loop);
    buttons[1]->node().SetActive(false);
    Show();
    Press(c.commands);
    EXPECT_EQ(row->selectedButton() ? row->selectedButton()->node().name() : "", c.selected);
    engine::Destroy(panel);
    Frame();
  }
  MakePanel<game::GamePad_ButtonsH>(3, 0, false);
  Show();
  // Hidden only after it became the selection, so Submit has to check the button again when it is
  // pressed.
  buttons[0]->node().SetActive(false);
  clicks.clear();
  Press("S");
  EXPECT_TRUE(clicks.empty()) << "the highlighted button was hidden after it was selected";
}

TEST_F(GamePadNavigationTest, AColumnMovesUpAndDown) {
  const MoveCase cases[] = {
      {"stops at the last button", 0, false, "DDD", "b2", 2},
      {"wraps to the first with loop", 0, true, "DDD", "b0", 3},
      {"wraps to the last with loop", 0, true, "U", "b2", 1},
      {"no selection: Down selects the first, silently", -1, false, "D", "b0", 0},
      {"left and right are not its commands", 1, true, "LRLR", "b1", 0},
  };
  CheckMoves<game::GamePad_ButtonsV>(cases);
}

TEST_F(GamePadNavigationTest, AColumnReportsEveryChangeOfSelection) {
  auto* column = MakePanel<game::GamePad_ButtonsV>(2, -1, false);
  Strings changes;
  const auto name = [](Button* b) { return b ? b->node().name() : std::string("none"); };
  // Subscribed before Show, because opening the panel already reports a change, even from none to
  // none.
  column->onSelectButton.Add([&](Button* from, Button* to) { changes.push_back(name(from) + ">" + name(to)); });
  Show();
  EXPECT_EQ(Selected(*column), "") << "an empty default starts with no selection";
  Press("DD");
  Hide();
  // Show gives none>none, the two Downs give none>b0 and b0>b1, and Hide clears the selection with
  // b1>none. Only the move between two buttons plays a sound.
  EXPECT_EQ(changes, (Strings{"none>none", "none>b0", "b0>b1", "b1>none"}));
  EXPECT_EQ(hooks.selectSounds, 1);
}

TEST_F(GamePadNavigationTest, ReopeningRestoresTheLastSelectionOnlyWithKeepSelected) {
  for (const bool keepSelected : {false, true}) {
    SCOPED_TRACE(keepSelected ? "keepSelected" : "without keepSelected");
    auto* row = MakePanel<game::GamePad_ButtonsH>(3, 0, false, keepSelected);
    Show();
    Press("RR");
    Hide();
    EXPECT_EQ(Selected(*row), "") << "closing clears the selection";
    EXPECT_TRUE(SimulatorUI::lstInputHandler().empty()) << "and leaves the stack";
    Show();
    // "RR" left the selection on b2. Hiding cleared it either way, so b2 can come back only if the
    // list remembered it separately.
    EXPECT_EQ(Selected(*row), keepSelected ? "b2" : "b0");
    engine::Destroy(panel);
    Frame();
  }
}

TEST_F(GamePadNavigationTest, SubmitClicksTheSelectionAndBothLeaveSubmitAndCancelToTheQuitDialog) {
  // Created first, so it lies under each list and records exactly what the list declines.
  devicetest::RecordingHandler* below = MakeHandler("below");
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "column" : "row");
    if (vertical)
      MakePanel<game::GamePad_ButtonsV>(2, -1, false);
    else
      MakePanel<game::GamePad_ButtonsH>(2, -1, false);
    Show();
    clicks.clear();
    log.clear();
    Press("SC");
    EXPECT_TRUE(clicks.empty()) << "Submit without a selection clicks nothing";
    EXPECT_TRUE(log.empty()) << "and, like Cancel, is swallowed";
    Press(vertical ? "DS" : "RS");
    EXPECT_EQ(clicks, (Strings{"b0"}));
    // While the quit dialog shows, the list declines Submit and Cancel, so both reach the handler
    // below and the click count stays at one.
    hooks.quitShowing = true;
    Press("SC");
    EXPECT_EQ(clicks, (Strings{"b0"}));
    EXPECT_EQ(log, (Strings{"below:Submit", "below:Cancel"}));
    hooks.quitShowing = false;
    log.clear();
    hub->OnStartClick();
    hub->OnPowerClick();
    EXPECT_EQ(log, (Strings{"below:Start", "below:Power"})) << "never handled";
    engine::Destroy(panel);
    Frame();
  }
  // Each destroyed list must have removed itself; a leftover entry would be a dangling pointer on
  // the stack.
  EXPECT_EQ(SimulatorUI::lstInputHandler(), (std::vector<game::ISimulatorInputHandler*>{below}));
}

TEST_F(GamePadNavigationTest, AnyKeyHideClosesItsPanelOnAnyCommandUnlessTheQuitDialogShows) {
  // Under the quit dialog a direction is still swallowed without hiding anything, while Submit and
  // Cancel are passed on. Start is passed on even without the dialog.
  const struct {
    char command;  // as Press, plus N (Next) and T (Start)
    bool quitShowing;
    bool hides;
    Strings below;  // what the handler under the panel receives
  } cases[] = {
      {'D', false, true, {}},           {'L', false, true, {}},
      {'N', false, true, {}},           {'S', false, true, {}},
      {'C', false, true, {}},           {'D', true, false, {}},
      {'C', true, false, {"below:Cancel"}}, {'S', true, false, {"below:Submit"}},
      {'T', false, false, {"below:Start"}},
  };
  MakeHandler("below");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.command) + (c.quitShowing ? " with the quit dialog" : ""));
    panel = engine.activeScene().CreateNode("Panel");
    panel->AddComponent<FakePanel>();
    panel->AddComponent<game::GamePad_AnyKeyHide>();
    hooks.quitShowing = c.quitShowing;
    hooks.hidden.clear();
    log.clear();
    if (c.command == 'N')
      hub->OnNextClick();
    else if (c.command == 'T')
      hub->OnStartClick();
    else
      Press(std::string(1, c.command));
    EXPECT_EQ(hooks.hidden, c.hides ? Strings{"Panel"} : Strings{});
    EXPECT_EQ(log, c.below);
    // The handler below always stays, so 1 means the panel's own handler has left and 2 means it
    // is still there.
    EXPECT_EQ(SimulatorUI::lstInputHandler().size(), c.hides ? 1u : 2u) << "a hidden panel leaves the stack";
    engine::Destroy(panel);
    Frame();
  }
}

TEST_F(GamePadNavigationTest, AGamepadWalksARowAndPressesAButton) {
  MakePanel<game::GamePad_ButtonsH>(3, 0, false);
  Show();
  input.PushGamepadAdded(7, "Pad");
  Frame();
  // Press and release each get a frame of their own, so polling sees every tap as a separate
  // press.
  const auto tap = [&](engine::GamepadControl control) {
    input.PushGamepadButton(7, static_cast<int>(control), true);
    Frame();
    input.PushGamepadButton(7, static_cast<int>(control), false);
    Frame();
  };
  tap(engine::GamepadControl::DpadRight);
  tap(engine::GamepadControl::DpadRight);
  tap(engine::GamepadControl::DpadLeft);
  tap(engine::GamepadControl::South);
  EXPECT_EQ(clicks, (Strings{"b1"}));
  // The taps go from b0 to b1, b2 and back to b1, one sound for each move. South then submits b1
  // and adds none.
  EXPECT_EQ(hooks.selectSounds, 3);
}

}  // namespace
