/*
 * Gives the daily screens null-tolerant helpers for labels, nodes and images, plus lookups that
 * fall back step by step until something can be shown. Sprites come from the asset manager by key,
 * and texts from the local string table, where an empty result counts as missing. The screens'
 * command handler is added to and removed from SimulatorUI here.
 */
#include "game/screens/daily/DailyCommon.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/RenderContent.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/config/ConfigTables.h"
#include "game/device/SimulatorUI.h"
#include "game/framework/AssetsManager.h"
#include "game/localisation/LocalManager.h"

namespace game::daily {

// Pair each call with LeaveCommands before the object is destroyed, because SimulatorUI is handed
// a plain pointer to it.
void ScreenCommands::TakeCommands() { SimulatorUI::AddInputHandler(this); }
void ScreenCommands::LeaveCommands() { SimulatorUI::RemoveInputHandler(this); }

void SetText(const engine::Handle<engine::TextLabel>& label, const std::string& text) {
  if (engine::TextLabel* l = label.get()) l->text = text;
}

void SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

std::string Text(const std::string& key, const std::string& def) {
  return LocalManager::Instance().GetLocalText(key, def);
}

std::shared_ptr<engine::Sprite> SpriteOf(const std::string& key) {
  // An empty key or an absent asset manager gives nullptr without a log line; only a failed lookup
  // is logged.
  if (key.empty() || !AssetsManager::haveInstance()) return nullptr;
  std::shared_ptr<engine::SpriteAsset> asset = AssetsManager::Instance()->GetSpriteAs<engine::SpriteAsset>(key);
  if (!asset) {
    engine::LogWarning("Daily: no sprite " + key);
    return nullptr;
  }
  return asset->sprite;
}

void ShowSprite(const engine::Handle<engine::Image>& image, const std::string& key) {
  engine::Image* target = image.get();
  if (!target) return;
  if (std::shared_ptr<engine::Sprite> sprite = SpriteOf(key)) target->sprite = std::move(sprite);
}

// For item 7 the key is "DailyItem_7"; without that text the table row's Name is tried as a key,
// then shown as it is, and without a row the result is "7".
std::string ItemName(int itemId) {
  const LocalManager& local = LocalManager::Instance();
  const std::string key = "DailyItem_" + std::to_string(itemId);
  if (std::string text = local.GetLocalText(key); !text.empty()) return text;
  const TbItem* item = TbItemList::GetData(itemId);
  if (!item) return std::to_string(itemId);
  std::string text = local.GetLocalText(item->Name);
  return text.empty() ? item->Name : text;
}

}  // namespace game::daily

namespace game::daily {

std::string SkinName(const TbCharacterSkin& skin) {
  // Skin 3 looks up "TbCharacterSkin.3.Name".
  const std::string key = "TbCharacterSkin." + std::to_string(skin.Id) + ".Name";
  std::string text = LocalManager::Instance().GetLocalText(key);
  return text.empty() ? skin.Name : text;
}

}  // namespace game::daily
