/*
 * Plays clips through SDL_mixer, with voice slots and mixer channels sharing the same numbers.
 * Open sets up the device and records the format it really got; clips from files and from samples
 * both go through Decode, which stores a device-format chunk as the clip's payload. BeginVoice
 * puts that chunk on the first idle channel. The serial stamped on a clip ties it to the backend
 * that made it.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/audio/ClipFile.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kDeviceFrequency = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kDeviceBufferFrames = 1024;

// SDL_mixer keeps one device per process, so a second backend would share its channels.
bool deviceOpen = false;

// Owns the chunk and frees it together with the clip that holds this payload.
class MixerChunk final : public AudioClip::Payload {
 public:
  explicit MixerChunk(Mix_Chunk* chunk) : chunk_(chunk) {}
  ~MixerChunk() override { Mix_FreeChunk(chunk_); }
  Mix_Chunk* chunk() const { return chunk_; }

 private:
  Mix_Chunk* chunk_;
};

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string* error) {
  if (deviceOpen) {
    *error = "the sound device is already open";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(kDeviceFrequency, AUDIO_S16SYS, kDeviceChannels, kDeviceBufferFrames) != 0) {
    *error = Mix_GetError();
    // Undoes the subsystem start above, so a failed open leaves SDL's audio count as it was.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // OGG support is optional: without it OGG clips fail to load with their own line.
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(kVoiceCount);
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  // The device may differ from the request, and clip lengths depend on the real rate and frame
  // size; 16-bit stereo gives 4 bytes a frame.
  Mix_QuerySpec(&frequency, &format, &channels);
  deviceOpen = true;
  return std::unique_ptr<MixerAudioBackend>(
      new MixerAudioBackend(frequency, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels));
}

MixerAudioBackend::MixerAudioBackend(int frequency, int frameBytes) : frequency_(frequency), frameBytes_(frameBytes) {}

MixerAudioBackend::~MixerAudioBackend() {
  // Voices end while their channels still exist. The flag is cleared last, once the device is
  // closed and another backend may open it.
  StopAll();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceOpen = false;
}

AudioClipPtr MixerAudioBackend::LoadClip(const std::filesystem::path& path, std::string& error) {
  const std::optional<std::string> bytes = ReadClipFile(path, error);
  if (!bytes) return nullptr;
  return Decode(ClipName(path), *bytes, path.string(), error);
}

AudioClipPtr MixerAudioBackend::CreateClip(std::string name, std::span<const int16_t> samples, int sampleRate,
                                           int channels, std::string& error) {
  // Copied first, because name is moved away in the call below while error messages still need it.
  const std::string where = name;
  return Decode(std::move(name), EncodeWav(samples, sampleRate, channels), where, error);
}

AudioClipPtr MixerAudioBackend::Decode(std::string name, const std::string& bytes, const std::string& where,
                                       std::string& error) {
  // Supplies the file's own rate and channel count, which the converted chunk no longer carries.
  const std::optional<ClipFileInfo> info = ReadClipInfo(bytes, where, error);
  if (!info) return nullptr;
  // The bytes need to live only for this call, as the chunk holds its own converted samples.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!chunk) {
    error = Format("cannot decode '{0}': {1}", where, Mix_GetError());
    return nullptr;
  }
  // Measured in the device's format: at 44100 Hz with 4-byte frames, 352800 bytes are 88200
  // frames, or 2 seconds.
  const double lengthSec = static_cast<double>(chunk->alen / static_cast<Uint32>(frameBytes_)) / frequency_;
  return std::make_shared<AudioClip>(std::move(name), static_cast<float>(lengthSec), info->sampleRate,
                                     info->channels, serial(), std::make_unique<MixerChunk>(chunk));
}

int MixerAudioBackend::BeginVoice(const AudioClip& clip, bool loop, float mixedVolume) {
  // The serial is compared before the cast, since another backend's payload need not be a
  // MixerChunk.
  const auto* payload = clip.backendSerial() == serial() ? static_cast<const MixerChunk*>(clip.payload()) : nullptr;
  if (!payload) {
    LogWarning(Format("AUDIO: clip '{0}' was not loaded for this sound device; not played", clip.name()));
    return -1;
  }
  for (int channel = 0; channel < kVoiceCount; ++channel) {
    if (Mix_Playing(channel)) continue;
    ApplyVolume(channel, mixedVolume);  // before it starts, so the first samples are at the right level
    // A loop count of -1 repeats until the channel is halted; 0 plays the chunk once.
    if (Mix_PlayChannel(channel, payload->chunk(), loop ? -1 : 0) < 0) {
      LogWarning(Format("AUDIO: cannot play '{0}': {1}", clip.name(), Mix_GetError()));
      return -1;
    }
    return channel;
  }
  LogAllVoicesBusy(clip);
  return -1;
}

void MixerAudioBackend::EndVoice(int slot) { Mix_HaltChannel(slot); }

bool MixerAudioBackend::VoiceSounding(int slot) const { return Mix_Playing(slot) != 0; }

void MixerAudioBackend::ApplyVolume(int slot, float mixedVolume) {
  // Maps 0..1 to the mixer's 0..128 steps with rounding: 0.5 gives 64.
  Mix_Volume(slot, static_cast<int>(std::lround(mixedVolume * MIX_MAX_VOLUME)));
}

}  // namespace engine
