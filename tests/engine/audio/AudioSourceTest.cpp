/*
 * Plays audio sources on the null backend, where a sound ages with engine steps instead of the
 * wall clock, so tests can tell on which step it ends. They add sources to a node, play them, step
 * in eighths of a second, then ask both the source and the backend, since a voice left running
 * would show in the backend's count alone. Listener volume is static and shared between tests, so
 * the fixture puts it back to 1 afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace {

using engine::AudioBackend;
using engine::AudioBackendKind;
using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioListener;
using engine::AudioSource;
using engine::AudioSystem;
using engine::Engine;
using engine::Node;

// Exact in binary, so "0.5 s have passed" is exact too.
constexpr float kDt = 0.125f;

// Made without samples: the null backend needs just the length.
AudioClipPtr Clip(float lengthSec) { return std::make_shared<AudioClip>("clip", lengthSec, 22050, 1); }

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() { engine.AddSystem(&audio); }
  ~AudioSourceTest() override { AudioListener::SetVolume(1.0f); }

  AudioSource* AddSource(Node* on, AudioClipPtr clip, bool loop = false) {
    auto* source = on->AddComponent<AudioSource>();
    // Set after AddComponent, when a source on an active node is already enabled. A test of
    // playOnEnable therefore has to start from an inactive node.
    source->clip = std::move(clip);
    source->loop = loop;
    return source;
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine.Step(kDt);
  }
  AudioBackend& backend() { return audio.backend(); }

  Engine engine;
  AudioSystem audio{engine, AudioBackendKind::Null};
  // Declared last because its initializer uses the engine.
  Node* node = engine.activeScene().CreateNode("Speaker");
};

TEST_F(AudioSourceTest, OneShotSoundsUntilItsLengthOfGameTimeHasPassed) {
  const std::vector<int16_t> halfSecond(11025, 1000);
  AudioSource* source = AddSource(node, engine::CreateAudioClip("half", halfSecond, 22050, 1));
  ASSERT_NE(source->clip, nullptr);
  // Moves the engine clock off zero before playing, so the length has to count from Play() and not
  // from the engine's start.
  Steps(1);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Steps(3);  // 0.375 s
  EXPECT_TRUE(source->isPlaying());
  Steps(1);  // 0.5 s
  // The end is inclusive: after exactly 0.5 s the sound is over and its voice is free.
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(backend().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, LoopSoundsUntilStopped) {
  AudioSource* source = AddSource(node, Clip(0.5f), true);
  source->Play();
  Steps(24);  // six passes
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(backend().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, PlayingAgainRestartsFromTheBeginning) {
  AudioSource* source = AddSource(node, Clip(0.5f));
  source->Play();
  Steps(3);
  // Restarts at 0.375 s. Three more steps make 0.75 s since the first Play() but 0.375 s since
  // this one, so the sound still has a step to go.
  source->Play();
  Steps(3);
  EXPECT_TRUE(source->isPlaying());
  Steps(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(backend().PlayingCount(), 0) << "the first sound must not linger on another voice";
}

TEST_F(AudioSourceTest, SeveralSourcesOnOneNodePlayOnTheirOwn) {
  AudioSource* shortOne = AddSource(node, Clip(0.25f));
  AudioSource* longOne = AddSource(node, Clip(0.5f));
  AudioSource* looping = AddSource(node, Clip(0.25f), true);
  shortOne->Play();
  longOne->Play();
  looping->Play();
  EXPECT_EQ(backend().PlayingCount(), 3);
  // 0.25 s: the short one-shot ends while the loop of the same length goes on.
  Steps(2);
  EXPECT_FALSE(shortOne->isPlaying());
  EXPECT_TRUE(longOne->isPlaying());
  looping->Stop();
  EXPECT_TRUE(longOne->isPlaying());
  Steps(2);
  EXPECT_FALSE(longOne->isPlaying());
}

TEST_F(AudioSourceTest, AFinishedSourceCannotStopTheSoundThatTookItsVoice) {
  AudioSource* first = AddSource(node, Clip(0.25f));
  AudioSource* second = AddSource(node, Clip(1.0f));
  first->Play();
  Steps(2);
  second->Play();
  // The finished source still holds its old voice, which names the same slot. The slot number
  // alone cannot tell the two sounds apart, so Stop() on the old voice has to notice that the slot
  // has moved on.
  ASSERT_EQ(second->voice().slot, first->voice().slot) << "the test needs the freed voice to be reused";
  first->Stop();
  EXPECT_FALSE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());
}

TEST_F(AudioSourceTest, DisablingDeactivatingOrDestroyingStopsTheSound) {
  struct Case {
    const char* name;
    std::function<void(Engine&, Node*, AudioSource*)> act;
  };
  const Case cases[] = {
      {"source disabled", [](Engine&, Node*, AudioSource* s) { s->SetEnabled(false); }},
      {"node deactivated", [](Engine&, Node* n, AudioSource*) { n->SetActive(false); }},
      {"parent deactivated", [](Engine&, Node* n, AudioSource*) { n->parent()->SetActive(false); }},
      {"node destroyed", [](Engine& e, Node* n, AudioSource*) {
         engine::Destroy(n);
         // Destroy() takes effect during a step, unlike DestroyImmediate() below.
         e.Step(kDt);
       }},
      {"node destroyed at once", [](Engine&, Node* n, AudioSource*) { engine::DestroyImmediate(n); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* child = node->CreateChild("Child");
    // Becomes empty once the node is destroyed, so the cleanup below touches the child just in the
    // cases that leave it alive.
    const engine::Handle<Node> handle(child);
    // Looping, so silence after the action cannot come from the clip running out.
    AudioSource* source = AddSource(child, Clip(0.5f), true);
    source->Play();
    ASSERT_EQ(backend().PlayingCount(), 1);
    c.act(engine, child, source);
    EXPECT_EQ(backend().PlayingCount(), 0);
    // Undoes the case that switches off the parent; otherwise the next child would start out
    // inactive.
    node->SetActive(true);
    if (Node* left = handle.get()) engine::DestroyImmediate(left);
  }
}

TEST_F(AudioSourceTest, PlayOnEnablePlaysEachTimeTheSourceBecomesActive) {
  node->SetActive(false);
  AudioSource* source = AddSource(node, Clip(0.5f), true);
  source->playOnEnable = true;
  EXPECT_FALSE(source->isPlaying());
  node->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  node->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  node->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, RefusedPlaysLogOneLineAndPlayNothing) {
  struct Case {
    const char* name;
    AudioClipPtr clip;
    bool enabled;
    const char* logged;
  };
  // The disabled source does have a clip, so its refusal can come from its state alone.
  const Case cases[] = {
      {"no clip", nullptr, true, "has no clip"},
      {"disabled source", Clip(0.5f), false, "disabled source on 'Speaker'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSource* source = AddSource(node, c.clip);
    source->SetEnabled(c.enabled);
    engine::CaptureLog log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "AUDIO:"));
    EXPECT_TRUE(log.Contains(c.logged)) << log.lines()[0].message;
  }
}

TEST_F(AudioSourceTest, ListenerVolumeScalesEverySoundAtOnce) {
  AudioSource* source = AddSource(node, Clip(0.5f), true);
  source->volume = 0.5f;
  source->Play();
  EXPECT_FLOAT_EQ(backend().MixedVolume(source->voice()), 0.5f);

  AudioListener::SetVolume(0.5f);
  // 0.5 * 0.5, with no step in between: listener volume reaches playing sounds at once. A source's
  // own volume is picked up on the next step, as the check below shows with 1.0 * 0.5.
  EXPECT_FLOAT_EQ(backend().MixedVolume(source->voice()), 0.25f);

  source->volume = 1.0f;
  Steps(1);
  EXPECT_FLOAT_EQ(backend().MixedVolume(source->voice()), 0.5f) << "a playing sound follows its source's volume";

  AudioListener::SetVolume(1.5f);
  // Volumes are clamped to the range 0 to 1.
  EXPECT_FLOAT_EQ(AudioListener::GetVolume(), 1.0f);
  AudioListener::SetVolume(-2.0f);
  EXPECT_FLOAT_EQ(AudioListener::GetVolume(), 0.0f);
  EXPECT_FLOAT_EQ(backend().MixedVolume(source->voice()), 0.0f);
  EXPECT_TRUE(source->isPlaying()) << "silenced, not stopped";

  AudioListener::SetVolume(0.25f);
  // A system created later starts from the listener volume already set, not from 1.
  AudioSystem replacement(engine, AudioBackendKind::Null);
  EXPECT_FLOAT_EQ(replacement.backend().masterVolume(), 0.25f);
}

TEST_F(AudioSourceTest, AFullVoiceTableRefusesTheNextSoundWithOneLine) {
  std::vector<AudioSource*> sources;
  // The <= adds one source more than there are voices; that last one finds the table full.
  for (int i = 0; i <= AudioBackend::kVoiceCount; ++i) sources.push_back(AddSource(node, Clip(0.5f), true));
  for (int i = 0; i < AudioBackend::kVoiceCount; ++i) sources[static_cast<size_t>(i)]->Play();
  engine::CaptureLog log;
  sources.back()->Play();
  EXPECT_FALSE(sources.back()->isPlaying());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("voices are busy"));
  EXPECT_EQ(backend().PlayingCount(), AudioBackend::kVoiceCount);

  // Frees one voice, and the refused source can then play without being set up again.
  sources.front()->Stop();
  sources.back()->Play();
  EXPECT_TRUE(sources.back()->isPlaying());
}

TEST(AudioWithoutASystem, SourcesPlayOnTheNullFallbackFollowingTheEngineClock) {
  Engine engine;
  // Guards the premise: with a system registered, the fallback would not be used.
  ASSERT_EQ(engine.Get<AudioSystem>(), nullptr);
  auto* source = engine.activeScene().CreateNode("Speaker")->AddComponent<AudioSource>();
  source->clip = Clip(0.5f);
  source->Play();
  engine.Step(kDt);
  EXPECT_TRUE(source->isPlaying());
  // With the step above this makes four, 0.5 s in all, the clip's full length.
  for (int i = 0; i < 3; ++i) engine.Step(kDt);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
