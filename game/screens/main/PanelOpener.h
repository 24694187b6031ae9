// Opening a screen by its class name through the UI system, so a menu can offer
// screens whose code lives in other families without knowing their classes.
#pragma once
#include <string>

namespace game {

class UIBase;

// Shows the registered panel of that class at once; otherwise loads it in the
// background and shows it when it arrives, but only while `requester` (when given)
// still shows, so a late load never pops up over a run. A class the registry does
// not know: the warning "找不到UI：" with the name, and nothing else.
void ShowPanelByName(const std::string& className, UIBase* requester = nullptr);

}  // namespace game
