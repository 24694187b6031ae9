/*
 * Makes clips through whichever audio backend is current and turns the backend's error text into a
 * log line. The clip records the backend's serial and owns the decoded payload.
 */
#include "engine/audio/AudioClip.h"

#include "engine/assets/AssetStore.h"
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
      payload_(std::move(payload)) {
  // Assigned in the body because kind belongs to the Asset base, which the initializer list cannot
  // reach.
  kind = AssetKind::AudioClip;
}

AudioClipPtr LoadAudioClip(const std::filesystem::path& path) {
  std::string error;
  AudioClipPtr clip = CurrentAudioBackend().LoadClip(path, error);
  if (!clip) LogWarning("AUDIO: " + error);
  return clip;
}

AudioClipPtr CreateAudioClip(std::string name, std::span<const int16_t> samples, int sampleRate, int channels) {
  // The channel test comes before the remainder, so zero channels never divides. Stereo needs
  // whole pairs: 5 samples with 2 channels is refused, while an empty span passes.
  if (sampleRate <= 0 || (channels != 1 && channels != 2) || samples.size() % static_cast<size_t>(channels) != 0) {
    LogWarning(Format("AUDIO: cannot make clip '{0}' from {1} samples at {2} Hz with {3} channels", name,
                      samples.size(), sampleRate, channels));
    return nullptr;
  }
  std::string error;
  AudioClipPtr clip = CurrentAudioBackend().CreateClip(std::move(name), samples, sampleRate, channels, error);
  if (!clip) LogWarning("AUDIO: " + error);
  return clip;
}

}  // namespace engine
