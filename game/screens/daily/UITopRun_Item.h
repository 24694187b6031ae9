// One row of the weekly ranking: background, avatar, avatar frame, name and score.
// Avatars loaded by key are released when the row hides or shows another one, and
// a load that completes after the row moved on is released unseen.
#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "game/framework/ui/UIBase.h"

namespace engine {
class Image;
class Sprite;
class TextLabel;
}  // namespace engine

namespace game {

struct TopRunData;

class UITopRun_Item : public UIBase {
 public:
  engine::Handle<engine::Image> imgBG;
  engine::Handle<engine::Image> imgHead;
  engine::Handle<engine::Image> imgHeadFrame;
  engine::Handle<engine::TextLabel> txtName;
  engine::Handle<engine::TextLabel> txtScore;

  glm::vec4 bgColor() const;
  void SetBgColor(const glm::vec4& color);

  void Show() override;
  // Hides the row and drops its avatar (and frame).
  void Hide() override;

  void SetData(const std::string& name, int score);
  void SetData(const std::string& headName, const std::string& name, int score);
  void SetData(std::shared_ptr<engine::Sprite> head, const std::string& name, int score);
  void SetData(const TopRunData& data);

  void OnDestroyed() override;

 private:
  enum class Slot { Head, Frame };
  // Starts the load of `key` into the slot; only the row's latest request may write.
  void LoadInto(Slot slot, const std::string& key);
  void DropSprites();

  int _generation = 0;
  std::string _heldHead, _heldFrame;  // keys this row holds a reference to
};

}  // namespace game
