// The reveal panel of a new character or board (UIGetView), reached by class name so
// that the previews and the skins screen need none of its code.
#pragma once
#include <string>

namespace game {

// Loads UIGetView through the UI system and shows it with the skin's name; `board` says
// whether a board is revealed. Nothing, with the UI system's log line, when it has no such panel.
void ShowRevealPanel(const std::string& name, bool board);

}  // namespace game
