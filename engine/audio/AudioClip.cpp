#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSec, int sampleRate, int channels, uint32_t backendSerial,
                     std::unique_ptr<Payload> payload)
    : name_(std::move(name)),
      lengthSec_(lengthSec),
      sampleRate_(sampleRate),
      channels_(channels),
      backendSerial_(backendSerial),
      payload_(std::move(payload)) {}

AudioClipPtr LoadAudioClip(const std::filesystem::path& path) { return CurrentAudioBackend().LoadClip(path); }

AudioClipPtr CreateAudioClip(std::string name, std::span<const int16_t> samples, int sampleRate, int channels) {
  if (sampleRate <= 0 || (channels != 1 && channels != 2) || samples.size() % static_cast<size_t>(channels) != 0) {
    LogWarning(Format("AUDIO: cannot make clip '{0}' from {1} samples at {2} Hz with {3} channels", name,
                      samples.size(), sampleRate, channels));
    return nullptr;
  }
  return CurrentAudioBackend().CreateClip(std::move(name), samples, sampleRate, channels);
}

}  // namespace engine
