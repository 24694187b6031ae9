// Small components that panel templates carry: a fill-image progress bar, the
// safe-area top inset, a slider with a value label, a press-scale feedback, a
// re-parenting helper and the version label.
#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/motion/Ease.h"
#include "engine/ui/PointerEvents.h"
#include "game/framework/ui/UIBase.h"
#include "game/framework/ui/UIFields.h"

namespace engine {
class Image;
class Slider;
class TextLabel;
}  // namespace engine

namespace game {

// A bar drawn by a filled image. Subclasses replace SetProgress.
class UIProgressBar : public UIBase {
 public:
  // The fill amount of imgFill (0 without one).
  float progress() const;
  // Sets imgFill's fill amount to value (0 to 1).
  virtual void SetProgress(float value);

  // The base fields, for subclasses' registrations.
  template <class T>
  static void ProgressBarFields(engine::FieldTable<T>& f) {
    UIBaseFields(f);
    f.Field("imgFill", &UIProgressBar::imgFill);
  }

 protected:
  engine::Handle<engine::Image> imgFill;
};

// Lowers its rectangle's top edge by the safe area's inset, once, when it first starts.
class UISafeAreaAutoSize : public UIBase {
 public:
  void OnStarted() override;
};

// A slider and the label that shows its value.
struct UISliderAndText {
  engine::Handle<engine::Slider> slider;
  engine::Handle<engine::TextLabel> text;

  // Shows the slider's value in the label, keeps it in step, then subscribes action.
  void AddListener(std::function<void(float)> action);
};

// Shrinks its node while pressed and brings it back on release.
class UIPressScale : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  float downScale = 0.8f;
  float downScaleTime = 0.25f;
  float upScaleTime = 0.25f;
  engine::Ease downEase = engine::Ease::Unset;
  engine::Ease upEase = engine::Ease::Unset;

  void OnPointerDown(engine::PointerEventData& event) override;
  void OnPointerUp(engine::PointerEventData& event) override;
};

// Moves its node under another node when created, at a given local placement.
class BindToNode : public engine::Component {
 public:
  engine::Handle<engine::Node> targetNode;  // "node" in content; the name would hide Component::node()
  glm::vec3 localPos{0.0f};
  glm::vec3 localRotate{0.0f};  // Euler degrees

  void OnCreated() override;
};

// Writes the version text into the label on its node when it starts: the text asset
// "version" when the catalog has one, else "v" and the app's version.
class UIVersionInfo : public engine::Component {
 public:
  void OnStarted() override;
};

}  // namespace game
