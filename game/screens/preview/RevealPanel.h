// The reveal panel of a new character or board (UIGetView), loaded through the UI
// system by class name, so the previews and the skins screen never make one themselves.
#pragma once
#include <string>

namespace game {

// Loads UIGetView through the UI system and shows it with the skin's name; `board` says
// whether a board is revealed. Nothing, with the UI system's log line, when it has no such panel.
void ShowRevealPanel(const std::string& name, bool board);

}  // namespace game
