// Plays sounds on the pointer events of its UI element: a click sound by name and, as
// well, one by asset reference; an enter and an exit sound. Empty names play nothing.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "game/framework/AudioManager.h"

namespace game {

class UIAudio : public engine::Component,
                public engine::IPointerClickHandler,
                public engine::IPointerEnterHandler,
                public engine::IPointerExitHandler {
 public:
  std::string ClickAudio;
  std::string EnterAudio;
  std::string ExitAudio;
  AudioManager::ClipRef ClickAudioRes;

  void OnPointerClick(engine::PointerEventData& event) override;
  void OnPointerEnter(engine::PointerEventData& event) override;
  void OnPointerExit(engine::PointerEventData& event) override;

 private:
  static void Play(const std::string& name);
};

}  // namespace game
