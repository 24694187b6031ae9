/*
 * Checks how sound requests borrow audio sources, play on them and give them back. A request with
 * the channel None takes an idle pooled source, or a new one if none is idle, and returns it after
 * the clip's length plus a margin. A request with a named channel plays on that channel's fixed
 * source, and music has a source of its own. Clips load asynchronously, so a test calls Load after
 * a request before it looks at a source, and AfterMs then moves time on to the delays and
 * recycles.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/framework/AudioManager.h"
#include "game/framework/ui/UIAudio.h"
#include "tests/game/framework/FrameworkFixture.h"

namespace {

using engine::AudioSource;
using engine::Handle;
using game::AudioChannel;
using game::AudioManager;

class AudioManagerTest : public game::testing::FrameworkFixture {
 protected:
  AudioManagerTest() {
    manager = AudioManager::Init(nullptr);
    Frames(1);  // the start step
  }

  // The clip's play time plus the 100 ms the manager waits before it recycles.
  int RecycleMs(const char* name) {
    auto clip = store.LoadBlocking<engine::AudioClip>(name);
    // The cast drops the fraction of a millisecond: a clip of 0.4567 s gives 456 + 100 = 556.
    const int ms = static_cast<int>(clip->lengthSec() * 1000) + 100;
    // The clip was loaded only to read its length, so the reference taken here goes back before
    // the sound under test is played.
    store.Release(name);
    return ms;
  }
  // Sources are created only by the manager, so their count shows whether one was taken.
  size_t SourceCount() const {
    std::vector<AudioSource*> sources;
    manager->node().GetComponents(sources);
    return sources.size();
  }
  // The channel's numeric value is its index in the list of fixed sources.
  AudioSource& Channel(AudioChannel channel) { return *manager->AudioChannelsSource[static_cast<size_t>(channel)].get(); }
  // Loads complete on a later frame.
  void Load() { Frames(2); }

  AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, OverlappingSoundsGrowThePoolAndTheFirstRecycledSourceIsReusedFirst) {
  const int coinMs = RecycleMs("coin");
  for (int i = 0; i < 3; ++i) {
    manager->PlayAudio("coin", 0, AudioChannel::None);
    Load();
    // The gap gives each sound its own start time, so the sources come due for recycling one after
    // another and their order can be checked.
    AfterMs(10);
  }
  ASSERT_EQ(manager->usingAudioSources.size(), 3u);
  EXPECT_TRUE(manager->idleAudioSources.empty());
  // A copy of the handle, because the entry itself leaves the list when the source is recycled.
  const Handle<AudioSource> first = manager->usingAudioSources[0];
  for (const auto& source : manager->usingAudioSources) EXPECT_TRUE(source->isPlaying());

  // Counted from after the third start, so this wait covers the recycle of all three sounds.
  AfterMs(coinMs);
  EXPECT_TRUE(manager->usingAudioSources.empty());
  ASSERT_EQ(manager->idleAudioSources.size(), 3u);
  EXPECT_EQ(manager->idleAudioSources.front(), first) << "recycled in the order the sounds started";
  for (const auto& source : manager->idleAudioSources) {
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip, nullptr);
  }

  const size_t sources = SourceCount();
  manager->PlayAudio("coin", 0, AudioChannel::None);
  Load();
  ASSERT_EQ(manager->usingAudioSources.size(), 1u);
  EXPECT_EQ(manager->usingAudioSources[0], first);
  EXPECT_EQ(SourceCount(), sources) << "an idle source is reused, not a new one made";
}

TEST_F(AudioManagerTest, SwitchedOffSoundsTakeNothingWhilePlayingOnesGoOn) {
  manager->PlayAudio("get_props", 0, AudioChannel::None);
  Load();
  ASSERT_EQ(manager->usingAudioSources.size(), 1u);
  const size_t sources = SourceCount();

  manager->SetAudioEnabled(false);
  // One pooled request and one channel request: the switch must stop both before a source is taken
  // or a clip is set. It does not silence the sound that was already playing.
  manager->PlayAudio("coin", 0, AudioChannel::None);
  manager->PlayAudio("coin", 0, AudioChannel::Coin);
  Load();
  EXPECT_EQ(SourceCount(), sources);
  EXPECT_EQ(manager->usingAudioSources.size(), 1u);
  EXPECT_EQ(Channel(AudioChannel::Coin).clip, nullptr);
  EXPECT_TRUE(manager->usingAudioSources[0]->isPlaying());
}

TEST_F(AudioManagerTest, MissingClipsWarnAndTakeNoSource) {
  struct Case {
    const char* what;
    std::function<void(AudioManager&)> play;
    const char* warning;
  };
  // The rows reach a missing clip by different routes, since music has its own wording and a
  // reference arrives with a null clip. The last row names an asset of another kind, which is
  // reported just like a missing one.
  const Case cases[] = {
      {"sound", [](AudioManager& m) { m.PlayAudio("no such sound", 0, AudioChannel::None); }, "Can`t find audio. Name:no such sound"},
      {"channel sound", [](AudioManager& m) { m.PlayAudio("no such sound", 0, AudioChannel::UIClick); }, "Can`t find audio. Name:no such sound"},
      {"loop", [](AudioManager& m) { m.PlayAudio_Loop("no such loop", 0, 0, AudioChannel::None); }, "Can`t find audio. Name:no such loop"},
      {"reference", [](AudioManager& m) { m.PlayAudio(AudioManager::ClipRef{"no such ref", nullptr}, 0, AudioChannel::None); }, "Can`t find audio. Name:no such ref"},
      {"music", [](AudioManager& m) { m.PlayBgm("no such music"); }, "Not find bgm audio clip. Name:no such music"},
      {"not a clip", [](AudioManager& m) { m.PlayAudio("physics/layers", 0, AudioChannel::None); }, "Can`t find audio. Name:physics/layers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t sources = SourceCount();
    engine::CaptureLog log;
    c.play(*manager);
    Load();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
    EXPECT_EQ(SourceCount(), sources);
    EXPECT_TRUE(manager->usingAudioSources.empty());
    // The channel and music sources exist whether or not a sound plays, so for them it is the
    // empty clip that shows nothing was taken.
    EXPECT_EQ(Channel(AudioChannel::UIClick).clip, nullptr);
    EXPECT_EQ(manager->BgmAudio->clip, nullptr);
  }
}

TEST_F(AudioManagerTest, ChannelRecycleLeavesALaterSoundOnThatChannelAlone) {
  const int coinMs = RecycleMs("coin");
  const int longMs = RecycleMs("resurrection");
  // The second sound must still be playing when the first one's recycle comes due, or the checks
  // below would prove nothing.
  ASSERT_GT(longMs, coinMs + 100);
  AudioSource& channel = Channel(AudioChannel::Coin);

  manager->PlayAudio("coin", 0, AudioChannel::Coin);
  Load();
  ASSERT_TRUE(channel.isPlaying());
  AfterMs(50);
  manager->PlayAudio("resurrection", 0, AudioChannel::Coin);
  Load();
  auto later = channel.clip;
  ASSERT_EQ(later->name(), "resurrection");

  // About 50 ms have passed since the coin started, so this reaches its recycle time: if that were
  // 600 ms, 50 + 550. The recycle must notice that the channel now holds another clip.
  AfterMs(coinMs - 50);  // the coin's recycle comes due
  EXPECT_TRUE(channel.isPlaying()) << "the coin's recycle does not stop the sound that took its channel";
  EXPECT_EQ(channel.clip, later);

  AfterMs(longMs);
  EXPECT_FALSE(channel.isPlaying());
  EXPECT_EQ(channel.clip, nullptr);
  EXPECT_TRUE(manager->usingAudioSources.empty()) << "channel sounds never borrow pooled sources";
}

TEST_F(AudioManagerTest, ADelayedChannelSoundPlaysItsOwnClipAfterItsDelay) {
  AudioSource& channel = Channel(AudioChannel::UIClick);
  manager->PlayAudio("coin", 300, AudioChannel::UIClick);
  Load();
  EXPECT_EQ(channel.clip->name(), "coin") << "the source is prepared at once";
  EXPECT_FALSE(channel.isPlaying());

  // This sound takes the channel during the coin's delay and replaces the clip that was prepared
  // on it.
  manager->PlayAudio("ui_select", 0, AudioChannel::UIClick);
  Load();
  EXPECT_EQ(channel.clip->name(), "ui_select");

  // When the delay ends, the coin's clip has to be put back on the source before it plays;
  // otherwise the delayed request would sound the clip that came in between.
  AfterMs(300);
  EXPECT_TRUE(channel.isPlaying());
  EXPECT_EQ(channel.clip->name(), "coin");
}

TEST_F(AudioManagerTest, MusicWaitsOnItsSourceWhileSwitchedOffAndStartsWhenSwitchedOn) {
  manager->SetBgmEnabled(false);
  manager->PlayBgm("BGM");
  Load();
  AudioSource& bgm = *manager->BgmAudio.get();
  // The music is loaded and set on its source even while switched off, which is why switching on
  // can start it without a new request.
  ASSERT_NE(bgm.clip, nullptr);
  EXPECT_EQ(bgm.clip->name(), "BGM");
  EXPECT_FALSE(bgm.isPlaying());
  EXPECT_TRUE(bgm.loop);

  manager->SetBgmEnabled(true);
  EXPECT_TRUE(bgm.isPlaying());
  manager->SetBgmEnabled(false);
  EXPECT_FALSE(bgm.isPlaying());

  // Switched on again, so that the silence checked below comes from StopBgm and not from the
  // switch.
  manager->SetBgmEnabled(true);
  manager->StopBgm();
  EXPECT_FALSE(bgm.isPlaying());
  EXPECT_EQ(bgm.clip, nullptr);
}

TEST_F(AudioManagerTest, VolumesAreClampedAndTheMasterVolumeReachesTheListener) {
  struct Case {
    float set;
    float stored;
  };
  // 1.5 is cut to 1, -2 is raised to 0 and 0.25 passes unchanged, so the stored range is 0 to 1.
  for (const Case c : {Case{1.5f, 1.0f}, Case{-2.0f, 0.0f}, Case{0.25f, 0.25f}}) {
    manager->SetTotalVolume(c.set);
    EXPECT_FLOAT_EQ(manager->TotalVolume(), c.stored);
    EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), c.stored);
    manager->SetBgmVolume(c.set);
    EXPECT_FLOAT_EQ(manager->BgmVolume(), c.stored);
    EXPECT_FLOAT_EQ(manager->BgmAudio->volume, c.stored);
    manager->SetAudioVolume(c.set);
    EXPECT_FLOAT_EQ(manager->AudioVolume(), c.stored);
  }
  // The listener's volume is reached through a static call and belongs to no single manager, so it
  // is put back to full for the tests that follow.
  manager->SetTotalVolume(1.0f);
}

TEST_F(AudioManagerTest, SoundVolumeReachesLentSourcesAtOnceAndChannelsAtTheirNextSound) {
  manager->PlayAudio("resurrection", 0, AudioChannel::None);
  manager->PlayAudio("resurrection", 0, AudioChannel::Coin);
  Load();
  manager->SetAudioVolume(0.5f);
  EXPECT_FLOAT_EQ(manager->usingAudioSources[0]->volume, 0.5f);
  EXPECT_FLOAT_EQ(Channel(AudioChannel::Coin).volume, 1.0f);

  // Preparing the channel for a new sound is what brings the current volume, 0.5, onto its source.
  manager->PlayAudio("coin", 0, AudioChannel::Coin);
  Load();
  EXPECT_FLOAT_EQ(Channel(AudioChannel::Coin).volume, 0.5f);
}

TEST_F(AudioManagerTest, LoopsKeepTheirSourceForTheirKeepTimeOrForGood) {
  // The second argument is the keep time in milliseconds. With 0 the source stays lent for good;
  // with 500 it goes back to the idle list after that time.
  manager->PlayAudio_Loop("coin", 0, 0, AudioChannel::None);
  manager->PlayAudio_Loop("coin", 500, 0, AudioChannel::None);
  Load();
  ASSERT_EQ(manager->usingAudioSources.size(), 2u);
  const Handle<AudioSource> endless = manager->usingAudioSources[0];
  const Handle<AudioSource> timed = manager->usingAudioSources[1];
  EXPECT_TRUE(endless->loop);

  AfterMs(500);
  ASSERT_EQ(manager->usingAudioSources.size(), 1u);
  EXPECT_EQ(manager->usingAudioSources[0], endless);
  ASSERT_EQ(manager->idleAudioSources.size(), 1u);
  EXPECT_EQ(manager->idleAudioSources[0], timed);

  AfterMs(60'000);
  Frames(120);  // the null backend follows the game clock: a loop sounds on past its clip's length
  EXPECT_TRUE(endless->isPlaying());
  EXPECT_EQ(manager->usingAudioSources.size(), 1u);
}

TEST_F(AudioManagerTest, SoundsWhoseWaitsEndAfterTheManagerIsGoneAreDropped) {
  manager->PlayAudio("coin", 200, AudioChannel::None);
  manager->PlayAudio("coin", 0, AudioChannel::Coin);
  Load();  // these two wait for their delay and their recycle
  manager->PlayBgm("BGM");
  manager->PlayAudio("coin", 0, AudioChannel::None);  // these two for their loads
  engine::Destroy(&manager->node());
  Frames(1);
  EXPECT_FALSE(AudioManager::haveInstance());
  // Long enough for the 200 ms delay and the coin's recycle to run out. Nothing is expected
  // afterwards, because the test passes when none of the waiting sounds touches the destroyed
  // manager.
  AfterMs(5'000);
  Frames(2);
}

TEST_F(AudioManagerTest, UIAudioPlaysTheSoundsOfItsPointerEvents) {
  auto* button = engine.activeScene().CreateNode("Button")->AddComponent<game::UIAudio>();
  button->ClickAudio = "ui_select";
  // This clip is handed over already loaded, and the test keeps its reference until the release at
  // the end. ClickAudio, by contrast, is a name that is loaded only on the click.
  button->ClickAudioRes = {"coin", store.LoadBlocking<engine::AudioClip>("coin")};
  button->ExitAudio = "ui_wrong";
  engine::PointerEventData event;
  auto Played = [&] {
    Load();
    std::vector<std::string> names;
    for (const auto& source : manager->usingAudioSources) names.push_back(source->clip->name());
    std::sort(names.begin(), names.end());  // a loaded reference plays before a name loads
    return names;
  };

  button->OnPointerClick(event);
  EXPECT_EQ(Played(), (std::vector<std::string>{"coin", "ui_select"})) << "both click sounds";
  button->OnPointerEnter(event);
  EXPECT_EQ(Played().size(), 2u) << "no enter sound set";
  button->OnPointerExit(event);
  // The two click sounds are still playing, as too little time has passed to recycle them, so the
  // exit sound makes three.
  EXPECT_EQ(Played(), (std::vector<std::string>{"coin", "ui_select", "ui_wrong"}));
  store.Release("coin");
}

}  // namespace
