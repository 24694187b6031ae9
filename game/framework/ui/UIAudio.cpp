/*
 * Forwards pointer events to the audio manager and stays silent when there is none. The named and
 * the referenced click sound are tested separately, so one click can start both.
 */
#include "game/framework/ui/UIAudio.h"

namespace game {

void UIAudio::Play(const std::string& name) {
  if (name.empty()) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(name, 0, AudioChannel::None);
}

void UIAudio::OnPointerClick(engine::PointerEventData&) {
  Play(ClickAudio);
  if (ClickAudioRes.asset || !ClickAudioRes.key.empty())
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(ClickAudioRes, 0, AudioChannel::None);
}

void UIAudio::OnPointerEnter(engine::PointerEventData&) { Play(EnterAudio); }

void UIAudio::OnPointerExit(engine::PointerEventData&) { Play(ExitAudio); }

}  // namespace game
