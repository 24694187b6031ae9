// The sound device through SDL_mixer: every voice is one mixer channel playing a chunk
// decoded to the device's format at load time. SDL picks the audio driver, so
// SDL_AUDIODRIVER is respected. One device at a time.
#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class MixerAudioBackend final : public AudioBackend {
 public:
  // Opens the sound device; nothing, with the reason in `error`, when it cannot be opened
  // (no driver, no device, or a device already opened by another MixerAudioBackend).
  static std::unique_ptr<MixerAudioBackend> Open(std::string* error);
  // Stops every voice and closes the device. Clips loaded here stay valid as objects but
  // no longer play.
  ~MixerAudioBackend() override;

  std::string_view Name() const override { return "mixer"; }
  AudioClipPtr LoadClip(const std::filesystem::path& path, std::string& error) override;
  AudioClipPtr CreateClip(std::string name, std::span<const int16_t> samples, int sampleRate, int channels,
                          std::string& error) override;

 private:
  MixerAudioBackend(int frequency, int frameBytes);
  // Decodes a WAV or OGG file held in memory into a chunk in the device's format.
  AudioClipPtr Decode(std::string name, const std::string& bytes, const std::string& where, std::string& error);

  int BeginVoice(const AudioClip& clip, bool loop, float mixedVolume) override;
  void EndVoice(int slot) override;
  bool VoiceSounding(int slot) const override;
  void ApplyVolume(int slot, float mixedVolume) override;

  int frequency_;   // of the device
  int frameBytes_;  // bytes of one sample frame in the device's format
};

}  // namespace engine
