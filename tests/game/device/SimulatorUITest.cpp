/*
 * Drives the input hub by direct command calls, simulated keys and gamepad buttons, and on-screen
 * buttons, then compares the "name:Command" strings its handlers append to a shared log. The
 * handlers sit on a static stack, newest at the front, so a test has to clear away its handlers
 * before building another stack. Directions go to the front handler alone, while Submit, Cancel,
 * Start and Power are offered down the stack until one accepts. Pushed input reaches the hub with
 * the next Frame, whereas direct calls and button clicks act at once. The last tests turn to the
 * action map behind the directions: its lookup, callbacks, loading failure, mask and device list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/ui/Button.h"
#include "game/device/SimulatorUI.h"
#include "tests/game/device/DeviceTestWorld.h"

namespace {

using devicetest::DeviceWorld;
using devicetest::RecordingHandler;
using engine::GamepadControl;
using engine::KeyCode;
using game::SimulatorUI;
using Strings = std::vector<std::string>;

class SimulatorUITest : public DeviceWorld {};

// Each case builds a stack of h0, h1 and so on, so the highest number is the newest and is asked
// first. With accepts {true, false}, Submit is declined by h1 and passes to h0, whereas Left ends
// at h1 even though h1 declined it.
TEST_F(SimulatorUITest, DirectionsGoToTheNewestOnlyAndTheOthersDownTheStackUntilAccepted) {
  const struct {
    const char* what;
    void (SimulatorUI::*command)();
    std::vector<bool> accepts;  // oldest first, as the handlers are made
    Strings expected;
  } cases[] = {
      {"Left reaches only the newest, which declines", &SimulatorUI::OnLeftClick, {true, false}, {"h1:Left"}},
      {"Up reaches only the newest", &SimulatorUI::OnUpClick, {false, false, false}, {"h2:Up"}},
      {"Next reaches only the newest", &SimulatorUI::OnNextClick, {true, true}, {"h1:Next"}},
      {"Submit declined by the newest reaches the older", &SimulatorUI::OnSubmitClick, {true, false}, {"h1:Submit", "h0:Submit"}},
      {"Submit accepted by the newest goes no further", &SimulatorUI::OnSubmitClick, {true, true}, {"h1:Submit"}},
      {"Cancel declined by all reaches all", &SimulatorUI::OnCancelClick, {false, false, false}, {"h2:Cancel", "h1:Cancel", "h0:Cancel"}},
      {"Start stops at the first to accept", &SimulatorUI::OnStartClick, {false, true, false}, {"h2:Start", "h1:Start"}},
      {"Power with a single handler", &SimulatorUI::OnPowerClick, {false}, {"h0:Power"}},
      {"Right with an empty stack is dropped", &SimulatorUI::OnRightClick, {}, {}},
      {"Submit with an empty stack is dropped", &SimulatorUI::OnSubmitClick, {}, {}},
  };
  SimulatorUI* hub = MakeHub([](SimulatorUI& h) { h.onlyInput = true; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<RecordingHandler*> handlers;
    for (size_t i = 0; i < c.accepts.size(); ++i) handlers.push_back(MakeHandler("h" + std::to_string(i), c.accepts[i]));
    // The log is shared by the cases, so entries of the case before have to go.
    log.clear();
    (hub->*c.command)();
    EXPECT_EQ(log, c.expected);
    // Destroying the nodes takes the handlers off the static stack; otherwise they would lie
    // beneath the next case's handlers and receive its declined commands. The frame then completes
    // the deferred destruction.
    for (RecordingHandler* h : handlers) engine::Destroy(&h->node());
    Frame();
  }
}

TEST_F(SimulatorUITest, AHandlerAlreadyOnTheStackKeepsItsPlace) {
  RecordingHandler* a = MakeHandler("a");
  RecordingHandler* b = MakeHandler("b");
  // The list runs from newest to oldest, the order in which a command is offered.
  EXPECT_EQ(SimulatorUI::lstInputHandler(), (std::vector<game::ISimulatorInputHandler*>{b, a}));
  // Adding a handler that is already listed neither duplicates it nor moves it to the front.
  SimulatorUI::AddInputHandler(a);
  EXPECT_EQ(SimulatorUI::lstInputHandler(), (std::vector<game::ISimulatorInputHandler*>{b, a}));
  // Re-activated while off the stack, it comes back at the front.
  a->node().SetActive(false);
  a->node().SetActive(true);
  EXPECT_EQ(SimulatorUI::lstInputHandler(), (std::vector<game::ISimulatorInputHandler*>{a, b}));
}

// Both commands are issued in the same frame as the Destroy, so the stack has to drop the handler
// during that call and not when its memory is freed. Left goes to the front handler alone, so
// "older:Left" shows that the older handler has moved up.
TEST_F(SimulatorUITest, ADestroyedHandlerLeavesTheStackAtOnce) {
  SimulatorUI* hub = MakeHub([](SimulatorUI& h) { h.onlyInput = true; });
  RecordingHandler* older = MakeHandler("older");
  RecordingHandler* newest = MakeHandler("newest");
  engine::Destroy(newest);  // the component alone; its memory lives until the end of the frame
  EXPECT_EQ(SimulatorUI::lstInputHandler(), (std::vector<game::ISimulatorInputHandler*>{older}));
  hub->OnLeftClick();
  hub->OnSubmitClick();
  EXPECT_EQ(log, (Strings{"older:Left", "older:Submit"}));
}

// From the front the stack is first, destroyed, removed, oldest. The first handler changes it
// while Submit is being offered and then declines, so the rest of the walk shows which changes the
// offer notices: destruction counts, while deactivation and addition do not.
TEST_F(SimulatorUITest, AnOfferWalksTheStackAsItWasWhenTheOfferBegan) {
  SimulatorUI* hub = MakeHub([](SimulatorUI& h) { h.onlyInput = true; });
  RecordingHandler* oldest = MakeHandler("oldest");
  RecordingHandler* removed = MakeHandler("removed");
  RecordingHandler* destroyed = MakeHandler("destroyed");
  RecordingHandler* first = MakeHandler("first");
  RecordingHandler* added = nullptr;
  first->onCommand = [&] {
    engine::Destroy(&destroyed->node());
    removed->node().SetActive(false);
    added = MakeHandler("added");
  };
  hub->OnSubmitClick();
  EXPECT_EQ(log, (Strings{"first:Submit", "removed:Submit", "oldest:Submit"}))
      << "the destroyed handler is skipped, the removed one is still asked, the added one is not";
  // The stack itself does reflect the changes at once: the deactivated handler is gone and the
  // added one is at the front, so the next command would start there.
  EXPECT_EQ(SimulatorUI::lstInputHandler(), (std::vector<game::ISimulatorInputHandler*>{added, first, oldest}));
}

TEST_F(SimulatorUITest, AHandlerFreedDuringAnOfferIsNotCalled) {
  // A plain object, not a component: freeing it takes it out of the offer under way.
  SimulatorUI* hub = MakeHub([](SimulatorUI& h) { h.onlyInput = true; });
  RecordingHandler* oldest = MakeHandler("oldest");
  auto plain = std::make_unique<devicetest::PlainHandler>("plain", log);
  // With no node to activate it, this handler has to be registered by hand. Doing so here places
  // it between oldest and first, so the offer has yet to reach it when first frees it.
  SimulatorUI::AddInputHandler(plain.get());
  RecordingHandler* first = MakeHandler("first");
  first->onCommand = [&] { plain.reset(); };
  hub->OnCancelClick();
  EXPECT_EQ(log, (Strings{"first:Cancel", "oldest:Cancel"}));
  EXPECT_EQ(SimulatorUI::lstInputHandler(), (std::vector<game::ISimulatorInputHandler*>{first, oldest}));
}

// Each case presses one control, holds it for a further frame and releases it. The log is compared
// after the release because Power is sent then, while the other commands come with the press; a
// single entry also rules out repeats during the hold.
TEST_F(SimulatorUITest, KeysAndGamepadButtonsRaiseTheirCommands) {
  const struct {
    KeyCode key;       // a keyboard key, or
    int padButton;     // a button of the connected gamepad (-1: none)
    const char* expected;
  } cases[] = {
      {KeyCode::Return, -1, "Submit"},    {KeyCode::B, -1, "Cancel"},
      {KeyCode::Backspace, -1, "Cancel"}, {KeyCode::A, -1, "Left"},
      {KeyCode::W, -1, "Up"},             {KeyCode::S, -1, "Down"},
      {KeyCode::D, -1, "Right"},
      {KeyCode::X, -1, "Last"},           {KeyCode::Y, -1, "Next"},
      {KeyCode::Escape, -1, "Start"},     {KeyCode::Space, -1, "Power"},
      {KeyCode::UpArrow, -1, "Up"},       {KeyCode::DownArrow, -1, "Down"},
      {KeyCode::LeftArrow, -1, "Left"},   {KeyCode::RightArrow, -1, "Right"},
      {KeyCode::None, 0, "Submit"},       {KeyCode::None, 1, "Cancel"},
      {KeyCode::None, 2, "Last"},         {KeyCode::None, 3, "Next"},
      {KeyCode::None, 10, "Start"},       {KeyCode::None, 12, "Power"},
      {KeyCode::None, static_cast<int>(GamepadControl::DpadUp), "Up"},
      {KeyCode::None, static_cast<int>(GamepadControl::DpadDown), "Down"},
      {KeyCode::None, static_cast<int>(GamepadControl::DpadLeft), "Left"},
      {KeyCode::None, static_cast<int>(GamepadControl::DpadRight), "Right"},
  };
  MakeHub();
  MakeHandler("h");
  // 7 is the id that the later button events use to name this gamepad. The frame lets the
  // connection be processed before the first button is pushed.
  input.PushGamepadAdded(7, "Pad");
  Frame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.padButton < 0 ? std::string(engine::KeyCodeName(c.key)) : "pad button " + std::to_string(c.padButton));
    log.clear();
    const auto push = [&](bool down) {
      if (c.padButton < 0)
        input.PushKey(c.key, down);
      else
        input.PushGamepadButton(7, c.padButton, down);
    };
    push(true);
    Frame();
    Frame();  // held: nothing more
    push(false);
    Frame();
    EXPECT_EQ(log, (Strings{std::string("h:") + c.expected}));
  }
}

// The keys are pushed as Cancel, Start, Submit, yet the handler sees Submit, Cancel, Start: within
// one frame the hub's own order decides, not the order of arrival.
TEST_F(SimulatorUITest, SeveralCommandsInOneFrameComeInTheirOrder) {
  MakeHub();
  MakeHandler("h");
  input.PushKey(KeyCode::B, true);
  input.PushKey(KeyCode::Escape, true);
  input.PushKey(KeyCode::Return, true);
  Frame();
  EXPECT_EQ(log, (Strings{"h:Submit", "h:Cancel", "h:Start"}));
}

TEST_F(SimulatorUITest, TheArrowAndTheDpadEachSendTheirOwnDirection) {
  MakeHub();
  MakeHandler("h");
  input.PushGamepadAdded(7, "Pad");
  Frame();
  input.PushKey(KeyCode::DownArrow, true);
  // Holding the arrow for 30 frames must not repeat the command, so the arrow adds one "h:Down"
  // and the d-pad the other.
  for (int i = 0; i < 30; ++i) Frame();
  input.PushKey(KeyCode::DownArrow, false);
  Frame();
  input.PushGamepadButton(7, static_cast<int>(GamepadControl::DpadDown), true);
  Frame();
  input.PushGamepadButton(7, static_cast<int>(GamepadControl::DpadDown), false);
  Frame();
  EXPECT_EQ(log, (Strings{"h:Down", "h:Down"}));
}

TEST_F(SimulatorUITest, PowerIsSentOnReleaseOnlyWhenHeldLessThanTwoAndAHalfSeconds) {
  const struct {
    int64_t heldMs;
    // The limit is exclusive: a hold of 2499 ms is sent, one of 2500 ms is not.
    bool sent;
  } cases[] = {{0, true}, {100, true}, {2400, true}, {2499, true}, {2500, false}, {4000, false}};
  MakeHub();
  MakeHandler("h");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heldMs);
    log.clear();
    // Starts each press well away from earlier times. If the press were not recorded, the release
    // would be measured from start-up or from an older press, at least 10 s back, and the short
    // holds would fail.
    clock->AdvanceMs(10000);
    input.PushKey(KeyCode::Space, true);
    Frame();
    EXPECT_TRUE(log.empty()) << "nothing on the press";
    clock->AdvanceMs(c.heldMs);
    input.PushKey(KeyCode::Space, false);
    Frame();
    EXPECT_EQ(log, c.sent ? Strings{"h:Power"} : Strings{});
  }
}

// A power key pressed before the hub existed: start-up stands in for the press it never
// saw, so the release counts only in the first 2.5 s. The engine's clock reads 0 at start-up.
TEST_F(SimulatorUITest, APowerReleaseWithNoEarlierPressCountsOnlyJustAfterStartUp) {
  const struct {
    int64_t releaseAtMs;  // since start-up, rising from case to case
    bool sent;
  } cases[] = {{0, true}, {2499, true}, {2500, false}, {60000, false}};
  int64_t nowMs = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.releaseAtMs);
    // The cases give absolute times but the clock takes a step, so the difference is passed: from
    // 2499 to 2500 it advances 1 ms.
    clock->AdvanceMs(c.releaseAtMs - nowMs);
    nowMs = c.releaseAtMs;
    // The press is used up by a frame in which no hub exists, so the hub made next sees just the
    // release.
    input.PushKey(KeyCode::Space, true);
    Frame();
    SimulatorUI* hub = MakeHub();
    RecordingHandler* handler = MakeHandler("h");
    log.clear();
    input.PushKey(KeyCode::Space, false);
    Frame();
    EXPECT_EQ(log, c.sent ? Strings{"h:Power"} : Strings{});
    // Both must be gone before the next case presses the key, so that its press again finds no
    // hub.
    engine::DestroyImmediate(&hub->node());
    engine::DestroyImmediate(&handler->node());
  }
}

TEST_F(SimulatorUITest, TheOnScreenButtonsIssueTheirCommandsUnlessOnlyInput) {
  const struct {
    // A pointer to the hub's field lets one loop assign and test each button in turn.
    engine::Handle<engine::Button> SimulatorUI::*button;
    const char* expected;
  } cases[] = {
      {&SimulatorUI::btnUp, "Up"},       {&SimulatorUI::btnDown, "Down"}, {&SimulatorUI::btnLeft, "Left"},
      {&SimulatorUI::btnRight, "Right"}, {&SimulatorUI::btnA, "Submit"},  {&SimulatorUI::btnB, "Cancel"},
      {&SimulatorUI::btnX, "Last"},      {&SimulatorUI::btnY, "Next"},
  };
  MakeHandler("h");
  for (const bool onlyInput : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.expected) + (onlyInput ? " with onlyInput" : ""));
      engine::Button* button = engine.activeScene().CreateNode("button")->AddComponent<engine::Button>();
      // The click below follows without a frame in between, so the hub has to connect its buttons
      // before MakeHub returns. With onlyInput set, the assigned button stays unconnected and the
      // click logs nothing.
      SimulatorUI* hub = MakeHub([&](SimulatorUI& h) {
        h.onlyInput = onlyInput;
        h.*c.button = button;
      });
      log.clear();
      button->onClick.Invoke();
      EXPECT_EQ(log, onlyInput ? Strings{} : Strings{std::string("h:") + c.expected});
      engine::Destroy(&hub->node());
      Frame();
    }
  }
}

// A newer hub takes over the instance, but the older one keeps its own gamepad listener. The
// connection is therefore logged twice, and the disconnection once, after the first hub has been
// destroyed.
TEST_F(SimulatorUITest, EachHubLogsGamepadChangesWhileItLives) {
  engine::CaptureLog capture;
  SimulatorUI* first = MakeHub();
  EXPECT_EQ(SimulatorUI::instance.get(), first);
  SimulatorUI* second = MakeHub();
  EXPECT_EQ(SimulatorUI::instance.get(), second);
  // Counts lines whose whole message equals the text, so unrelated log output does not disturb the
  // numbers.
  const auto count = [&](const std::string& text) {
    int n = 0;
    for (const auto& line : capture.lines()) n += line.message == text ? 1 : 0;
    return n;
  };
  input.PushGamepadAdded(7, "Pad");
  Frame();
  EXPECT_EQ(count("手柄已连接"), 2) << "one line per hub";
  engine::Destroy(&first->node());
  Frame();
  input.PushGamepadRemoved(7);
  Frame();
  EXPECT_EQ(count("手柄已断开"), 1) << "the destroyed hub's listener went with it";
}

TEST_F(SimulatorUITest, TheActionMapHasTheGameMapAndItsSchemes) {
  SimulatorUI* hub = MakeHub();
  game::GameInputActions* actions = hub->inputActions();
  ASSERT_NE(actions, nullptr);
  EXPECT_EQ(actions->asset().name(), "GameInputActions");
  // Lookup by "map/action" path must yield the very object the typed accessor returns, hence the
  // comparison of addresses.
  EXPECT_EQ(&actions->Player().MoveLeft(), actions->FindAction("Player/MoveLeft"));
  EXPECT_TRUE(actions->Contains(&actions->Player().MoveDown()));
  // Three sources for each of four directions make 12 bindings.
  EXPECT_EQ(actions->bindings().size(), 12u) << "the arrows, WASD and the d-pad";
  EXPECT_EQ(actions->GamepadScheme().name, "Gamepad");
  EXPECT_EQ(actions->XRScheme().devices.at(0).devicePath, "<XRController>");
  // An unknown action gives null by default and throws when the second argument is true.
  EXPECT_EQ(actions->FindAction("Jump"), nullptr);
  EXPECT_THROW(actions->FindAction("Jump", true), std::runtime_error);
}

// Pressing a key raises started and performed, releasing it raises canceled. One full press gives
// 3 calls, where a duplicate registration would give 6. The null registration is ignored.
TEST_F(SimulatorUITest, CallbacksAreRegisteredOnceAndReplacedBySetCallbacks) {
  struct Counter : game::GameInputActions::IPlayerActions {
    int lefts = 0;
    void OnMoveLeft(const engine::InputActionContext&) override { ++lefts; }
    void OnMoveRight(const engine::InputActionContext&) override {}
    void OnMoveUp(const engine::InputActionContext&) override {}
    void OnMoveDown(const engine::InputActionContext&) override {}
  };
  game::GameInputActions actions(input);
  Counter a, b;
  actions.Player().AddCallbacks(&a);
  actions.Player().AddCallbacks(&a);
  actions.Player().AddCallbacks(nullptr);
  actions.Enable();
  input.PushKey(KeyCode::LeftArrow, true);
  Frame();
  input.PushKey(KeyCode::LeftArrow, false);
  Frame();
  EXPECT_EQ(a.lefts, 3) << "started, performed and canceled, once each";
  // Replaces the registered callbacks, so a stays at 3 during the next press.
  actions.Player().SetCallbacks(&b);
  input.PushKey(KeyCode::LeftArrow, true);
  Frame();
  EXPECT_EQ(a.lefts, 3);
  // The key is still down here, so canceled has not been raised and the count is 2.
  EXPECT_EQ(b.lefts, 2);
}

// Constructing the action map from a missing file throws. A hub that meets the same failure logs
// an error, keeps a null map and goes on to connect its on-screen buttons, so Submit still works.
TEST_F(SimulatorUITest, AMissingActionMapIsLoudAndTheHubStillWiresItsButtons) {
  EXPECT_THROW(game::GameInputActions(input, "/nonexistent/actions.json"), std::runtime_error);
  engine::CaptureLog capture;
  engine::Button* button = engine.activeScene().CreateNode("button")->AddComponent<engine::Button>();
  const auto saved = engine::ContentRoot();
  // The root matters while the hub loads its map, which happens inside MakeHub. It is put back
  // straight afterwards because the setting is global and later tests need the real content.
  engine::SetContentRoot("/nonexistent");
  SimulatorUI* hub = MakeHub([&](SimulatorUI& h) { h.btnA = button; });
  engine::SetContentRoot(saved);
  EXPECT_EQ(hub->inputActions(), nullptr);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "SimulatorUI: no direction commands from the action map"));
  MakeHandler("h");
  button->onClick.Invoke();
  EXPECT_EQ(log, (Strings{"h:Submit"}));
}

// Two restrictions are tried in turn. Under the Gamepad mask the down arrow is ignored and the
// d-pad gives "h:Down"; with the mask lifted and the devices limited to the keyboard, the up arrow
// gives "h:Up" and the d-pad's left is ignored.
TEST_F(SimulatorUITest, TheActionMapsMaskAndDevicesRestrictTheDirections) {
  SimulatorUI* hub = MakeHub();
  MakeHandler("h");
  game::GameInputActions& actions = *hub->inputActions();
  engine::InputBinding gamepadOnly;
  gamepadOnly.groups = "Gamepad";
  actions.SetBindingMask(gamepadOnly);
  input.PushGamepadAdded(7, "Pad");
  input.PushKey(KeyCode::DownArrow, true);
  Frame();
  input.PushKey(KeyCode::DownArrow, false);
  input.PushGamepadButton(7, static_cast<int>(GamepadControl::DpadDown), true);
  Frame();
  input.PushGamepadButton(7, static_cast<int>(GamepadControl::DpadDown), false);
  // Passing nullopt lifts the mask; left in place, it would go on blocking the up arrow. The frame
  // after these calls also processes the d-pad release before new input is pushed.
  actions.SetBindingMask(std::nullopt);
  actions.SetDevices(std::vector<std::string>{"<Keyboard>"});
  Frame();
  input.PushKey(KeyCode::UpArrow, true);
  input.PushGamepadButton(7, static_cast<int>(GamepadControl::DpadLeft), true);
  Frame();
  EXPECT_EQ(log, (Strings{"h:Down", "h:Up"}));

  engine::InputAction* action = nullptr;
  // The result is the index of the matching binding, and its action comes back through the second
  // argument. The first gamepad match belongs to MoveLeft.
  EXPECT_EQ(actions.FindBinding(gamepadOnly, action), 0);
  EXPECT_EQ(action, &actions.Player().MoveLeft());
}

}  // namespace
