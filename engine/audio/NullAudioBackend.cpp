/*
 * Simulates playback from clip lengths and start times alone, so its clips carry no payload.
 * BeginVoice notes the clock for the slot it gives out, and VoiceSounding compares against that
 * time to tell when the clip would be over.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/ClipFile.h"

namespace engine {

NullAudioBackend::NullAudioBackend(Clock clock) : clock_(std::move(clock)) {}

AudioClipPtr NullAudioBackend::LoadClip(const std::filesystem::path& path, std::string& error) {
  const std::optional<std::string> bytes = ReadClipFile(path, error);
  if (!bytes) return nullptr;
  const std::optional<ClipFileInfo> info = ReadClipInfo(*bytes, path.string(), error);
  if (!info) return nullptr;
  return std::make_shared<AudioClip>(ClipName(path), info->lengthSec, info->sampleRate, info->channels, serial());
}

AudioClipPtr NullAudioBackend::CreateClip(std::string name, std::span<const int16_t> samples, int sampleRate,
                                          int channels, std::string&) {
  // Counts whole frames, so channels must not be 0: 88200 samples in 2 channels are 44100 frames,
  // or 1 second at 44100 Hz.
  const double frames = static_cast<double>(samples.size() / static_cast<size_t>(channels));
  return std::make_shared<AudioClip>(std::move(name), static_cast<float>(frames / sampleRate), sampleRate, channels,
                                     serial());
}

int NullAudioBackend::BeginVoice(const AudioClip& clip, bool loop, float mixedVolume) {
  for (int slot = 0; slot < kVoiceCount; ++slot) {
    // A slot whose clip has run out is taken at once, even while still marked in use. inUse is
    // tested first because VoiceSounding reads the slot's clip.
    if (voice(slot).inUse && VoiceSounding(slot)) continue;
    startSec_[static_cast<size_t>(slot)] = clock_();
    return slot;
  }
  LogAllVoicesBusy(clip);
  return -1;
}

bool NullAudioBackend::VoiceSounding(int slot) const {
  const Voice& v = voice(slot);
  // A 2 second clip started at 10.0 sounds until just before 12.0.
  return v.loop || clock_() - startSec_[static_cast<size_t>(slot)] < v.clip->lengthSec();
}

}  // namespace engine
