// Field registration for the panel class tree: each concrete screen registers
// its own fields and adds its base's with one call, so that every template can
// set animator, defaultShow, SortOrder and transDlg.
//
//   static const engine::RegisterComponent<UIMain> registerUIMain("UIMain", [](auto& f) {
//     UIPanelFields(f);   // or UIBaseFields, UIDialogFields
//     f.Field("btnStart", &UIMain::btnStart);
//   });
#pragma once
#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/motion/Animator.h"
#include "engine/render/RenderContent.h"
#include "game/framework/ui/UIBase.h"
#include "game/framework/ui/UIDialog.h"

namespace game {

template <class T>
void UIBaseFields(engine::FieldTable<T>& f) {
  f.Field("animator", &UIBase::animator);
}

template <class T>
void UIPanelFields(engine::FieldTable<T>& f) {
  UIBaseFields(f);
  f.Field("defaultShow", &UIPanel::defaultShow);
  f.Field("SortOrder", &UIPanel::SortOrder);
}

template <class T>
void UIDialogFields(engine::FieldTable<T>& f) {
  UIPanelFields(f);
  f.Field("transDlg", &UIDialog::transDlg);
}

// Sprite fields are asset keys in content, read through the store as sprite assets:
//   f.Setter<SpriteRef>("SelectedIconImg", [](UIToggleEx& t, const SpriteRef& r) { t.SelectedIconImg = SpriteOf(r); },
//            &UIToggleEx::SelectedIconImg);  // the member a copy takes
using SpriteRef = engine::AssetRef<engine::SpriteAsset>;
inline std::shared_ptr<engine::Sprite> SpriteOf(const SpriteRef& ref) { return ref ? ref.get()->sprite : nullptr; }

}  // namespace game
