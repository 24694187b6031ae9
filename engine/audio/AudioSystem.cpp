#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

AudioSystem* currentSystem = nullptr;
float listenerVolume = 1.0f;

NullAudioBackend& FallbackBackend() {
  static NullAudioBackend backend([] {
    const Engine* engine = Engine::current();
    return engine ? engine->time().timeSec : 0.0;
  });
  return backend;
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine, AudioBackendKind kind) : engine_(engine), previous_(currentSystem) {
  if (kind == AudioBackendKind::Device) {
    std::string error;
    backend_ = MixerAudioBackend::Open(&error);
    if (!backend_) LogWarning(Format("AUDIO: no sound device ({0}); playing silently", error));
  }
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>([&engine] { return engine.time().timeSec; });
  backend_->SetMasterVolume(listenerVolume);
  currentSystem = this;
}

AudioSystem::~AudioSystem() {
  engine_.RemoveSystem(this);
  if (currentSystem == this) currentSystem = previous_;
}

AudioSystem* AudioSystem::current() { return currentSystem; }

void AudioSystem::EndFrame() { backend_->Advance(); }

AudioBackend& CurrentAudioBackend() {
  if (currentSystem) return currentSystem->backend();
  return FallbackBackend();
}

void AudioListener::SetVolume(float volume) {
  listenerVolume = std::clamp(volume, 0.0f, 1.0f);
  CurrentAudioBackend().SetMasterVolume(listenerVolume);
  FallbackBackend().SetMasterVolume(listenerVolume);
}

float AudioListener::GetVolume() { return listenerVolume; }

}  // namespace engine
