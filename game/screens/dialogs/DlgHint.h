// A toast with a short message, an error sound and a short vibration; it hides
// itself 1 s after the last show.
#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "game/framework/ui/UIDialog.h"

namespace engine {
class TextLabel;
}

namespace game {

class DlgHint : public UIDialog {
 public:
  engine::Handle<engine::TextLabel> txtHint;

  void Show() override;
  void Show(const std::string& msg);
};

}  // namespace game
