// A sound clip: its name, its length and the decoded form the backend that made it
// plays from. Clips are shared: the asset store and every voice playing one keep it
// alive, so releasing a clip never cuts a sound that is still playing. The asset store
// loads "audio" catalog entries as clips through the current backend.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class AudioClip final : public Asset {
 public:
  // Decoded data that only the backend which made the clip understands (a mixer chunk).
  class Payload {
   public:
    virtual ~Payload() = default;
  };

  // backendSerial names the backend that made the clip (0: none); payload may be empty.
  AudioClip(std::string name, float lengthSec, int sampleRate, int channels, uint32_t backendSerial = 0,
            std::unique_ptr<Payload> payload = nullptr);

  // The file name without its extension ("Blow his whistle"), or the name given to CreateAudioClip.
  const std::string& name() const { return name_; }
  // Play time of one pass in seconds.
  float lengthSec() const { return lengthSec_; }
  // Of the source data, before any conversion to the device's format.
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  uint32_t backendSerial() const { return backendSerial_; }
  Payload* payload() const { return payload_.get(); }

 private:
  std::string name_;
  float lengthSec_;
  int sampleRate_;
  int channels_;
  uint32_t backendSerial_;
  std::unique_ptr<Payload> payload_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// Loads a WAV or OGG file through the current audio backend (see AudioSystem.h).
// Failure: an empty pointer and one "AUDIO:" log line. Inverse: drop the last pointer.
AudioClipPtr LoadAudioClip(const std::filesystem::path& path);

// Makes a clip from 16-bit PCM in memory (interleaved when stereo), through the current
// audio backend. channels is 1 or 2. Failure: an empty pointer and one "AUDIO:" log line.
AudioClipPtr CreateAudioClip(std::string name, std::span<const int16_t> samples, int sampleRate, int channels);

}  // namespace engine
