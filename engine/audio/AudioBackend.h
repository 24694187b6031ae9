// What plays sounds: a fixed table of voices (one playing clip each) and the master
// volume. The base class keeps the table and its ids; each backend decides how a voice
// sounds and when it has ended. Nothing here allocates once a voice is started.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// One started sound. The id turns stale when the sound ends or is stopped, so an old id
// never controls a newer sound that took the same voice.
struct VoiceId {
  uint32_t backend = 0;  // serial of the backend that started it; 0 is never a backend
  uint32_t slot = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return backend != 0; }
  bool operator==(const VoiceId&) const = default;
};

class AudioBackend {
 public:
  // Voices per backend. When every voice is busy a new sound does not play and one
  // "AUDIO:" line says so; sounds already playing go on.
  static constexpr int kVoiceCount = 64;

  AudioBackend();
  virtual ~AudioBackend() = default;
  AudioBackend(const AudioBackend&) = delete;
  AudioBackend& operator=(const AudioBackend&) = delete;

  // "null" or "mixer", for log lines and tests.
  virtual std::string_view Name() const = 0;
  uint32_t serial() const { return serial_; }

  // Clips, as LoadAudioClip and CreateAudioClip in AudioClip.h, but a failure leaves its
  // reason in `error` instead of a log line. CreateClip takes samples already checked.
  virtual AudioClipPtr LoadClip(const std::filesystem::path& path, std::string& error) = 0;
  virtual AudioClipPtr CreateClip(std::string name, std::span<const int16_t> samples, int sampleRate, int channels,
                                  std::string& error) = 0;

  // Starts a clip from its beginning at a volume of 0..1 (clamped), looping or once.
  // Failure (no clip, every voice busy, a clip this backend cannot play): an empty id.
  VoiceId Start(const AudioClipPtr& clip, bool loop, float volume);
  // Stops a voice at once; a stale or empty id does nothing.
  void Stop(VoiceId voice);
  // Whether the voice is still sounding; false for a stale or empty id.
  bool IsPlaying(VoiceId voice) const;
  // Sets a playing voice's own volume (0..1, clamped); it is mixed at volume × master.
  void SetVolume(VoiceId voice, float volume);
  // The level a voice is mixed at (its volume × master), 0 when it is not playing.
  float MixedVolume(VoiceId voice) const;

  // The listener volume, 0..1 (clamped), applied on top of every voice at once.
  void SetMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }

  // Frees the voices that have ended and drops their clips; once a frame.
  void Advance();
  // How many voices are sounding now.
  int PlayingCount() const;

 protected:
  struct Voice {
    AudioClipPtr clip;
    uint32_t generation = 0;
    float volume = 1.0f;
    bool loop = false;
    bool inUse = false;
  };

  // Begins sounding a clip on a free slot and returns it, or -1 after one log line.
  virtual int BeginVoice(const AudioClip& clip, bool loop, float mixedVolume) = 0;
  virtual void EndVoice(int slot) = 0;
  // Whether the voice in a slot that is in use is still sounding.
  virtual bool VoiceSounding(int slot) const = 0;
  virtual void ApplyVolume(int slot, float mixedVolume) = 0;

  const Voice& voice(int slot) const { return voices_[static_cast<size_t>(slot)]; }
  // Stops every voice and drops its clip; backends call it before closing their device.
  void StopAll();
  static void LogAllVoicesBusy(const AudioClip& clip);

 private:
  bool Live(VoiceId id) const;
  void Release(Voice& voice) {
    voice.clip.reset();
    voice.inUse = false;
  }

  uint32_t serial_;
  float masterVolume_ = 1.0f;
  std::array<Voice, kVoiceCount> voices_;
};

}  // namespace engine
