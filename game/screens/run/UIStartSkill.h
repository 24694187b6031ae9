// A consumable button of the run HUD (score multiplier, rocket, hoverboard): its
// stock, a click handler, and a show time of play after which it closes itself.
#pragma once
#include <functional>

#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "game/framework/ui/UIBase.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class UIStartSkill : public UIBase, public engine::IPointerClickHandler {
 public:
  engine::Handle<engine::Image> imgIcon;
  engine::Handle<engine::TextLabel> txtCount;
  float showTime = 5.0f;     // seconds of play after which the button closes itself
  float nowShowTime = 0.0f;  // seconds of play counted so far
  bool isClosing = false;
  std::function<void()> OnClickEvent;
  std::function<void()> OnCloseEvent;

  using UIBase::Show;
  void Show(int count);
  // Plays "Hide", then OnCloseEvent; the button switches off 1.1 s of play later.
  void Close();
  // The stock, or the "get one" text at 0.
  void UpdateCount(int count);
  // UpdateCount, and every use keeps the button 2 s longer.
  void SetCount(int count);

  void OnPointerClick(engine::PointerEventData& event) override;
  void Update() override;
};

}  // namespace game
