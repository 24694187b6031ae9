/*
 * Registers the gamepad, simulator and vibration components by name, each with the list of fields
 * content can fill in. The two button lists share one field template because what they expose
 * comes entirely from their common base; the others list their own fields inline.
 */
#include "game/device/DeviceContent.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/device/GamePadButtonList.h"
#include "game/device/GamePadHooks.h"
#include "game/device/GamePad_AnyKeyHide.h"
#include "game/device/GamePad_ButtonsH.h"
#include "game/device/GamePad_ButtonsV.h"
#include "game/device/SimulatorUI.h"
#include "game/device/VibrationBackend.h"
#include "game/device/VibrationManager.h"
#include "game/device/VibrationTest.h"

namespace game {
namespace {

// The list's fields for content, on each concrete class.
template <class T>
void ButtonListFields(engine::FieldTable<T>& f) {
  // The members are declared in GamePadButtonList, so &T::lstButtons has the type of a pointer to
  // a member of that base, not of T. Naming the field type explicitly leaves nothing to deduce
  // from the pointer, which then converts to a member pointer of T. The template keyword is needed
  // because the type of f depends on T.
  f.template Field<std::vector<engine::Handle<engine::Button>>>("lstButtons", &T::lstButtons);
  f.template Field<engine::Handle<engine::Button>>("defButton", &T::defButton);
  f.template Field<bool>("loop", &T::loop);
  f.template Field<bool>("keepSelected", &T::keepSelected);
}

}  // namespace

void RegisterDeviceContent(engine::ComponentRegistry& registry) {
  // Registered with an empty table: the component has nothing for content to set.
  engine::RegisterComponent<GamePad_AnyKeyHide>(registry, "GamePad_AnyKeyHide",
                                                                          [](engine::FieldTable<GamePad_AnyKeyHide>&) {});
  // Only the concrete row and column classes are registered; each gets its own instance of the
  // shared template, so a field added there reaches both.
  engine::RegisterComponent<GamePad_ButtonsH>(registry, "GamePad_ButtonsH", ButtonListFields<GamePad_ButtonsH>);
  engine::RegisterComponent<GamePad_ButtonsV>(registry, "GamePad_ButtonsV", ButtonListFields<GamePad_ButtonsV>);
  engine::RegisterComponent<SimulatorUI>(registry, "SimulatorUI", [](engine::FieldTable<SimulatorUI>& f) {
    // The string is the name content uses and the pointer is the C++ member, so renaming a member
    // alone leaves existing content valid.
    f.Field("onlyInput", &SimulatorUI::onlyInput);
    f.Field("btnUp", &SimulatorUI::btnUp);
    f.Field("btnDown", &SimulatorUI::btnDown);
    f.Field("btnLeft", &SimulatorUI::btnLeft);
    f.Field("btnRight", &SimulatorUI::btnRight);
    f.Field("btnA", &SimulatorUI::btnA);
    f.Field("btnB", &SimulatorUI::btnB);
    f.Field("btnX", &SimulatorUI::btnX);
    f.Field("btnY", &SimulatorUI::btnY);
  });
  engine::RegisterComponent<VibrationManager>(registry, 
      "VibrationManager", [](engine::FieldTable<VibrationManager>& f) { f.Field("dontDestroy", &VibrationManager::dontDestroy); });
  engine::RegisterComponent<VibrationTest>(registry, "VibrationTest", [](engine::FieldTable<VibrationTest>& f) {
    f.Field("inputTime", &VibrationTest::inputTime);
    f.Field("inputPower", &VibrationTest::inputPower);
    f.Field("lstButtons", &VibrationTest::lstButtons);
    f.Field("baseTime", &VibrationTest::baseTime);
    f.Field("basePower", &VibrationTest::basePower);
  });
}

}  // namespace game
