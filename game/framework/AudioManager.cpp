/*
 * Plays music and sounds through coroutines that load a clip, take an audio source, play and hand
 * the source back. Pooled sources move from the idle queue to the in-use list in TakeSource and
 * return in Recycle, while channel sources stay put and are simply overwritten by the next sound.
 * After each wait the coroutines look the manager and the source up again through handles, since
 * either may be gone. Volumes and switches are kept in the manager, so they hold for sources that
 * are set up later.
 */
#include "game/framework/AudioManager.h"

#include <algorithm>
#include <exception>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/framework/AssetsManager.h"

namespace game {
namespace {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

void AudioManager::OnCreate() {
  SceneSingleton<AudioManager>::OnCreate();
  engine::AudioSource* bgm = node().AddComponent<engine::AudioSource>();
  bgm->loop = true;
  BgmAudio = bgm;
  // Runs for 0 and 1, one source for UIClick and one for Coin, so a channel's value is its index
  // in the list.
  for (int i = 0; i < static_cast<int>(AudioChannel::_Count); ++i)
    AudioChannelsSource.emplace_back(node().AddComponent<engine::AudioSource>());
}

// Pushes the stored volumes out, including values set before the start.
void AudioManager::OnStarted() {
  engine::AudioListener::SetVolume(_totalVolume);
  if (engine::AudioSource* bgm = BgmAudio.get()) bgm->volume = _bgmVolume;
}

void AudioManager::SetTotalVolume(float value) {
  _totalVolume = Clamp01(value);
  engine::AudioListener::SetVolume(_totalVolume);
}

void AudioManager::SetBgmVolume(float value) {
  _bgmVolume = Clamp01(value);
  if (engine::AudioSource* bgm = BgmAudio.get()) bgm->volume = _bgmVolume;
}

void AudioManager::SetAudioVolume(float value) {
  _audioVolume = Clamp01(value);
  for (const auto& source : usingAudioSources)
    if (engine::AudioSource* s = source.get()) s->volume = _audioVolume;
}

void AudioManager::SetBgmEnabled(bool value) {
  // The switch is stored even when there is no source, because PlayBgmTask reads it when a clip
  // arrives. Music requested while off waits on the source as its clip and starts here when the
  // switch goes on.
  _bgmEnabled = value;
  engine::AudioSource* bgm = BgmAudio.get();
  if (!bgm) return;
  bgm->SetEnabled(value);
  if (!bgm->clip) return;
  if (value)
    bgm->Play();
  else
    bgm->Stop();
}

void AudioManager::PlayAudio(const std::string& name, int delayTime, AudioChannel channel) {
  // Tested at the call only: a sound that is still loading or waiting out its delay plays even if
  // the switch goes off meanwhile.
  if (!_audioEnabled) return;
  PlaySound({name, {}, false}, delayTime, channel, false, 0).Detach();
}

void AudioManager::PlayAudio(const ClipRef& ar, int delayTime, AudioChannel channel) {
  if (!_audioEnabled) return;
  PlaySound({{}, ar, true}, delayTime, channel, false, 0).Detach();
}

void AudioManager::PlayAudio_Loop(const std::string& name, int keepTime, int delayTime, AudioChannel channel) {
  if (!_audioEnabled) return;
  PlaySound({name, {}, false}, delayTime, channel, true, keepTime).Detach();
}

void AudioManager::PlayAudio_Loop(const ClipRef& ar, int keepTime, int delayTime, AudioChannel channel) {
  if (!_audioEnabled) return;
  PlaySound({{}, ar, true}, delayTime, channel, true, keepTime).Detach();
}

void AudioManager::PlayBgm(const std::string& name) { PlayBgmTask({name, {}, false}).Detach(); }

void AudioManager::PlayBgm(const ClipRef& ar) { PlayBgmTask({{}, ar, true}).Detach(); }

void AudioManager::StopBgm() {
  engine::AudioSource* bgm = BgmAudio.get();
  if (!bgm) return;
  bgm->Stop();
  // Without the clip, switching music on again finds nothing to restart. A PlayBgm that is still
  // loading is not cancelled and sets its clip later.
  bgm->clip.reset();
}

// Static, with the request held by value, so it needs no living manager while it waits. A
// reference uses its resolved asset first and its key second; with neither, or with an asset of
// another type, the result is null.
engine::Task<engine::AudioClipPtr> AudioManager::LoadClip(ClipRequest request) {
  // A failed load only ever reads as "no clip": the caller logs the fixed warning.
  engine::AudioClipPtr clip;
  try {
    if (request.byRef) {
      if (request.ref.asset) {
        clip = request.ref.asset;
      } else if (!request.ref.key.empty()) {
        clip = co_await engine::Assets(engine::Engine::current()).LoadAsync<engine::AudioClip>(request.ref.key);
      }
    } else if (AssetsManager* assets = AssetsManager::Instance()) {
      clip = std::dynamic_pointer_cast<engine::AudioClip>(co_await assets->GetAudioAsync(request.name, ""));
    }
  } catch (const std::exception& e) {
    engine::LogError(engine::Format("AudioManager: loading '{0}' failed: {1}", request.Text(), e.what()));
    clip.reset();
  }
  co_return clip;
}

engine::AudioSource* AudioManager::TakeSource(AudioChannel channel) {
  if (channel == AudioChannel::None) {
    engine::AudioSource* source = nullptr;
    // Handles whose source has been destroyed are dropped on the way; a new component is added
    // only when the queue runs out.
    while (!source && !idleAudioSources.empty()) {
      source = idleAudioSources.front().get();
      idleAudioSources.pop_front();
    }
    if (!source) source = node().AddComponent<engine::AudioSource>();
    usingAudioSources.emplace_back(source);
    return source;
  }
  const int index = static_cast<int>(channel);
  // Rejects values that are not real channels: _Count is 2 and the list holds two sources, so 2
  // ends here.
  if (index < 0 || index >= static_cast<int>(AudioChannelsSource.size())) {
    engine::LogError(engine::Format("AudioManager: no audio channel {0}", index));
    return nullptr;
  }
  return AudioChannelsSource[static_cast<size_t>(index)].get();
}

engine::Task<> AudioManager::PlaySound(ClipRequest request, int delayTime, AudioChannel channel, bool loop,
                                       int keepTime) {
  // Only the handle is trusted after a wait: the manager may be gone by then.
  const engine::Handle<AudioManager> self(this);
  const engine::AudioClipPtr clip = co_await LoadClip(request);
  if (!clip) {
    engine::LogWarning("Can`t find audio. Name:" + request.Text());
    co_return;
  }
  AudioManager* manager = self.get();
  if (!manager) co_return;
  // Taken before the delay, so a pooled source is reserved and no other sound can borrow it during
  // the wait.
  const engine::Handle<engine::AudioSource> source(manager->TakeSource(channel));
  if (engine::AudioSource* s = source.get()) {
    s->clip = clip;
    s->volume = manager->_audioVolume;
  } else {
    co_return;
  }

  if (delayTime > 0) {
    co_await engine::RealDelayMs{delayTime};
    if (!self) co_return;
  }
  engine::AudioSource* s = source.get();
  if (!s) co_return;
  // A later sound on the same channel may have put its clip here during the delay.
  s->clip = clip;
  // Set on every play, because a reused source may still carry the loop flag of its last sound.
  s->loop = loop;
  s->Play();
  // Read after Play, so it names this very playback; Recycle compares it to tell whether a channel
  // has moved on.
  const engine::VoiceId voice = s->voice();

  if (loop && keepTime <= 0) co_return;  // an endless loop keeps its source for good
  // A loop waits keepTime alone. A single sound waits for its length plus a margin: 1.5 s gives
  // 1500 + 100 = 1600 ms.
  co_await engine::RealDelayMs{loop ? keepTime : static_cast<int>(clip->lengthSec() * 1000) + 100};
  if (AudioManager* m = self.get()) m->Recycle(source, voice);
}

void AudioManager::Recycle(engine::Handle<engine::AudioSource> source, engine::VoiceId voice) {
  engine::AudioSource* s = source.get();
  if (!s) return;
  const auto lent = std::find(usingAudioSources.begin(), usingAudioSources.end(), source);
  const bool pooled = lent != usingAudioSources.end();
  // If Coin plays again before the first sound's wait is over, the voice differs and the newer
  // sound is left running. A pooled source needs no such test, since it is lent to one sound at a
  // time.
  if (!pooled && s->voice() != voice) return;
  if (s->isPlaying()) s->Stop();
  s->clip.reset();
  if (pooled) {
    usingAudioSources.erase(lent);
    idleAudioSources.push_back(source);
  }
}

// Whichever load finishes last sets the music, even if it was requested first.
engine::Task<> AudioManager::PlayBgmTask(ClipRequest request) {
  const engine::Handle<AudioManager> self(this);
  const engine::AudioClipPtr clip = co_await LoadClip(request);
  if (!clip) {
    engine::LogWarning("Not find bgm audio clip. Name:" + request.Text());
    co_return;
  }
  AudioManager* manager = self.get();
  if (!manager) co_return;
  engine::AudioSource* bgm = manager->BgmAudio.get();
  if (!bgm) co_return;
  bgm->clip = clip;
  if (manager->_bgmEnabled) bgm->Play();
}

}  // namespace game
