// The node's text label as the target of a self-localising text. It holds the
// label by handle, so a label destroyed first reads as empty and takes no text.
#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "game/localisation/LocalBase.h"

namespace engine {
class TextLabel;
}

namespace game {

class LocalTextLabel final : public ILocalTextTarget {
 public:
  explicit LocalTextLabel(engine::TextLabel* label) : label_(label) {}

  std::string GetText() const override;
  void SetText(const std::string& text) override;

 private:
  engine::Handle<engine::TextLabel> label_;
};

}  // namespace game
