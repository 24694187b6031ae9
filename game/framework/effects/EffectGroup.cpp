/*
 * Chains effect parts under one group node into a sequence: travel to a target, optionally hold a
 * kept effect, then flash and destroy the group. Parts assigned before creation are set up in
 * OnCreated; otherwise Init finds them by name, and one of the two must succeed before Show. Each
 * stage starts the next from its completion callback, and those callbacks hold handles to the
 * group because it may be gone by then.
 */
#include "game/framework/effects/EffectGroup.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/framework/Singleton.h"

namespace game {
namespace {

// Finds a named part below the group; false (and one error line) when any is missing.
bool FindParts(engine::Node& group, const char* type, std::initializer_list<std::pair<const std::string*, engine::Handle<engine::Node>*>> parts) {
  // Checks every name before writing any slot, so a missing part leaves all the handles as they
  // were.
  for (const auto& [name, slot] : parts)
    if (!group.Find(*name)) {
      engine::LogError(std::string(type) + ": no child '" + *name + "' under '" + group.Path() + "'");
      return false;
    }
  for (const auto& [name, slot] : parts) *slot = group.Find(*name);
  return true;
}

}  // namespace

void EffectGroup_MoveFlash::OnCreated() {
  if (_objMoveEffect && _objFlashEffect) SetUp();
}

void EffectGroup_MoveFlash::SetUp() {
  // The mover sits on the group's own node, so the whole group travels and the flash part arrives
  // with it. The flash controller sits on the flash part, which can then be switched on and off by
  // itself.
  _moveEffect = ComponentEx::GetOrAddComponent<EffectMoveController>(node());
  _flashEffect = ComponentEx::GetOrAddComponent<EffectController>(*_objFlashEffect.get());
}

void EffectGroup_MoveFlash::Init(const std::string& moveEffect, const std::string& flashEffect) {
  if (FindParts(node(), "EffectGroup_MoveFlash", {{&moveEffect, &_objMoveEffect}, {&flashEffect, &_objFlashEffect}}))
    SetUp();
}

void EffectGroup_MoveFlash::Show(const glm::vec3& pos, const glm::vec3& target, float speed, float flashTime,
                                 EffectMoveType moveType, std::function<void()> callBack) {
  EffectMoveController* mover = _moveEffect.get();
  engine::Node* moveObject = _objMoveEffect.get();
  if (!mover || !moveObject || !_flashEffect) {
    engine::LogError("EffectGroup_MoveFlash: its parts are not set up on '" + node().Path() + "'");
    return;
  }
  transform().SetPosition(pos);
  moveObject->SetActive(true);
  const engine::Handle<EffectGroup_MoveFlash> self(this);
  mover->MoveTo(moveType, target, speed, [self, flashTime, callBack = std::move(callBack)] {
    EffectGroup_MoveFlash* group = self.get();
    if (!group) return;
    // Only the moving part is switched off; the group node has to stay active for the flash below
    // it to show and its timer to run.
    if (engine::Node* moved = group->_objMoveEffect.get()) moved->SetActive(false);
    // Passing false makes the flash merely deactivate when its time is up, and the callback then
    // destroys the whole group. This needs flashTime above zero: at zero or less Show starts no
    // timer, so neither the destruction nor callBack follows.
    if (EffectController* flash = group->_flashEffect.get())
      flash->Show(flashTime, false, [self, callBack] {
        if (EffectGroup_MoveFlash* done = self.get()) engine::Destroy(&done->node());
        if (callBack) callBack();
      });
  });
}

void EffectGroup_MoveKeepFlash::OnCreated() {
  if (_objMoveEffect && _objKeepEffect && _objFlashEffect) SetUp();
}

// Keep and flash each get a controller on their own part, so one can end while the other starts;
// the mover again moves the group as a whole.
void EffectGroup_MoveKeepFlash::SetUp() {
  _moveEffect = ComponentEx::GetOrAddComponent<EffectMoveController>(node());
  _keepEffect = ComponentEx::GetOrAddComponent<EffectController>(*_objKeepEffect.get());
  _flashEffect = ComponentEx::GetOrAddComponent<EffectController>(*_objFlashEffect.get());
}

void EffectGroup_MoveKeepFlash::Init(const std::string& moveEffect, const std::string& keepEffect,
                                     const std::string& flashEffect) {
  if (FindParts(node(), "EffectGroup_MoveKeepFlash",
                {{&moveEffect, &_objMoveEffect}, {&keepEffect, &_objKeepEffect}, {&flashEffect, &_objFlashEffect}}))
    SetUp();
}

void EffectGroup_MoveKeepFlash::Show(const glm::vec3& pos, const glm::vec3& target, float speed, float keepTime,
                                     float flashTime) {
  EffectMoveController* mover = _moveEffect.get();
  engine::Node* moveObject = _objMoveEffect.get();
  if (!mover || !moveObject || !_keepEffect || !_flashEffect) {
    engine::LogError("EffectGroup_MoveKeepFlash: its parts are not set up on '" + node().Path() + "'");
    return;
  }
  // Remembered for StopKeep, which takes no flash time of its own.
  _flashTime = flashTime;
  transform().SetPosition(pos);
  moveObject->SetActive(true);
  const engine::Handle<EffectGroup_MoveKeepFlash> self(this);
  mover->MoveTo(EffectMoveType::Line, target, speed, [self, keepTime, flashTime] {
    EffectGroup_MoveKeepFlash* group = self.get();
    if (!group) return;
    // Clears any world rotation the group has on arrival, so the keep and flash parts are not
    // tilted by it.
    group->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (engine::Node* moved = group->_objMoveEffect.get()) moved->SetActive(false);
    EffectController* keep = group->_keepEffect.get();
    if (!keep) return;
    // A positive keep time leads into the flash by itself. Zero or less starts no timer, so the
    // kept effect stays until StopKeep is called.
    if (keepTime > 0)
      keep->Show(keepTime, false, [self, flashTime] {
        if (EffectGroup_MoveKeepFlash* g = self.get()) g->Flash(flashTime);
      });
    else
      keep->Show(0.0f, false);
  });
}

// Ends the keep stage by hand and goes straight to the flash. Deactivating the kept part also
// stops its running Show timer, so that timer does not start a second flash.
void EffectGroup_MoveKeepFlash::StopKeep() {
  if (engine::Node* moved = _objMoveEffect.get()) moved->SetActive(false);
  if (engine::Node* kept = _objKeepEffect.get()) kept->SetActive(false);
  Flash(_flashTime);
}

// Last stage, reached from the keep timer or from StopKeep. The group is destroyed when the flash
// timer ends, so flashTime must be above zero; otherwise the flash stays on and the group remains.
void EffectGroup_MoveKeepFlash::Flash(float flashTime) {
  EffectController* flash = _flashEffect.get();
  if (!flash) return;
  const engine::Handle<EffectGroup_MoveKeepFlash> self(this);
  flash->Show(flashTime, false, [self] {
    if (EffectGroup_MoveKeepFlash* group = self.get()) engine::Destroy(&group->node());
  });
}

}  // namespace game
