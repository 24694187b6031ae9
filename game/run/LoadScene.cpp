#include "game/run/LoadScene.h"

namespace game {

int LanguageIndexFor(const std::string&) { return 2; }
void LoadScene::OnStarted() {}
void LoadScene::Update() {}

}  // namespace game
