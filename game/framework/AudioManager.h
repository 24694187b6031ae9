// Plays the game's music and sounds. Owns, on its own node, one looping music source,
// one source per channel and a pool of one-shot sources that only grows; holds the
// master, music and sound volumes and the two switches. Clips come by name through the
// asset manager, or from an asset reference; every play is fire and forget.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/framework/Singleton.h"

namespace game {

// Where a sound plays: None borrows a pooled one-shot source; the others name a channel source.
enum class AudioChannel : int { None = -1, UIClick = 0, Coin = 1, _Count = 2 };

class AudioManager : public SceneSingleton<AudioManager> {
 public:
  using ClipRef = engine::AssetRef<engine::AudioClip>;

  // All sources are components of this manager's node.
  engine::Handle<engine::AudioSource> BgmAudio;
  std::vector<engine::Handle<engine::AudioSource>> AudioChannelsSource;  // index = channel value
  std::vector<engine::Handle<engine::AudioSource>> usingAudioSources;    // pooled, lent out
  std::deque<engine::Handle<engine::AudioSource>> idleAudioSources;      // pooled, free; oldest first

  // Volumes, each clamped to 0..1 when set.
  float TotalVolume() const { return _totalVolume; }
  // Also the listener's master volume; a pause silences everything through it.
  void SetTotalVolume(float value);
  float BgmVolume() const { return _bgmVolume; }
  void SetBgmVolume(float value);
  float AudioVolume() const { return _audioVolume; }
  // Applies at once to the lent pooled sources; channel and idle sources take it at their next sound.
  void SetAudioVolume(float value);

  bool BgmEnabled() const { return _bgmEnabled; }
  // Enables or disables the music source; music it holds starts from its beginning or stops.
  void SetBgmEnabled(bool value);
  bool AudioEnabled() const { return _audioEnabled; }
  // Gates new sounds only; sounds already playing go on.
  void SetAudioEnabled(bool value) { _audioEnabled = value; }

  // One sound, after delayTime ms of real time; its source comes back length + 100 ms later.
  // A clip that cannot be loaded: the warning "Can`t find audio. Name:" + name, nothing taken.
  void PlayAudio(const std::string& name, int delayTime = 0, AudioChannel channel = AudioChannel::None);
  void PlayAudio(const ClipRef& ar, int delayTime, AudioChannel channel);
  // The sound loops for keepTime ms; keepTime <= 0 loops without end and keeps its source.
  void PlayAudio_Loop(const std::string& name, int keepTime, int delayTime, AudioChannel channel);
  void PlayAudio_Loop(const ClipRef& ar, int keepTime, int delayTime, AudioChannel channel);
  // Puts a clip on the music source, playing only while music is on. A clip that cannot be
  // loaded: the warning "Not find bgm audio clip. Name:" + name.
  void PlayBgm(const std::string& name);
  void PlayBgm(const ClipRef& ar);
  // Stops the music and clears its clip.
  void StopBgm();

  void OnStarted() override;

 protected:
  // Registers, then adds the music source and the channel sources in channel order.
  void OnCreate() override;

 private:
  // What to play: a clip name for the asset manager, or an asset reference.
  struct ClipRequest {
    std::string name;
    ClipRef ref;
    bool byRef = false;
    const std::string& Text() const { return byRef ? ref.key : name; }
  };

  static engine::Task<engine::AudioClipPtr> LoadClip(ClipRequest request);
  engine::Task<> PlaySound(ClipRequest request, int delayTime, AudioChannel channel, bool loop, int keepTime);
  engine::Task<> PlayBgmTask(ClipRequest request);
  engine::AudioSource* TakeSource(AudioChannel channel);
  // Stops and clears a source; a pooled one goes back to the idle queue. A channel source
  // is left alone when a later sound has taken it since `voice` was played.
  void Recycle(engine::Handle<engine::AudioSource> source, engine::VoiceId voice);

  float _totalVolume = 1.0f;
  float _bgmVolume = 1.0f;
  float _audioVolume = 1.0f;
  bool _bgmEnabled = true;
  bool _audioEnabled = true;
};

}  // namespace game
