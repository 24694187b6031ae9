/*
 * Shows what a box can contain, with amounts and chances. Show collects the reward rows whose
 * boxType matches, grows a list of copied row widgets to fit, and has each widget fill itself
 * through SetData. Rows are hidden and reused between boxes rather than destroyed, so every Show
 * must set each row's visibility again. FormatP2 writes the chances as percentages in ICU's
 * default locale.
 */
#include "game/screens/shop/UIDlgBoxRewardsDetail.h"

#include <optional>

#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/RenderContent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/config/ConfigTables.h"
#include "game/framework/AssetsManager.h"
#include "game/screens/shop/ShopText.h"

namespace game {

namespace {
std::shared_ptr<engine::Sprite> SpriteAt(const std::string& address) {
  // An empty address means no picture, so passing one to SetSprite clears the image.
  if (address.empty() || !AssetsManager::haveInstance()) return nullptr;
  std::shared_ptr<engine::SpriteAsset> asset = AssetsManager::Instance()->GetSpriteAs<engine::SpriteAsset>(address);
  return asset ? asset->sprite : nullptr;
}

void SetSprite(const engine::Handle<engine::Image>& image, const std::string& address) {
  if (engine::Image* i = image.get()) i->sprite = SpriteAt(address);
}

void SetText(const engine::Handle<engine::TextLabel>& label, const std::string& text) {
  if (engine::TextLabel* l = label.get()) l->text = text;
}

// A skin's name comes from its skin row, which the language switch renames in place.
std::string ItemName(const TbItem& item) {
  constexpr int kCharacterSkin = 4, kBoardSkin = 5;
  // A skin item without a skin row falls through to the item's own name at the end.
  if (item.Class == kCharacterSkin)
    if (const TbCharacterSkin* skin = TbCharacterSkinList::GetData(item.Id)) return skin->Name;
  if (item.Class == kBoardSkin)
    if (const TbBoardSkin* board = TbBoardSkinList::GetData(item.Id)) return board->Name;
  return LocalisedName(item.Name);
}
}  // namespace

// Takes a fraction, not a percentage: 0.5 is scaled by 100 and shows as 50.00 with a percent sign,
// in the locale's own style. The formatter is kept between calls because building it costs far
// more than using it.
std::string FormatP2(double fraction) {
  namespace number = icu::number;
  // Rebuilt only when the default culture changes.
  static std::string locale;
  static std::optional<number::LocalizedNumberFormatter> formatter;
  const icu::Locale& current = icu::Locale::getDefault();
  if (!formatter || locale != current.getName()) {
    locale = current.getName();
    formatter = number::NumberFormatter::withLocale(current)
                    .unit(icu::MeasureUnit::getPercent())
                    .scale(number::Scale::powerOfTen(2))
                    .precision(number::Precision::fixedFraction(2))
                    .roundingMode(UNUM_ROUND_HALFUP);  // a half rounds away from zero: 3.125% shows 3.13%
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString text = formatter->formatDouble(fraction, status).toString(status);
  // If ICU fails, the number is still shown, but without the two-decimal rounding or the locale's
  // style.
  if (U_FAILURE(status)) return engine::Format("{0}%", fraction * 100.0);
  std::string utf8;
  text.toUTF8String(utf8);
  return utf8;
}

// Returns whether the row has something to show; the dialog uses the result directly as the row's
// visibility.
bool UIBoxRewardChancesItem::SetData(const TbBoxRewardsConfigs& row) {
  const TbItem* item = TbItemList::GetData(row.itemId);
  if (!item) {
    engine::LogError(engine::Format("Can't find item. Id:{0}", row.itemId));
    // The widget may hold a previous box's reward, so its old picture and texts are wiped.
    SetSprite(imgRewardIcon, "");
    for (const auto* label : {&textRewardName, &textRewardAmount, &textRewardChances}) SetText(*label, "");
    return false;
  }
  SetSprite(imgRewardIcon, item->Icon);
  SetText(textRewardName, ItemName(*item));
  // One amount stands alone and several show as first and last: 1, 2, 5 gives "1 - 5". The list is
  // not sorted here, so its order decides the range.
  const std::vector<int>& amounts = row.AmountList;
  if (amounts.size() < 2)
    SetText(textRewardAmount, amounts.empty() ? std::string() : std::to_string(amounts.front()));
  else
    SetText(textRewardAmount, engine::Format("{0} - {1}", amounts.front(), amounts.back()));
  SetText(textRewardChances, FormatP2(row.chance));
  return true;
}

void UIDlgBoxRewardsDetail::OnStarted() {
  if (engine::Button* b = btnClose.get()) b->onClick.Add([this] { Hide(); }, this);
}

void UIDlgBoxRewardsDetail::Show(BoxType boxType, const std::string& boxName) {
  UIDialog::Show();
  SetText(textBoxName, boxName);
  const int boxId = static_cast<int>(boxType);
  const TbItem* boxItem = TbItemList::GetData(boxId);
  if (!boxItem) engine::LogError(engine::Format("Can't find item. Id:{0}", boxId));
  // Without the item the icon is cleared, so the previous box's picture does not remain.
  SetSprite(ImgBoxIcon, boxItem ? boxItem->Icon : std::string());

  // The pointers refer to entries of the config list and are used only within this call.
  std::vector<const TbBoxRewardsConfigs*> rows;
  for (const TbBoxRewardsConfigs& row : TbBoxRewardsConfigsList::List())
    if (row.boxType == boxId) rows.push_back(&row);
  UIBoxRewardChancesItem* source = boxRewardChancesItem.get();
  // The template row stays hidden; made rows are kept for the next box.
  if (source) source->node().SetActive(false);
  // Only the shortfall is made: with 3 rows kept and 5 needed, two copies are added.
  while (source && boxRewardChancesItemList.size() < rows.size()) {
    engine::Node* copy = engine::Instantiate(source->node(), source->node().parent());
    UIBoxRewardChancesItem* item = copy ? copy->GetComponent<UIBoxRewardChancesItem>() : nullptr;
    // Stops the loop, because the list would not grow and the condition would stay true forever.
    if (!item) break;
    boxRewardChancesItemList.emplace_back(item);
  }
  // Covers all kept rows, not just the needed ones: with 5 kept and 3 needed, the last two are
  // hidden. The index test comes first, so rows is never read past its end.
  for (size_t i = 0; i < boxRewardChancesItemList.size(); ++i) {
    UIBoxRewardChancesItem* item = boxRewardChancesItemList[i].get();
    if (!item) continue;
    // A row whose item is missing stays hidden; the others still show.
    item->node().SetActive(i < rows.size() && item->SetData(*rows[i]));
  }
}

void UIDlgBoxRewardsDetail::Hide() {
  UIDialog::Hide();
  // Hides the rows but keeps them in the list, ready for the next Show.
  for (const engine::Handle<UIBoxRewardChancesItem>& handle : boxRewardChancesItemList)
    if (UIBoxRewardChancesItem* item = handle.get()) item->node().SetActive(false);
}

}  // namespace game
