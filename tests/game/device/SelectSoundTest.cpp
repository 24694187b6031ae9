/*
 * Checks that moving the selection in a button row makes the audio manager play the ui_select
 * clip, while the selection made on activation stays silent. The fixture installs the default
 * hooks and starts the audio manager; the test then moves the row one step right and looks at the
 * manager's list of sources in use.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/device/GamePadHooks.h"
#include "game/device/GamePad_ButtonsH.h"
#include "game/framework/AudioManager.h"
#include "tests/game/framework/FrameworkFixture.h"

namespace {

// The default hooks with the real audio manager over the null backend and the game's sounds.
class SelectSoundTest : public game::testing::FrameworkFixture {
 protected:
  // Set returns the hooks it replaces, and the destructor puts them back so that no pointer to
  // this fixture's member outlives it.
  SelectSoundTest() : previousHooks(game::GamePadHooks::Set(&defaultHooks)) {
    audioManager = game::AudioManager::Init(nullptr);
    Frames(1);
  }
  ~SelectSoundTest() override { game::GamePadHooks::Set(previousHooks); }

  game::GamePadHooks defaultHooks;
  game::GamePadHooks* previousHooks;
  game::AudioManager* audioManager = nullptr;
};

TEST_F(SelectSoundTest, MovingTheSelectionPlaysUiSelectOnAPooledSource) {
  engine::Node* panel = engine.activeScene().CreateNode("Panel");
  panel->SetActive(false);
  auto* row = panel->AddComponent<game::GamePad_ButtonsH>();
  for (const char* name : {"b0", "b1"}) row->lstButtons.push_back(panel->CreateChild(name)->AddComponent<engine::Button>());
  row->defButton = row->lstButtons[0];
  panel->SetActive(true);
  Frames(2);
  EXPECT_TRUE(audioManager->usingAudioSources.empty()) << "the first selection is silent";

  row->OnRightClick();
  Frames(2);  // the clip loads on a later frame
  ASSERT_EQ(audioManager->usingAudioSources.size(), 1u);
  const engine::AudioSource* source = audioManager->usingAudioSources[0].get();
  ASSERT_NE(source->clip, nullptr);
  EXPECT_EQ(source->clip->name(), "ui_select");
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
