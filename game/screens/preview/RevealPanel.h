// The reveal panel of a new character or board (UIGetView), shown for the previews'
// reveals and the skins screen's purchases.
#pragma once
#include <string>

namespace game {

// Loads UIGetView through the UI system and shows it with the skin's name; `board` says
// whether a board is revealed. Nothing, with the UI system's log line, when it has no such panel.
void ShowRevealPanel(const std::string& name, bool board);

}  // namespace game
