// The audio service of one engine and its frame hook: owns the backend the engine's
// sources play on and frees finished voices once a frame. An engine without one plays
// on a built-in null backend that follows the running engine's clock, so code never
// asks whether audio is there yet.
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
  // Opens the backend; the listener volume carries over.
  // Create it after `engine` and destroy it before; add it with engine.AddSystem(&system).
  // A device that cannot be opened gives the null backend and one "AUDIO:" line.
  AudioSystem(Engine& engine, AudioBackendKind kind);
  // Removes it from the engine and stops its voices.
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioBackend& backend() { return *backend_; }

  // Frees the voices that ended during the frame.
  void EndFrame() override;

 private:
  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
};

// The backend of an engine's audio system, or the built-in null backend when it has none.
AudioBackend& AudioBackendOf(const Engine* engine);
// The backend of the running engine (Engine::current()), for clips made outside any component.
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
