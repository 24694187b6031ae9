/*
 * Feeds raw key and gamepad events into an Input and checks which actions start, perform and
 * cancel as a result. The fixture loads the game's action map, puts a listener on each action for
 * three phases and writes what they hear into one list of strings. A test pushes events, calls
 * Frame() to poll them, then compares that list, so the order of pushes and frames is part of what
 * is tested. Tests without the fixture build assets from JSON text to check loading, log lines and
 * binding paths. The last ones cover binding masks, the device list and the search for a binding.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "engine/input/InputActions.h"

namespace {

using engine::Input;
using engine::InputAction;
using engine::InputActionAsset;
using engine::InputActionContext;
using engine::InputActionPhase;
using engine::KeyCode;

// The game's action map from content, enabled, with every notice of every action written down.
class InputActionsTest : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running, so the tests can use asset without
  // a null check of their own. The listeners are in place before Enable(), so nothing an enabled
  // action reports can be missed.
  void SetUp() override {
    asset = InputActionAsset::Load(input, engine::ContentRoot() / "input" / "actions.json");
    ASSERT_NE(asset, nullptr);
    for (const auto& map : asset->actionMaps())
      for (const auto& action : map->actions())
        for (const InputActionPhase phase :
             {InputActionPhase::Started, InputActionPhase::Performed, InputActionPhase::Canceled})
          action->AddListener(phase, [this](const InputActionContext& c) {
            // The format is the action's name, one space and the phase, as in "MoveLeft Started".
            // Starts() cuts its suffix by this format, so the two must change together.
            notices.push_back(c.action->name() + " " + engine::InputActionPhaseName(c.phase));
          });
    asset->Enable();
    // Later d-pad events carry the same id 1. Without a connected pad of that id they would have
    // no button to press. The Frame() after it takes the pad in before the test's own first frame.
    input.PushGamepadAdded(1, "Pad");
    Frame();
  }

  // Time is advanced before it is passed, so the first poll gets 1/60 s rather than 0 and time
  // rises with each frame.
  void Frame() { input.Poll(timeSec += 1.0 / 60.0); }

  // The Started notices only.
  std::vector<std::string> Starts() const {
    // " Started" has 8 characters with its space, so "MoveLeft Started" (16) is cut to the first
    // 8, "MoveLeft". The order of the notices is kept.
    std::vector<std::string> out;
    for (const std::string& n : notices)
      if (n.ends_with(" Started")) out.push_back(n.substr(0, n.size() - 8));
    return out;
  }

  // Declared before asset, which is loaded against it. Members are destroyed in reverse order, so
  // the asset goes first while its Input still exists.
  Input input;
  std::unique_ptr<InputActionAsset> asset;
  std::vector<std::string> notices;
  double timeSec = 0.0;
};

// Pins down the content file: the order of each action's bindings, the number of bindings and the
// place of the control schemes. An edit to actions.json that moves any of these fails here first.
TEST_F(InputActionsTest, TheGameMapHasFourMoveActionsOnArrowsWasdAndDpad) {
  const struct {
    const char* action;
    KeyCode arrow;
    KeyCode letter;
    engine::GamepadControl dpad;
  } cases[] = {
      {"MoveLeft", KeyCode::LeftArrow, KeyCode::A, engine::GamepadControl::DpadLeft},
      {"MoveRight", KeyCode::RightArrow, KeyCode::D, engine::GamepadControl::DpadRight},
      {"MoveUp", KeyCode::UpArrow, KeyCode::W, engine::GamepadControl::DpadUp},
      {"MoveDown", KeyCode::DownArrow, KeyCode::S, engine::GamepadControl::DpadDown},
  };
  EXPECT_EQ(asset->name(), "GameInputActions");
  for (const auto& c : cases) {
    const InputAction* action = asset->FindAction(std::string("Player/") + c.action);
    ASSERT_NE(action, nullptr) << c.action;
    // Joystick number 0 gives the code that any pad triggers. The comparison includes the order:
    // d-pad, arrow, letter. The FindBinding test further down counts on the same order for its
    // indexes.
    EXPECT_EQ(action->keys(), (std::vector<KeyCode>{engine::JoystickButtonKey(0, c.dpad), c.arrow, c.letter})) << c.action;
    // The pointers are compared, so the id has to lead to the very same action object and not to
    // an equal one.
    EXPECT_EQ(asset->FindAction(action->id()), action) << "found by id too";
  }
  // Four actions with three bindings each make 12.
  EXPECT_EQ(asset->bindings().size(), 12u);
  EXPECT_EQ(asset->controlSchemes().size(), 5u);
  // Indexes count from 0, so "XR" at 4 is the last of the five schemes. A name that is no scheme
  // gives -1, which a caller must check for before using the index.
  EXPECT_EQ(asset->FindControlSchemeIndex("Gamepad"), 1);
  EXPECT_EQ(asset->FindControlSchemeIndex("XR"), 4);
  EXPECT_EQ(asset->FindControlSchemeIndex("Mouse"), -1);
  // Both halves of the path must fit: the map "Player" has no "Jump", and "MoveLeft" is not found
  // under a map name that does not exist.
  EXPECT_EQ(asset->FindAction("Player/Jump"), nullptr);
  EXPECT_EQ(asset->FindAction("Other/MoveLeft"), nullptr);
}

// Started and Performed come together at the press and are not repeated while the key stays down.
// The release adds one Canceled, and only then can the next press start the action again.
TEST_F(InputActionsTest, HeldKeyStartsOncePerPress) {
  input.PushKey(KeyCode::DownArrow, true);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(notices, (std::vector<std::string>{"MoveDown Started", "MoveDown Performed"}));
  // The bare action name works as well as the "Player/..." path used above.
  EXPECT_TRUE(asset->FindAction("MoveDown")->IsPressed());
  input.PushKey(KeyCode::DownArrow, false);
  Frame();
  input.PushKey(KeyCode::DownArrow, true);
  Frame();
  EXPECT_EQ(notices, (std::vector<std::string>{"MoveDown Started", "MoveDown Performed", "MoveDown Canceled",
                                               "MoveDown Started", "MoveDown Performed"}));
}

// Traced by frame: the arrow goes down and up (Started, Performed, Canceled), the d-pad goes down
// (Started, Performed), the arrow joins in without a new start, and the d-pad lets go while the
// arrow holds on. That makes two starts, with the action still pressed at the end.
TEST_F(InputActionsTest, ArrowAndDpadEachStartTheirOwnPress) {
  input.PushKey(KeyCode::LeftArrow, true);
  input.PushKey(KeyCode::LeftArrow, false);
  Frame();
  input.PushGamepadButton(1, static_cast<int>(engine::GamepadControl::DpadLeft), true);
  Frame();
  input.PushKey(KeyCode::LeftArrow, true);  // pressed while the d-pad still holds the action
  Frame();
  input.PushGamepadButton(1, static_cast<int>(engine::GamepadControl::DpadLeft), false);
  Frame();
  EXPECT_EQ(Starts(), (std::vector<std::string>{"MoveLeft", "MoveLeft"}));
  EXPECT_TRUE(asset->FindAction("MoveLeft")->IsPressed()) << "the arrow still holds it";
  EXPECT_EQ(notices.front(), "MoveLeft Started");
  EXPECT_EQ(notices[2], "MoveLeft Canceled") << "a press between two frames ends in the same poll";
}

// The events are pushed as Up, then Right, yet MoveRight is reported first. Within one poll the
// starts follow the order of the actions in the map, not the order in which the keys arrived.
TEST_F(InputActionsTest, ActionsDifferentInOneFrameEachStart) {
  input.PushKey(KeyCode::UpArrow, true);
  input.PushKey(KeyCode::RightArrow, true);
  input.PushKey(KeyCode::Q, true);  // bound to nothing here
  Frame();
  EXPECT_EQ(Starts(), (std::vector<std::string>{"MoveRight", "MoveUp"})) << "in the order of the map";
}

TEST_F(InputActionsTest, DisabledActionsStayQuietAndEnablingNeedsAFreshPress) {
  // No press is under way, so disabling the map adds no notice and the list is still empty below.
  asset->FindActionMap("Player")->Disable();
  EXPECT_FALSE(asset->FindActionMap("Player")->enabled());
  input.PushKey(KeyCode::UpArrow, true);
  Frame();
  EXPECT_TRUE(notices.empty());

  asset->Enable();
  // The up arrow is still down from before. This poll shows that a held key alone is not enough; a
  // new press event is needed.
  Frame();
  EXPECT_TRUE(notices.empty()) << "a key held while enabling does not start the action";
  // Release and press fall into the same frame. The action still starts, so it is enough that a
  // press event arrives; no frame with the key up has to lie between.
  input.PushKey(KeyCode::UpArrow, false);
  input.PushKey(KeyCode::UpArrow, true);
  Frame();
  EXPECT_EQ(Starts(), (std::vector<std::string>{"MoveUp"}));

  notices.clear();
  // No Frame() follows: Disable() sends Canceled during the call itself, so listeners may run
  // inside it.
  asset->FindAction("MoveUp")->Disable();
  EXPECT_EQ(notices, (std::vector<std::string>{"MoveUp Canceled"})) << "disabling ends the press under way";
  EXPECT_EQ(asset->FindAction("MoveUp")->phase(), InputActionPhase::Disabled);
}

TEST_F(InputActionsTest, ListenersCanBeRemovedAndMayDisableTheirAction) {
  InputAction* right = asset->FindAction("MoveRight");
  int starts = 0;
  // This listener is added after the fixture's, which has already noted Started when this one
  // disables the action. Canceled is then sent from inside the Started notice, and Performed is
  // dropped.
  const engine::SignalId id = right->AddListener(InputActionPhase::Started, [&](const InputActionContext& c) {
    ++starts;
    // The context names the key that caused the notice, not merely the action.
    EXPECT_EQ(c.control, KeyCode::RightArrow);
    c.action->Disable();
  });
  input.PushKey(KeyCode::RightArrow, true);
  Frame();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(notices, (std::vector<std::string>{"MoveRight Started", "MoveRight Canceled"}))
      << "disabled while starting: canceled, never performed";

  right->RemoveListener(id);
  // The arrow is still held from the first half, so it has to be released and pressed again to
  // give the action a fresh start.
  right->Enable();
  input.PushKey(KeyCode::RightArrow, false);
  Frame();
  input.PushKey(KeyCode::RightArrow, true);
  Frame();
  // Still 1 after a second press: the removed listener was not called again.
  EXPECT_EQ(starts, 1);
}

// The Input outlives the asset here. A poll after the asset's end must not call into the destroyed
// actions, and no listener may add a notice.
TEST_F(InputActionsTest, AnAssetDestroyedBeforeItsInputIsForgotten) {
  asset.reset();
  input.PushKey(KeyCode::LeftArrow, true);
  Frame();
  EXPECT_TRUE(notices.empty());
}

// The opposite order: the asset's destructor runs after its Input is gone. There is nothing to
// compare at the end; the test passes if the last reset() does not touch the dead Input. An empty
// "maps" array is a valid asset.
TEST(InputActionAssetTest, AnAssetThatOutlivesItsInputStaysSafe) {
  auto input = std::make_unique<Input>();
  auto asset = InputActionAsset::FromJson(*input, R"({"maps": []})", "empty");
  ASSERT_NE(asset, nullptr);
  input.reset();
  asset.reset();
}

// Two grades of error: a broken structure gives a null asset and one Error line, while a binding
// or type that cannot be used costs only a Warning and the rest of the asset loads.
TEST(InputActionAssetTest, BrokenFilesFailWithOneLineAndBadBindingsAreLeftOut) {
  Input input;
  const struct {
    const char* json;
    const char* logged;
  } broken[] = {
      {"{", "not valid JSON"},
      {"[]", "the top level is not an object"},
      {R"({"name": "x"})", "\"maps\" is missing"},
      {R"({"maps": [{"actions": []}]})", "every map needs a \"name\""},
      {R"({"maps": [{"name": "P"}]})", "map 'P' has no \"actions\" array"},
      {R"({"maps": [{"name": "P", "actions": [{"name": "A"}, {"name": "A"}]}]})", "two actions named 'A'"},
      {R"({"maps": [{"name": "P", "actions": []}, {"name": "P", "actions": []}]})", "two maps are named 'P'"},
      {R"({"maps": [{"name": "P", "actions": [], "bindings": [{"path": 3}]}]})", "not an object of strings"},
      {R"({"maps": [], "controlSchemes": [{"bindingGroup": "x"}]})", "every control scheme needs a \"name\""},
  };
  for (const auto& c : broken) {
    // A new capture for each case, so the count of one line below belongs to this JSON text alone.
    engine::CaptureLog log;
    EXPECT_EQ(InputActionAsset::FromJson(input, c.json, "broken.json"), nullptr) << c.json;
    EXPECT_EQ(log.lines().size(), 1u) << c.json;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "INPUT: action map 'broken.json': ")) << c.json;
    EXPECT_TRUE(log.Contains(c.logged)) << c.json;
  }

  // Three warnings are expected: the type "Value", the unknown key f13, and the action "Stop" that
  // the map does not have. The space key and buttonSouth remain.
  engine::CaptureLog log;
  const auto asset = InputActionAsset::FromJson(input, R"({"maps": [{"name": "P",
      "actions": [{"name": "Go", "type": "Value"}],
      "bindings": [{"action": "Go", "path": "<Keyboard>/space"},
                   {"action": "Go", "path": "<Keyboard>/f13"},
                   {"action": "Stop", "path": "<Keyboard>/a"},
                   {"action": "Go", "path": "<Gamepad>/buttonSouth"}]}]})",
                                                 "partly.json");
  ASSERT_NE(asset, nullptr);
  // The keys keep the order of the bindings in the text, here the keyboard before the gamepad.
  EXPECT_EQ(asset->FindAction("Go")->keys(), (std::vector<KeyCode>{KeyCode::Space, KeyCode::JoystickButton0}));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
  EXPECT_TRUE(log.Contains("binding path '<Keyboard>/f13' of action 'Go' is unknown"));
  EXPECT_TRUE(log.Contains("names no action of map 'P' ('Stop')"));
  EXPECT_TRUE(log.Contains("has type 'Value'; it works as a Button"));

  // The same capture is still open and picks up this Error. The Warning count was taken earlier
  // and is not affected.
  EXPECT_EQ(InputActionAsset::Load(input, "/nonexistent/actions.json"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "INPUT: cannot read action map '/nonexistent/actions.json'"));
}

// KeyCode::None is the answer for a path that names no key. Key names in paths are case-sensitive:
// "a" is found and "A" is not. A path that stops at "<Gamepad>/dpad" names no single button and
// gives None too.
TEST(InputActionAssetTest, BindingPaths) {
  const struct {
    const char* path;
    KeyCode key;
  } cases[] = {
      {"<Keyboard>/a", KeyCode::A},
      {"<Keyboard>/7", KeyCode::Digit7},
      {"<Keyboard>/escape", KeyCode::Escape},
      {"<Keyboard>/rightCtrl", KeyCode::RightControl},
      {"<Keyboard>/downArrow", KeyCode::DownArrow},
      {"<Gamepad>/dpad/up", KeyCode::JoystickButton14},
      {"<Gamepad>/start", KeyCode::JoystickButton10},
      {"<Gamepad>/select", KeyCode::JoystickButton12},
      {"<Keyboard>/A", KeyCode::None},
      {"<Keyboard>/", KeyCode::None},
      {"<Mouse>/leftButton", KeyCode::None},
      {"<Gamepad>/dpad", KeyCode::None},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::KeyOfBindingPath(c.path), c.key) << c.path;
}

}  // namespace

namespace {

// An empty part of the mask matches anything, and the parts that are set must all match. The id is
// compared exactly ("B1" misses "b1"), while path, groups and action ignore case. One shared group
// is enough, but it must be a whole name: "Game" does not match "Gamepad".
TEST(InputBindingMask, MatchesEveryPartItSets) {
  engine::InputBinding binding;
  binding.id = "b1";
  binding.path = "<Gamepad>/dpad/left";
  // The list starts with a separator, so a group must be found at any place in it and not just at
  // the start of the string.
  binding.groups = ";Gamepad;Joystick";
  binding.action = "MoveLeft";
  const auto mask = [](const char* id, const char* path, const char* groups, const char* action) {
    engine::InputBinding m;
    m.id = id;
    m.path = path;
    m.groups = groups;
    m.action = action;
    return m;
  };
  const struct {
    engine::InputBinding mask;
    bool matches;
  } cases[] = {
      {mask("", "", "", ""), true},
      {mask("b1", "", "", ""), true},
      {mask("B1", "", "", ""), false},
      {mask("", "<gamepad>/DPAD/left", "", ""), true},
      {mask("", "<Gamepad>/dpad/right", "", ""), false},
      {mask("", "", "Gamepad", ""), true},
      {mask("", "", "joystick", ""), true},
      {mask("", "", "Keyboard&Mouse;Gamepad", ""), true},
      {mask("", "", "Keyboard&Mouse", ""), false},
      {mask("", "", "Game", ""), false},
      {mask("", "", "", "moveleft"), true},
      {mask("", "", "Gamepad", "MoveRight"), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(engine::BindingMatches(c.mask, binding), c.matches)
        << "id '" << c.mask.id << "' path '" << c.mask.path << "' groups '" << c.mask.groups << "' action '"
        << c.mask.action << "'";
}

// Sets only the groups. The other parts stay empty and match anything, so the group alone decides.
engine::InputBinding GroupMask(const char* groups) {
  engine::InputBinding mask;
  mask.groups = groups;
  return mask;
}

// A missing mask or device list means no filter, but an empty device list means no device and
// leaves no keys. Both filters apply together: the mask "Gamepad" with only "<Keyboard>" as device
// leaves nothing. Device names ignore case, as "<keyboard>" shows.
TEST_F(InputActionsTest, TheBindingMaskAndTheDeviceListDecideWhichKeysAct) {
  InputAction* left = asset->FindAction("MoveLeft");
  const KeyCode dpadLeft = engine::JoystickButtonKey(0, engine::GamepadControl::DpadLeft);
  const struct {
    std::optional<engine::InputBinding> mask;
    std::optional<std::vector<std::string>> devices;
    std::vector<KeyCode> keys;
  } cases[] = {
      {std::nullopt, std::nullopt, {dpadLeft, KeyCode::LeftArrow, KeyCode::A}},
      {GroupMask("Gamepad"), std::nullopt, {dpadLeft}},
      {GroupMask("Keyboard&Mouse"), std::nullopt, {KeyCode::LeftArrow, KeyCode::A}},
      {GroupMask("Touch"), std::nullopt, {}},
      {std::nullopt, std::vector<std::string>{"<keyboard>"}, {KeyCode::LeftArrow, KeyCode::A}},
      {std::nullopt, std::vector<std::string>{"<Mouse>", "<Gamepad>"}, {dpadLeft}},
      {std::nullopt, std::vector<std::string>{}, {}},
      {GroupMask("Gamepad"), std::vector<std::string>{"<Keyboard>"}, {}},
  };
  // Both settings are written in each round, also when they are nullopt, so no case inherits a
  // filter from the one before it.
  for (const auto& c : cases) {
    asset->SetBindingMask(c.mask);
    asset->SetDevices(c.devices);
    EXPECT_EQ(left->keys(), c.keys);
  }
  // Reads back what the last row of the table left in force. A new row at the end changes what has
  // to be expected here.
  ASSERT_TRUE(asset->bindingMask().has_value());
  EXPECT_EQ(asset->bindingMask()->groups, "Gamepad");
  ASSERT_TRUE(asset->devices().has_value());
  EXPECT_EQ(*asset->devices(), std::vector<std::string>{"<Keyboard>"});
}

TEST_F(InputActionsTest, AMaskedOutKeyNeitherStartsNorHoldsItsAction) {
  asset->SetBindingMask(GroupMask("Gamepad"));
  input.PushKey(KeyCode::LeftArrow, true);
  Frame();
  EXPECT_TRUE(Starts().empty());
  // Released while still masked out, so that the press after the mask is lifted is a new one.
  input.PushKey(KeyCode::LeftArrow, false);
  Frame();

  asset->SetBindingMask(std::nullopt);
  input.PushKey(KeyCode::LeftArrow, true);
  Frame();
  EXPECT_EQ(Starts(), std::vector<std::string>{"MoveLeft"});
  // Drops the notices of the start, so the comparison below sees only what the new mask causes.
  notices.clear();
  // Masking the held key out ends the press at the next poll.
  asset->SetBindingMask(GroupMask("Gamepad"));
  // The arrow is never released here, so the cancel comes from the mask alone.
  Frame();
  EXPECT_EQ(notices, std::vector<std::string>{"MoveLeft Canceled"});
  EXPECT_FALSE(asset->FindAction("MoveLeft")->IsPressed());
}

// The result is the place among the found action's own bindings, not among the 12 of the asset.
// "Gamepad" fits a binding of all four actions and the answer is MoveLeft, the first one. The down
// arrow is the second binding of MoveDown, hence 1.
TEST_F(InputActionsTest, FindBindingGivesTheActionAndTheIndexAmongItsBindings) {
  const struct {
    engine::InputBinding mask;
    const char* action;
    int index;
  } cases[] = {
      {GroupMask("Gamepad"), "MoveLeft", 0},
      {GroupMask("Keyboard&Mouse"), "MoveLeft", 1},
      {[] {
         engine::InputBinding m;
         m.path = "<Keyboard>/downArrow";
         return m;
       }(),
       "MoveDown", 1},
      {[] {
         engine::InputBinding m;
         m.action = "MoveUp";
         return m;
       }(),
       "MoveUp", 0},
  };
  for (const auto& c : cases) {
    // Starts as null, so a non-null pointer afterwards can only have been written by the call.
    InputAction* action = nullptr;
    EXPECT_EQ(asset->FindBinding(c.mask, action), c.index) << c.action;
    ASSERT_NE(action, nullptr) << c.action;
    EXPECT_EQ(action->name(), c.action);
  }
  // The mask in force does not hide bindings from the search.
  asset->SetBindingMask(GroupMask("Gamepad"));
  InputAction* action = nullptr;
  EXPECT_EQ(asset->FindBinding(GroupMask("Keyboard&Mouse"), action), 1);
  // Set to a real action first, so the null below proves that a failed search clears the pointer
  // instead of leaving the old one.
  action = asset->FindAction("MoveLeft");
  EXPECT_EQ(asset->FindBinding(GroupMask("XR"), action), -1);
  EXPECT_EQ(action, nullptr);
}

}  // namespace
