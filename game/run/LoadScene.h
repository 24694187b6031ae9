// The boot scene's driver: loads the settings, picks the language from the system's,
// starts localisation, shows the loading screen, loads every table and asks for the
// game scene. Until the switch, the power key opens the quit dialog.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/SystemLanguage.h"

namespace game {

// The language index for the system language: Chinese and Simplified Chinese 0,
// Traditional Chinese 1, anything else 2.
int LanguageIndexFor(engine::SystemLanguage systemLanguage);

class LoadScene : public engine::Component {
 public:
  std::string nextScene;  // the game scene's key in the asset store

  void OnStarted() override;
  void Update() override;
};

}  // namespace game
