/*
 * Checks where audio clips come from (WAV and Ogg files, raw samples, the asset store, templates)
 * and which backend ends up playing them. One fixture uses the null backend for names, lengths and
 * log lines; the other runs a real mixer. A clip belongs to the backend in place when it was
 * loaded, so an audio system has to be added to the engine before loading the clips it will play.
 * Bad input is expected to give a null clip and a single warning, not an exception.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioBackendKind;
using engine::AudioClipPtr;
using engine::AudioSystem;
using engine::Engine;

fs::path Sound(const std::string& name) { return engine::ContentRoot() / "sounds" / (name + ".wav"); }

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // Keeps the pointer, not a copy of the name, so the name has to outlive this object; string
  // literals do.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string because the memory getenv returns may change with the setenv below.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty means the variable was not set at all, which differs from set to "": the destructor then
  // removes it.
  std::optional<std::string> old_;
};

class TempFolder {
 public:
  // The process id keeps test programs running side by side apart. Two of these alive in one
  // process would share a folder, and the first to go would delete the other's files.
  TempFolder() : path_(fs::temp_directory_path() / ("lanerun_audio_" + std::to_string(::getpid()))) {
    fs::create_directories(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  fs::path Write(const std::string& name, const std::string& bytes) const {
    const fs::path file = path_ / name;
    // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function that returns void. A
    // failed write marks the test and goes on.
    EXPECT_TRUE(engine::WriteWholeFile(file, bytes));
    return file;
  }

 private:
  fs::path path_;
};

// Lowest byte first: 44100 is hex AC44, so Le(44100, 4) gives 44 AC 00 00.
std::string Le(uint64_t v, int bytes) {
  std::string out;
  // Bytes past the eighth are plain zeros, because shifting a 64-bit value by 64 or more is
  // undefined. Le(0, 12) relies on this.
  for (int i = 0; i < bytes; ++i) out.push_back(i < 8 ? static_cast<char>((v >> (8 * i)) & 0xFF) : 0);
  return out;
}

// An Ogg page: header fields, a one-segment table and the packet.
std::string OggPage(uint8_t type, uint64_t granule, uint32_t stream, uint32_t sequence, const std::string& packet) {
  // The zero version byte is built with a count because a "\0" literal would append nothing. With
  // a one-entry segment table the packet has to stay below 255 bytes, as 255 means that it
  // continues in another segment. Type 2 marks a stream's first page and 4 its last; the checksum
  // is left at zero.
  return "OggS" + std::string(1, '\0') + std::string(1, static_cast<char>(type)) + Le(granule, 8) + Le(stream, 4) +
         Le(sequence, 4) + Le(0, 4) + std::string(1, '\1') + std::string(1, static_cast<char>(packet.size())) +
         packet;
}

// The Vorbis identification header: version, channels, rate, bit rates, block sizes, framing.
std::string VorbisId(int channels, uint32_t rate) {
  // Seven characters: the packet type byte 1, then "vorbis". The twelve zero bytes further on are
  // the three bit rates, four bytes each. In B8 the low half gives blocks of 2^8 = 256 and the
  // high half 2^11 = 2048; the final 1 is the framing bit.
  return std::string("\x01vorbis", 7) + Le(0, 4) + std::string(1, static_cast<char>(channels)) + Le(rate, 4) +
         Le(0, 12) + std::string("\xB8\x01", 2);
}

engine::CatalogEntry ClipEntry(const std::string& key) {
  engine::CatalogEntry entry;
  entry.key = key;
  // The path follows from the key whether or not the file exists, which is how a test gets an
  // entry that cannot be loaded.
  entry.file = "sounds/" + key + ".wav";
  entry.kind = engine::AssetKind::AudioClip;
  return entry;
}

class AudioClipTest : public ::testing::Test {
 protected:
  // Both members exist by the time this body runs. The engine is declared first because the audio
  // system is built from it.
  AudioClipTest() { engine.AddSystem(&audio); }
  Engine engine;
  AudioSystem audio{engine, AudioBackendKind::Null};
};

TEST_F(AudioClipTest, EveryGeneratedSoundLoadsWithItsNameAndLength) {
  struct Case {
    const char* name;
    float lengthSec;
  };
  const Case cases[] = {
      {"BGM", 3.75f},  {"BGM_Sewer", 4.8f}, {"BGM_Roof", 3.2f}, {"coin", 0.15f},         {"ui_select", 0.06f},
      {"ui_wrong", 0.3f}, {"get_props", 0.4f}, {"resurrection", 1.2f}, {"impact", 0.4f}, {"sliding", 0.6f},
      {"Blow his whistle", 0.9f}, {"run", 1.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AudioClipPtr clip = engine::LoadAudioClip(Sound(c.name));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), c.name);
    // A tolerance is needed because a length need not be a whole number of frames: 3.75 s at 22050
    // Hz is 82687.5. Half a frame is about 0.02 ms, far below the 1 ms allowed.
    EXPECT_NEAR(clip->lengthSec(), c.lengthSec, 1e-3);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->channels(), 1);
  }
}

TEST_F(AudioClipTest, OggLengthComesFromItsHeaders) {
  const TempFolder folder;
  // A second stream's page comes last: its granule must not be taken for the sound's.
  const std::string ogg = OggPage(2, 0, 77, 0, VorbisId(2, 44100)) + OggPage(4, 66150, 77, 1, "last audio packet") +
                          OggPage(4, 999999, 78, 0, "other stream");
  const AudioClipPtr clip = engine::LoadAudioClip(folder.Write("Theme.ogg", ogg));
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "Theme");
  // The last granule of stream 77 is its frame count: 66150 / 44100 = 1.5 s. Taking the file's
  // last page would give 999999 / 44100, about 22.7 s. The packets after the header are plain
  // text, so decoding could not supply the length.
  EXPECT_FLOAT_EQ(clip->lengthSec(), 1.5f);
  EXPECT_EQ(clip->sampleRate(), 44100);
  EXPECT_EQ(clip->channels(), 2);
}

TEST_F(AudioClipTest, BadFilesGiveNoClipAndOneLine) {
  const TempFolder folder;
  const std::string coin = *engine::ReadWholeFile(Sound("coin"));
  struct Case {
    const char* name;
    fs::path file;
    const char* logged;
  };
  // The files fail at different depths. Thirty bytes of coin keep the WAV tag but end before a
  // usual 44-byte header does, so the file is known as a WAV and then found damaged. The last one
  // is a well-formed Ogg page whose packet lacks the Vorbis mark.
  const Case cases[] = {
      {"missing", folder.path() / "nothing.wav", "cannot read"},
      {"not a sound", folder.Write("notes.wav", "hello, this is text"), "not a WAV or OGG"},
      {"cut-off WAV", folder.Write("cut.wav", coin.substr(0, 30)), "damaged"},
      {"Ogg that is not Vorbis", folder.Write("video.ogg", OggPage(2, 0, 1, 0, "\x80theora-ish header...")),
       "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::CaptureLog log;
    EXPECT_EQ(engine::LoadAudioClip(c.file), nullptr);
    // Has to stop the test on failure, since the messages below read lines()[0].
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "AUDIO:"));
    EXPECT_TRUE(log.Contains(c.logged)) << log.lines()[0].message;
    EXPECT_TRUE(log.Contains(c.file.filename().string())) << "the line names the file";
  }
}

TEST_F(AudioClipTest, ClipsFromSamplesTakeTheirLengthFromTheFrameCount) {
  // Samples are interleaved: 22050 of them in two channels make 11025 frames, one second at this
  // rate. Counting samples instead would give two seconds.
  const std::vector<int16_t> stereoSecond(2 * 11025, 0);
  const AudioClipPtr clip = engine::CreateAudioClip("beep", stereoSecond, 11025, 2);
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->lengthSec(), 1.0f);

  struct Case {
    const char* name;
    size_t samples;
    int rate;
    int channels;
  };
  // Each case breaks one rule. A zero rate leaves no length to compute, nine samples divide evenly
  // into three channels so that just the channel count is wrong, and nine in stereo make 4.5
  // frames.
  const Case bad[] = {{"no rate", 10, 0, 1}, {"three channels", 9, 22050, 3}, {"half a stereo frame", 9, 22050, 2}};
  for (const Case& c : bad) {
    SCOPED_TRACE(c.name);
    engine::CaptureLog log;
    const std::vector<int16_t> samples(c.samples, 0);
    EXPECT_EQ(engine::CreateAudioClip("bad", samples, c.rate, c.channels), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("AUDIO:"));
  }
}

TEST_F(AudioClipTest, TheAssetStoreLoadsAudioEntriesAsClips) {
  engine::Catalog catalog;
  catalog.Add(ClipEntry("coin"));
  catalog.Add(ClipEntry("lost"));
  engine::AssetStore store(engine::ContentRoot(), catalog);

  const auto coin = store.LoadBlocking<engine::AudioClip>("coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->key, "coin");
  EXPECT_NEAR(coin->lengthSec(), 0.15f, 1e-3);

  // Starts after the good load, so it holds the lines of the failing one.
  engine::CaptureLog log;
  EXPECT_EQ(store.LoadBlocking("lost"), nullptr);
  ASSERT_EQ(log.lines().size(), 1u) << "one failure, one line";
  EXPECT_TRUE(log.Contains("ASSETS: cannot load 'lost'"));
  // The reason sits in the store's own line. Loading a bad file directly logs an "AUDIO:" line,
  // but through the store that must not come as a second one.
  EXPECT_TRUE(log.Contains("cannot read")) << log.lines()[0].message;
}

TEST_F(AudioClipTest, TemplatesSetEverySourceField) {
  engine::Catalog catalog;
  catalog.Add(ClipEntry("run"));
  engine::AssetStore store(engine::ContentRoot(), catalog);
  // The second source sets no fields and so shows the defaults: no clip and no sound.
  const auto json = engine::Json::parse(R"({
    "name": "Hero",
    "components": [
      {"type": "AudioSource", "clip": "run", "loop": true, "volume": 0.5, "playOnEnable": true},
      {"type": "AudioSource"}
    ]
  })");
  engine::Node* hero = engine::InstantiateTree(json, "Hero.json", engine.activeScene(), nullptr, &store);
  ASSERT_NE(hero, nullptr);
  std::vector<engine::AudioSource*> sources;
  hero->GetComponents(sources);
  ASSERT_EQ(sources.size(), 2u);
  ASSERT_NE(sources[0]->clip, nullptr);
  EXPECT_EQ(sources[0]->clip->name(), "run");
  EXPECT_TRUE(sources[0]->loop);
  // No step has run: the sound started while the tree was being built, so clip, loop and volume
  // had to be set before the source was enabled.
  EXPECT_TRUE(sources[0]->isPlaying()) << "plays on enable";
  // Source volume times listener volume. The latter is shared by the whole process and has to be 1
  // here.
  EXPECT_FLOAT_EQ(audio.backend().MixedVolume(sources[0]->voice()), 0.5f);
  EXPECT_EQ(sources[1]->clip, nullptr);
  EXPECT_FALSE(sources[1]->isPlaying());
}

// The SDL_mixer backend on SDL's dummy driver: a real mixer without speakers.
class MixerBackendTest : public ::testing::Test {
 protected:
  // Declared first, so the dummy driver is chosen before a test opens a device and is put back
  // after the engine is gone.
  ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  Engine engine;
};

TEST_F(MixerBackendTest, LoadsAndPlaysGeneratedSoundsOnTheDevice) {
  AudioSystem audio(engine, AudioBackendKind::Device);
  engine.AddSystem(&audio);
  // When no device opens, the system falls back to the null backend, and the checks below would
  // then say nothing about the mixer.
  ASSERT_EQ(audio.backend().Name(), "mixer");
  const AudioClipPtr coin = engine::LoadAudioClip(Sound("coin"));
  ASSERT_NE(coin, nullptr);
  EXPECT_NEAR(coin->lengthSec(), 0.15f, 1e-3) << "resampled to the device, the length stays";
  const std::vector<int16_t> samples(2205, 500);
  const AudioClipPtr made = engine::CreateAudioClip("made", samples, 22050, 1);
  ASSERT_NE(made, nullptr);
  // 2205 frames at 22050 Hz.
  EXPECT_NEAR(made->lengthSec(), 0.1f, 1e-3);

  auto* source = engine.activeScene().CreateNode("Speaker")->AddComponent<engine::AudioSource>();
  source->clip = coin;
  source->loop = true;  // a one-shot could end on the wall clock before the check
  source->volume = 0.5f;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(audio.backend().MixedVolume(source->voice()), 0.5f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(MixerBackendTest, RefusesClipsLoadedForAnotherBackend) {
  const AudioClipPtr nullClip = engine::LoadAudioClip(Sound("coin"));  // no system yet: the null fallback
  AudioSystem audio(engine, AudioBackendKind::Device);
  engine.AddSystem(&audio);
  ASSERT_EQ(audio.backend().Name(), "mixer");
  engine::CaptureLog log;
  // Start still returns a voice when it refuses, and that voice reads as not playing.
  EXPECT_FALSE(audio.backend().IsPlaying(audio.backend().Start(nullClip, false, 1.0f)));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("not loaded for this sound device"));
}

TEST_F(MixerBackendTest, NoDeviceFallsBackToTheNullBackendWithOneLine) {
  struct Case {
    const char* name;
    // May be empty; the loop tests it before calling.
    std::function<std::unique_ptr<AudioSystem>(Engine&)> before;  // what holds the device first
    const char* driver;
  };
  const Case cases[] = {
      {"unknown driver", nullptr, "no_such_driver"},
      {"device already open",
       [](Engine& e) { return std::make_unique<AudioSystem>(e, AudioBackendKind::Device); }, "dummy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Order matters: this system opens the device under the fixture's dummy driver, before the
    // case's driver is set and before the log is captured. In the second case the driver is fine,
    // so the occupied device is the sole obstacle. It is released at the end of the pass.
    const std::unique_ptr<AudioSystem> first = c.before ? c.before(engine) : nullptr;
    const ScopedEnv chosen("SDL_AUDIODRIVER", c.driver);
    engine::CaptureLog log;
    AudioSystem audio(engine, AudioBackendKind::Device);
    EXPECT_EQ(audio.backend().Name(), "null");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "AUDIO: no sound device")) << log.lines()[0].message;
  }
}

}  // namespace
