// The audio service and its frame hook: owns the backend every source plays on and
// frees finished voices once a frame. The newest living AudioSystem is the current one;
// with none, sources play on a built-in null backend that follows the running engine's
// clock, so code never asks whether audio is there yet.
#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

enum class AudioBackendKind {
  Null,    // silent; follows clip lengths on the game clock
  Device,  // SDL_mixer on the device SDL_AUDIODRIVER picks; the null backend when none opens
};

class AudioSystem final : public EngineSystem {
 public:
  // Opens the backend and makes this system current; the listener volume carries over.
  // Create it after `engine` and destroy it before; add it with engine.AddSystem(&system).
  // A device that cannot be opened gives the null backend and one "AUDIO:" line.
  AudioSystem(Engine& engine, AudioBackendKind kind);
  // Removes it from the engine, stops its voices and makes the previous system current.
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The current system, or nullptr when none lives.
  static AudioSystem* current();

  AudioBackend& backend() { return *backend_; }

  // Frees the voices that ended during the frame.
  void EndFrame() override;

 private:
  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  AudioSystem* previous_ = nullptr;
};

// The current system's backend, or the built-in null backend when no system lives.
AudioBackend& CurrentAudioBackend();

// The one listener: a master volume over every source.
class AudioListener {
 public:
  // Sets the master volume, 0..1 (clamped), at once for every playing sound; it is kept
  // when the audio system is replaced.
  static void SetVolume(float volume);
  static float GetVolume();
};

}  // namespace engine
