// Decorates a toolkit toggle on the same node: swaps an icon's sprite, switches a
// selection image and recolours a label as the toggle turns on and off. The
// normal sprite and colour are captured when it starts.
#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class TextLabel;
class Toggle;
struct Sprite;
}  // namespace engine

namespace game {

class UIToggleEx : public engine::Component {
 public:
  engine::Handle<engine::Image> Icon;
  engine::Handle<engine::Image> SelectedIcon;  // enabled exactly while on
  std::shared_ptr<engine::Sprite> SelectedIconImg;
  engine::Handle<engine::TextLabel> txtLabel;
  glm::vec4 selectedLabelColor{1.0f};

  // Found on the same node when it starts.
  engine::Handle<engine::Toggle> toggle;
  // Captured when it starts.
  std::shared_ptr<engine::Sprite> normalIconImg;
  glm::vec4 normalLabelColor{1.0f};

  void OnStarted() override;

 private:
  void OnValueChanged(bool isOn);
};

}  // namespace game
