/*
 * Fills a language row and carries out the switch it offers. OnCreated finds the labels and the
 * mark by child name, SetData writes them, and a left click opens DlgYesOrNo. Only a yes changes
 * the language, stores it and then runs onClick.
 */
#include "game/screens/settings/UI_LanItem.h"

#include "engine/core/Format.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/UISystem.h"
#include "game/localisation/LanguageList.h"
#include "game/localisation/LocalManager.h"
#include "game/localisation/UIStrings.h"
#include "game/player/GameSettings.h"
#include "game/screens/dialogs/DlgYesOrNo.h"

namespace game {

namespace {

template <class T>
engine::Handle<T> ChildComponent(const engine::Node& node, std::string_view name) {
  const engine::Node* child = node.Find(name);
  // A missing child gives an empty handle, which the users of these fields test for.
  return child ? engine::Handle<T>(child->GetComponent<T>()) : engine::Handle<T>();
}

}  // namespace

void UI_LanItem::OnCreated() {
  text1 = ChildComponent<engine::TextLabel>(node(), "Text1@");
  text2 = ChildComponent<engine::TextLabel>(node(), "Text2@");
  objSelected = engine::Handle<engine::Node>(node().Find("Selected"));
}

bool UI_LanItem::Selected() const {
  const engine::Node* mark = objSelected.get();
  return mark && mark->activeSelf();
}

void UI_LanItem::Selected(bool value) {
  if (engine::Node* mark = objSelected.get()) mark->SetActive(value);
}

void UI_LanItem::SetData(const std::string& lanStr1, const std::string& lanStr2, bool selected) {
  if (engine::TextLabel* label = text1.get()) label->text = lanStr1;
  if (engine::TextLabel* label = text2.get()) label->text = lanStr2;
  Selected(selected);
}

void UI_LanItem::OnPointerClick(engine::PointerEventData& event) {
  if (event.button != engine::PointerButton::Left || !UISystem::haveInstance()) return;
  DlgYesOrNo* dialog = UISystem::Instance()->ShowPanel<DlgYesOrNo>();
  if (!dialog) return;
  // The question is read from the string table now, so it is in the language of this moment.
  const std::string message = engine::Format(UIStrings::ChangeLanguageStr, LanguageListEx::GetLanName(Index));
  // The answer comes later, so the callback holds a handle to the row and gives up if the row has
  // gone by then.
  dialog->Show(message, [row = engine::Handle<UI_LanItem>(this)](bool yes) {
    UI_LanItem* self = row.get();
    if (!yes || !self) return;
    const int index = self->Index;
    // The style and LanIndex are set before onClick, because the dialog's refresh reads LanIndex
    // to choose names and mark.
    LocalManager::Instance().SetStyle(index);
    GameSettings::settings.LanIndex = index;
    GameSettings::Save();
    if (self->onClick) self->onClick();
  });
}

}  // namespace game
