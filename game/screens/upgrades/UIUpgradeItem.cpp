/*
 * Turns three stored numbers, level, duration and price, into the look of one upgrade row, and
 * handles its buy button. SetData stores the numbers and redraws the row. A successful purchase in
 * OnBuyClick goes back through SetData with the new numbers, so filling the row and buying share
 * one drawing path. Each widget is reached through a handle that is tested first, so a row without
 * some of them still draws the rest.
 */
#include "game/screens/upgrades/UIUpgradeItem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/EnumNames.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/player/GameManager.h"
#include "game/screens/ScreenText.h"

namespace game {

namespace {

std::shared_ptr<engine::Sprite> SpriteAt(const std::vector<SpriteRef>& sprites, size_t index) {
  // An index past the end gives null, which SetSprite ignores, so a short sprite list leaves the
  // image with the sprite it already has.
  return index < sprites.size() ? SpriteOf(sprites[index]) : nullptr;
}

void SetSprite(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
  if (image && sprite) image->sprite = sprite;
}

glm::vec3 WorldCentre(const engine::Transform& transform) {
  const engine::RectTransform* rect = engine::AsRect(const_cast<engine::Transform&>(transform));
  if (!rect) return transform.position();
  std::array<glm::vec3, 4> corners;
  rect->GetWorldCorners(corners);
  // Corners 0 and 2 are diagonal opposites, so their mean is the middle of the rectangle wherever
  // its pivot lies.
  return (corners[0] + corners[2]) * 0.5f;
}

const char* UpgradeTypeName(UpgradeItemType type) {
  switch (type) {
    case UpgradeItemType::Skateboard: return "Skateboard";
    case UpgradeItemType::ScoreMultipy: return "ScoreMultipy";
    case UpgradeItemType::Rocket: return "Rocket";
    default: return "Unknow";
  }
}

}  // namespace

void UIUpgradeItem::OnCreated() {
  if (engine::Node* finish = objFinishPanel.get()) finish->SetActive(false);
}

void UIUpgradeItem::OnStarted() {
  // The count is written once, when the row starts; Draw does not touch it.
  if (itemType == UpgradeItemType::Skateboard && GameManager::playerData)
    if (engine::TextLabel* label = txtNum.get()) label->text = FormatN0(GameManager::playerData->SkateBoard);
  if (engine::Button* buy = btnBuy.get()) buy->onClick.Add([this] { OnBuyClick(); }, this);
}

void UIUpgradeItem::SetData(int level, int time, int gold) {
  _level = level;
  _time = time;
  _gold = gold;
  Draw();
}

void UIUpgradeItem::Draw() {
  const int count = static_cast<int>(progressImages.size());
  // Capped at the number of segments. At level 3, segments 0 to 3 are on: 0 takes the first blue,
  // 1 and 2 the second, and 3 is left for the green below.
  const int L = std::min(_level, count);
  for (int i = 0; i < count; ++i) {
    engine::Image* segment = progressImages[i].get();
    if (!segment) continue;
    segment->node().SetActive(i <= L);
    if (i == 0) SetSprite(segment, SpriteAt(progressBlues, 0));
    else if (i < L) SetSprite(segment, SpriteAt(progressBlues, 1));
  }
  // The segment of the current level turns green; past the fifth every segment stays blue.
  int green = -1;
  size_t greenSprite = 0;
  if (L <= 0) green = 0, greenSprite = 0;
  else if (L <= 4) green = L, greenSprite = 1;
  else if (L == 5) green = 5, greenSprite = 2;
  if (green >= 0 && green < count) SetSprite(progressImages[green].get(), SpriteAt(progressGreens, greenSprite));

  // The duration label stays on the sixth segment once the level passes 5: level 6 gives index 5.
  const int numberAt = std::max(0, std::min(L, 5));
  if (engine::TextLabel* number = progressNumber.get()) {
    if (numberAt < count)
      if (const engine::Image* segment = progressImages[numberAt].get()) {
        engine::Transform& label = number->transform();
        // Siblings share a space, so a scaled-to-nothing dialog (its pop animation) still places it.
        if (number->node().parent() == segment->node().parent()) {
          label.SetLocalPosition(segment->transform().localPosition());
        } else {
          // Shifts the label by the distance between the two centres, so the pivots need not
          // match. The finite test keeps a broken result out of the transform.
          const glm::vec3 moved = label.position() + WorldCentre(segment->transform()) - WorldCentre(label);
          if (std::isfinite(moved.x) && std::isfinite(moved.y)) label.SetPosition(moved);
        }
      }
    number->text = engine::ToText(_time);
  }
  if (engine::TextLabel* price = txtGold.get()) price->text = FormatN0(_gold);

  // A level past the last (an edited record) is finished too; a lower level brings the buy back.
  const bool finished = _level >= kLastLevel;
  if (engine::Node* finish = objFinishPanel.get()) finish->SetActive(finished);
  if (engine::Button* buy = btnBuy.get()) buy->node().SetActive(!finished);
}

void UIUpgradeItem::OnBuyClick() {
  // Types numbered above 10 are the consumables; they leave here before any upgrade is tried.
  if (static_cast<int>(itemType) > 10) {
    engine::LogWarning(engine::Format("购买道具:{0}", UpgradeTypeName(itemType)));
    return;
  }
  if (!GameManager::playerData) return;
  int level = 0, time = 0, gold = 0;
  // The three locals are filled by the call. When it returns false the row keeps its old numbers
  // and is not redrawn.
  if (GameManager::UpgradeItem(itemType, level, time, gold)) SetData(level, time, gold);
}

}  // namespace game
