/*
 * Runs each reward icon through a chain of tweens: grow while spreading out, fly to the target,
 * shrink, then return to the pool. Each completion callback starts the next step, and the chain
 * holds handles, so it stops quietly if the effect or the icon is destroyed, and endEvent is then
 * not called for that icon.
 */
#include "game/framework/ui/UIGetItemEffect.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Image.h"

namespace game {
namespace {

constexpr float kStaggerSec = 0.05f;

}  // namespace

engine::Node* UIGetItemEffect::GetItem() {
  engine::Node* icon = nullptr;
  // Pooled icons may have been destroyed meanwhile; their empty handles are dropped until a live
  // one turns up or the queue runs out.
  while (!icon && !idleItems.empty()) {
    icon = idleItems.front().get();
    idleItems.pop_front();
  }
  if (!icon) {
    engine::Node* source = objTemplate.get();
    if (!source) {
      engine::LogWarning("UIGetItemEffect: no icon template on " + node().Path());
      return nullptr;
    }
    icon = engine::Instantiate(*source, source->parent());
    if (!icon) return nullptr;
  }
  icon->SetActive(true);
  lstItems.emplace_back(icon);
  return icon;
}

void UIGetItemEffect::ReturnItem(engine::Node& icon) {
  icon.SetActive(false);
  // Only icons in flight stay listed, so the list does not grow with every effect.
  std::erase(lstItems, engine::Handle<engine::Node>(&icon));
  idleItems.emplace_back(&icon);
}

void UIGetItemEffect::ShowEffect(glm::vec3 pos, std::shared_ptr<engine::Sprite> sprite, int count, glm::vec3 target,
                                 std::function<void()> endEvent) {
  const engine::Handle<UIGetItemEffect> self(this);
  engine::Random& random = engine::Random::Shared();
  for (int i = 0; i < count; ++i) {
    engine::Node* icon = GetItem();
    // Icons already started carry on, so endEvent can run fewer than count times.
    if (!icon) return;
    if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = sprite;
    engine::Transform& t = icon->transform();
    t.SetPosition(pos);
    t.SetLocalScale(glm::vec3(0.0f));
    const float dx = random.Range(-showRadius, showRadius);
    const float dy = random.Range(-showRadius, showRadius);
    engine::Tween::Move(t, {pos.x + dx, pos.y + dy, pos.z}, moveTime).SetEase(showEase);

    const engine::Handle<engine::Node> item(icon);
    auto finished = [self, item, endEvent] {
      UIGetItemEffect* effect = self.get();
      engine::Node* n = item.get();
      if (!effect || !n) return;
      // Returning the icon first lets an endEvent that starts another effect reuse it at once.
      effect->ReturnItem(*n);
      if (endEvent) endEvent();
    };
    auto arrived = [self, item, finished] {
      UIGetItemEffect* effect = self.get();
      engine::Node* n = item.get();
      if (!effect || !n) return;
      engine::Tween::Scale(n->transform(), 0.0f, effect->hideTime).SetEase(effect->hideEase).OnComplete(finished);
    };
    auto grown = [self, item, target, arrived] {
      UIGetItemEffect* effect = self.get();
      engine::Node* n = item.get();
      if (!effect || !n) return;
      engine::Tween::Move(n->transform(), target, effect->moveTime).SetEase(effect->moveEase).OnComplete(arrived);
    };
    // With the default times, icon 3 waits 0.15 s, is full size at 0.35 s, arrives at 1.35 s and
    // is gone at 1.55 s.
    engine::Tween::Scale(t, 1.0f, showTime).SetEase(showEase).SetDelay(kStaggerSec * static_cast<float>(i)).OnComplete(grown);
  }
}

}  // namespace game
