/*
 * Drives one voice on the backend of the source's engine. Play ends the former voice, starts a new
 * one and keeps its id; LateUpdate forwards later volume changes to it, and disabling stops it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

void AudioSource::Play() {
  // Runs before the checks, so a Play that then fails still silences the former sound.
  Stop();
  if (!clip) {
    LogWarning(Format("AUDIO: the source on '{0}' has no clip to play", node().Path()));
    return;
  }
  if (!isActiveAndEnabled()) {
    LogWarning(Format("AUDIO: cannot play '{0}' on the disabled source on '{1}'", clip->name(), node().Path()));
    return;
  }
  voice_ = AudioBackendOf(&engine()).Start(clip, loop, volume);
  // Start has already received this volume, so LateUpdate stays idle until the field changes.
  appliedVolume_ = volume;
}

void AudioSource::Stop() {
  if (!voice_) return;
  AudioBackendOf(&engine()).Stop(voice_);
  voice_ = {};
}

bool AudioSource::isPlaying() const { return AudioBackendOf(&engine()).IsPlaying(voice_); }

void AudioSource::OnEnabled() {
  // Testing the clip here keeps a source without one from logging Play's warning on each enable.
  if (playOnEnable && clip) Play();
}

void AudioSource::LateUpdate() {
  if (!voice_ || volume == appliedVolume_) return;
  AudioBackendOf(&engine()).SetVolume(voice_, volume);
  appliedVolume_ = volume;
}

void AudioSource::OnDisabled() { Stop(); }

}  // namespace engine
