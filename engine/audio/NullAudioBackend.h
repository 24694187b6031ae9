// The silent backend, used headless, in tests and when no sound device opens. It reads
// only clip lengths and follows them on the game clock, so a voice stops sounding when
// its clip would have ended, and a looping voice sounds until it is stopped.
#pragma once
#include <array>
#include <functional>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
 public:
  // The game clock in seconds, read whenever a voice starts or is asked about.
  using Clock = std::function<double()>;
  explicit NullAudioBackend(Clock clock);

  std::string_view Name() const override { return "null"; }
  AudioClipPtr LoadClip(const std::filesystem::path& path, std::string& error) override;
  AudioClipPtr CreateClip(std::string name, std::span<const int16_t> samples, int sampleRate, int channels,
                          std::string& error) override;

 private:
  int BeginVoice(const AudioClip& clip, bool loop, float mixedVolume) override;
  void EndVoice(int slot) override {}
  bool VoiceSounding(int slot) const override;
  void ApplyVolume(int slot, float mixedVolume) override {}

  Clock clock_;
  std::array<double, kVoiceCount> startSec_{};
};

}  // namespace engine
