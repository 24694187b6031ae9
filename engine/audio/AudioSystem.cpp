/*
 * Chooses and owns the backend of an engine and routes callers to it, with one shared silent
 * backend for engines that have no audio system. The listener volume lives outside both, so a
 * newly built system takes it over, and a change is pushed to the current and the fallback
 * backend.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

float listenerVolume = 1.0f;

// Built on first use. Its clock asks for the running engine on every reading and gives 0 while
// there is none.
NullAudioBackend& FallbackBackend() {
  static NullAudioBackend backend([] {
    const Engine* engine = Engine::current();
    return engine ? engine->time().timeSec : 0.0;
  });
  return backend;
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine, AudioBackendKind kind) : engine_(engine) {
  if (kind == AudioBackendKind::Device) {
    std::string error;
    backend_ = MixerAudioBackend::Open(&error);
    if (!backend_) LogWarning(Format("AUDIO: no sound device ({0}); playing silently", error));
  }
  // Reached for the Null kind and also after a failed device open, so backend_ is set from here
  // on.
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>([&engine] { return engine.time().timeSec; });
  backend_->SetMasterVolume(listenerVolume);
}

AudioSystem::~AudioSystem() {
  engine_.RemoveSystem(this);
}

void AudioSystem::EndFrame() { backend_->Advance(); }

AudioBackend& AudioBackendOf(const Engine* engine) {
  if (engine)
    if (AudioSystem* system = engine->Get<AudioSystem>()) return system->backend();
  return FallbackBackend();
}

AudioBackend& CurrentAudioBackend() { return AudioBackendOf(Engine::current()); }

void AudioListener::SetVolume(float volume) {
  listenerVolume = std::clamp(volume, 0.0f, 1.0f);
  CurrentAudioBackend().SetMasterVolume(listenerVolume);
  // Updated even when a system is active, since the fallback does not pass through the constructor
  // that hands over the volume.
  FallbackBackend().SetMasterVolume(listenerVolume);
}

float AudioListener::GetVolume() { return listenerVolume; }

}  // namespace engine
