/*
 * Connects a self-localising text to the label on its node. Creation finds the label, wraps it and
 * passes the wrapper on as the target.
 */
#include "game/localisation/Local_Text.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/TextLabel.h"

namespace game {

std::string LocalTextLabel::GetText() const {
  const engine::TextLabel* label = label_.get();
  return label ? label->text : std::string();
}

void LocalTextLabel::SetText(const std::string& text) {
  if (engine::TextLabel* label = label_.get()) label->text = text;
}

void Local_Text::OnCreated() {
  engine::TextLabel* label = GetComponent<engine::TextLabel>();
  if (!label) {
    engine::LogWarning(std::string(TypeName()) + ": no text label on " + node().Path());
    // Without a label the target stays null, and UpdateInfo then returns without doing anything.
    OnCreate(nullptr);
    return;
  }
  _label = std::make_unique<LocalTextLabel>(label);
  OnCreate(_label.get());
}

}  // namespace game
