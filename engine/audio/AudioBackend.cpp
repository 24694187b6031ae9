/*
 * Keeps the voice table and turns public calls into backend hooks. Start lets the backend pick a
 * slot, then records the clip and hands out an id; later calls check that id before touching the
 * slot. Voices store their own volume, and hooks receive it multiplied by the master volume.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Starts at 1 because serial 0 marks an empty id.
uint32_t nextSerial = 1;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

AudioBackend::AudioBackend() : serial_(nextSerial++) {}

VoiceId AudioBackend::Start(const AudioClipPtr& clip, bool loop, float volume) {
  if (!clip) return {};
  volume = Clamp01(volume);
  const int slot = BeginVoice(*clip, loop, volume * masterVolume_);
  if (slot < 0) return {};
  Voice& v = voices_[static_cast<size_t>(slot)];
  v.clip = clip;
  v.loop = loop;
  v.volume = volume;
  v.inUse = true;
  // Makes earlier ids for this slot stale: after generation 1 ends, the next sound here gets 2.
  ++v.generation;
  return {serial_, static_cast<uint32_t>(slot), v.generation};
}

bool AudioBackend::Live(VoiceId id) const {
  // The slot is range-checked before it indexes the table.
  if (id.backend != serial_ || id.slot >= voices_.size()) return false;
  const Voice& v = voices_[id.slot];
  return v.inUse && v.generation == id.generation;
}

void AudioBackend::Stop(VoiceId id) {
  if (!Live(id)) return;
  // The backend ends the voice first, while the table still holds the clip it plays from.
  EndVoice(static_cast<int>(id.slot));
  Release(voices_[id.slot]);
}

bool AudioBackend::IsPlaying(VoiceId id) const { return Live(id) && VoiceSounding(static_cast<int>(id.slot)); }

void AudioBackend::SetVolume(VoiceId id, float volume) {
  if (!Live(id)) return;
  Voice& v = voices_[id.slot];
  v.volume = Clamp01(volume);
  ApplyVolume(static_cast<int>(id.slot), v.volume * masterVolume_);
}

float AudioBackend::MixedVolume(VoiceId id) const {
  return IsPlaying(id) ? voices_[id.slot].volume * masterVolume_ : 0.0f;
}

void AudioBackend::SetMasterVolume(float volume) {
  masterVolume_ = Clamp01(volume);
  // Recomputed from each voice's own volume, so a voice at 0.5 returns to 0.5 after the master
  // goes to 0 and back to 1.
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].inUse) ApplyVolume(static_cast<int>(i), voices_[i].volume * masterVolume_);
}

// Until this runs, an ended voice still holds its clip and slot, though IsPlaying already reports
// false.
void AudioBackend::Advance() {
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].inUse && !VoiceSounding(static_cast<int>(i))) Release(voices_[i]);
}

int AudioBackend::PlayingCount() const {
  int count = 0;
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].inUse && VoiceSounding(static_cast<int>(i))) ++count;
  return count;
}

// Must be called from the derived class: by the time the base destructor runs, its EndVoice
// override is gone.
void AudioBackend::StopAll() {
  for (size_t i = 0; i < voices_.size(); ++i) {
    if (!voices_[i].inUse) continue;
    EndVoice(static_cast<int>(i));
    Release(voices_[i]);
  }
}

void AudioBackend::LogAllVoicesBusy(const AudioClip& clip) {
  LogWarning(Format("AUDIO: all {0} voices are busy; '{1}' not played", kVoiceCount, clip.name()));
}

}  // namespace engine
