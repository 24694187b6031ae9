// Reward icons that burst out at a point and fly into a target, such as coins
// flying into the top bar's gold counter. Icons are copies of a template child,
// made on demand and pooled: a finished icon waits in idleItems for the next effect.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/motion/Ease.h"

namespace engine {
class Node;
struct Sprite;
}  // namespace engine

namespace game {

class UIGetItemEffect : public engine::Component {
 public:
  // The icon: a node with an image, placed where the copies live (its parent is theirs).
  engine::Handle<engine::Node> objTemplate;
  float showTime = 0.2f;
  engine::Ease showEase = engine::Ease::OutQuart;
  float showRadius = 10.0f;  // half-width of the square the icons burst into, in world units
  float moveTime = 1.0f;
  engine::Ease moveEase = engine::Ease::OutQuart;
  float hideTime = 0.2f;
  engine::Ease hideEase = engine::Ease::OutQuart;

  std::vector<engine::Handle<engine::Node>> lstItems;  // icons in flight
  std::deque<engine::Handle<engine::Node>> idleItems;  // icons free for reuse

  // Starts `count` icons showing `sprite` at world position `pos`, bursting out and then
  // flying to `target`. endEvent runs once per icon, when that icon has finished.
  // Icon i starts to grow 0.05 s after icon i - 1; everything runs in tweens.
  void ShowEffect(glm::vec3 pos, std::shared_ptr<engine::Sprite> sprite, int count, glm::vec3 target,
                  std::function<void()> endEvent = nullptr);

 private:
  engine::Node* GetItem();
  void ReturnItem(engine::Node& icon);
};

}  // namespace game
