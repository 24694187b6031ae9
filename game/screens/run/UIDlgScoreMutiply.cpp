/*
 * Show starts an endless swing of the pointer, and UIMutiplyChange stops it, reads its angle,
 * picks the multiplier and grants the extra experience and gold. AddCallBack supplies the base
 * amounts and the callback, and must run before the stop for the extra to be based on them.
 * Leaving hides the dialog and then reports the multiplier, which is 1 if the pointer was never
 * stopped. _swinging guards the grant, and both the stop and Hide clear it.
 */
#include "game/screens/run/UIDlgScoreMutiply.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Node.h"
#include "engine//core/Log.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/player/GameManager.h"

namespace game {

namespace {
constexpr float kSwingFromDeg = 80.0f;
constexpr float kSwingToDeg = -80.0f;
constexpr float kSwingSec = 0.7f;

void SetText(const engine::Handle<engine::TextLabel>& label, int value) {
  if (engine::TextLabel* l = label.get()) l->text = std::to_string(value);
}
}  // namespace

void UIDlgScoreMutiply::OnCreate() {
  UIDialog::OnCreate();
  if (engine::Button* b = btnConfirm.get()) b->onClick.Add([this] { Leave(); }, this);
  if (engine::Button* b = btnClose.get()) b->onClick.Add([this] { Leave(); }, this);
  // The advert button is the stop button while the pointer swings.
  if (engine::Button* b = btnAd.get()) b->onClick.Add([this] { UIMutiplyChange(); }, this);
}

void UIDlgScoreMutiply::Leave() {
  // Hide leaves mutiply unchanged, so the callback still gets the value picked by the stop.
  Hide();
  if (_mutiplyCallBack) _mutiplyCallBack(mutiply);
}

void UIDlgScoreMutiply::Show() {
  UIDialog::Show();
  mutiply = 1;
  if (engine::Button* b = btnAd.get()) b->node().SetActive(true);
  if (engine::Button* b = btnConfirm.get()) b->node().SetActive(false);
  for (const auto& handle : textMutiplyValues)
    if (engine::TextLabel* label = handle.get()) {
      // UIMutiplyChange starts a scale tween on these labels, so one left from the last showing is
      // ended before they are hidden.
      engine::Tween::Kill(label->transform());
      engine::Tween::Kill(label);
      label->node().SetActive(false);
    }
  if (engine::Node* pointer = RectTransPointer.get()) {
    engine::Tween::Kill(pointer->transform());
    pointer->transform().SetLocalEulerAngles({0.0f, 0.0f, kSwingFromDeg});
    // Yoyo with endless loops sweeps from 80 to -80 degrees in 0.7 seconds and back in the same
    // time, at constant speed. It runs until a Kill on this transform.
    engine::Tween::LocalRotate(pointer->transform(), {0.0f, 0.0f, kSwingToDeg}, kSwingSec)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::Linear);
  }
  _swinging = true;
}

void UIDlgScoreMutiply::Hide() {
  UIDialog::Hide();
  if (engine::Node* pointer = RectTransPointer.get()) engine::Tween::Kill(pointer->transform());
  _swinging = false;
}

void UIDlgScoreMutiply::AddCallBack(std::function<void(int)> MutiplyCallBack, int exp, int gold) {
  _mutiplyCallBack = std::move(MutiplyCallBack);
  _exp = exp;
  _gold = gold;
  SetText(textExp, exp);
  SetText(textGold, gold);
}

int UIDlgScoreMutiply::MutiplyOfAngle(float angle) {
  // The bounds are strict, so an exact 55 falls through to 3 and an exact 18 to 5. The middle
  // band, just above -18 up to 18, pays most.
  if (angle > 55.0f) return 2;
  if (angle > 18.0f) return 3;
  if (angle > -18.0f) return 5;
  if (angle > -55.0f) return 3;
  return 2;
}

int UIDlgScoreMutiply::GetMutiply() const {
  const engine::Node* pointer = RectTransPointer.get();
  if (!pointer) return 1;
  const glm::vec3 u = glm::normalize(pointer->transform().up());
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const glm::vec3 forward(0.0f, 0.0f, 1.0f);
  // The dot product of two unit vectors can round to slightly above 1, for which acos returns NaN,
  // hence the clamp.
  const float size = glm::degrees(std::acos(glm::clamp(glm::dot(u, up), -1.0f, 1.0f)));
  // acos gives only the size of the angle, and the z of the cross product gives its side. Under an
  // unrotated parent, a local z rotation of 30 degrees makes u about (-0.5, 0.87, 0), so the cross
  // z is -0.5 and the angle -30, which pays 3.
  const float angle = glm::dot(glm::cross(u, up), forward) >= 0.0f ? size : -size;
  engine::LogInfo("Mutiply angle: " + std::to_string(angle));
  return MutiplyOfAngle(angle);
}

void UIDlgScoreMutiply::UIMutiplyChange() {
  // Only a swinging pointer can be stopped: a second stop would pay the extra again.
  if (!_swinging) return;
  _swinging = false;
  // The tween is killed before the angle is read, so the pointer rests at the position that is
  // paid.
  if (engine::Node* pointer = RectTransPointer.get()) engine::Tween::Kill(pointer->transform());
  mutiply = GetMutiply();
  for (const auto& handle : textMutiplyValues)
    if (engine::TextLabel* label = handle.get()) {
      label->node().SetActive(true);
      label->text = "X" + std::to_string(mutiply);
      // The label starts at the multiplier's own scale, 5 for X5, and shrinks to 1 in half a
      // second.
      label->transform().SetLocalScale(glm::vec3(static_cast<float>(mutiply)));
      engine::Tween::Scale(label->transform(), 1.0f, 0.5f);
    }
  // Only the part above the base amount is granted: 100 experience at X3 adds 200 here, while the
  // label below ends at 300. A multiplier of 1, returned when there is no pointer, adds 0.
  if (GameManager::playerData) GameManager::playerData->expData.AddSaveExp(_exp * (mutiply - 1));
  GameManager::ChangeGold(_gold * (mutiply - 1), true);
  const glm::vec4 green(0.0f, 1.0f, 0.0f, 1.0f);
  auto colourTo = [green](const engine::Handle<engine::TextLabel>& handle, int finalValue) {
    engine::TextLabel* label = handle.get();
    if (!label) return;
    engine::Tween::To(
        label, [label] { return label->color; }, [label](glm::vec4 c) { label->color = c; }, green, 0.5f)
        .OnComplete([handle, finalValue] {
          // The number changes only when the colour tween completes, and the label is looked up
          // again through its handle because half a second has passed.
          if (engine::TextLabel* l = handle.get()) l->text = std::to_string(finalValue);
        });
  };
  colourTo(textExp, _exp * mutiply);
  colourTo(textGold, _gold * mutiply);
  if (engine::Button* b = btnConfirm.get()) b->node().SetActive(true);
  if (engine::Button* b = btnAd.get()) b->node().SetActive(false);
}

}  // namespace game
