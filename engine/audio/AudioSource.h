// A sound player on a node: plays its clip once or looping at its own volume, mixed
// with the listener volume, on the current audio backend. A node may carry several.
// Its sound stops when the source is disabled, or its node deactivated or destroyed.
#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource final : public Component {
 public:
  // What Play() plays; changing it leaves a playing sound alone until the next Play().
  AudioClipPtr clip;
  // Whether Play() loops the clip until Stop(); taken when Play() starts.
  bool loop = false;
  // 0..1; a playing sound follows a change within the frame (at LateUpdate).
  float volume = 1.0f;
  // Plays each time the source becomes enabled and active.
  bool playOnEnable = false;

  // Plays the clip from its beginning, stopping what this source played before. No clip,
  // or a disabled source: nothing plays, and one "AUDIO:" line. Inverse: Stop().
  void Play();
  // Stops the sound at once; nothing when none plays.
  void Stop();
  // Whether this source's sound is still sounding (a sound that ran out reads false).
  bool isPlaying() const;
  // The backend voice of the last Play(), for tests and tools.
  VoiceId voice() const { return voice_; }

  void OnEnabled() override;
  void LateUpdate() override;
  void OnDisabled() override;

 private:
  VoiceId voice_;
  float appliedVolume_ = 1.0f;
};

}  // namespace engine
