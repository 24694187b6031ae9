/*
 * Tells the engine how content fills the framework's types: one function hands over, type by type,
 * a table that pairs entry names with members. Components go into the registry passed in, under
 * the name content uses for them, while plain structs are registered by C++ type alone, with no
 * name and no registry. Most entries bind a member directly; four sprite entries go through a
 * setter that turns an asset reference into the sprite itself. Nothing is created or loaded here,
 * so this must have run before content that names these types is read.
 */
#include "game/framework/FrameworkContent.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonAsset.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/motion/Tween.h"
#include "engine/platform/AppVersion.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContent.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "game/framework/ActorController.h"
#include "game/framework/AppScreen.h"
#include "game/framework/AssetCollections.h"
#include "game/framework/AssetLoader.h"
#include "game/framework/AssetsManager.h"
#include "game/framework/AudioManager.h"
#include "game/framework/CurvedSettings.h"
#include "game/framework/DevMode.h"
#include "game/framework/FpsShow.h"
#include "game/framework/GameEngine.h"
#include "game/framework/RandomStateMachine.h"
#include "game/framework/ScreenshotManager.h"
#include "game/framework/Singleton.h"
#include "game/framework/SpriteClicker.h"
#include "game/framework/StateMachineHandler.h"
#include "game/framework/SyncWorldPos.h"
#include "game/framework/effects/EffectBase.h"
#include "game/framework/effects/EffectController.h"
#include "game/framework/effects/EffectGroup.h"
#include "game/framework/effects/EffectLinker.h"
#include "game/framework/effects/EffectManager.h"
#include "game/framework/effects/EffectMoveController.h"
#include "game/framework/effects/EffectParent.h"
#include "game/framework/ui/ImageMirror.h"
#include "game/framework/ui/UIAudio.h"
#include "game/framework/ui/UIAutoHeight.h"
#include "game/framework/ui/UICheckButton.h"
#include "game/framework/ui/UIDialog.h"
#include "game/framework/ui/UIDialogScaleAnim.h"
#include "game/framework/ui/UIFields.h"
#include "game/framework/ui/UIFullPanel.h"
#include "game/framework/ui/UIGamePadItem.h"
#include "game/framework/ui/UIGetItemEffect.h"
#include "game/framework/ui/UIOnOffButton.h"
#include "game/framework/ui/UIOrientation.h"
#include "game/framework/ui/UIPreloader.h"
#include "game/framework/ui/UISwitchToggle.h"
#include "game/framework/ui/UISystem.h"
#include "game/framework/ui/UIToggleEx.h"
#include "game/framework/ui/UIWidgets.h"

namespace game {

// The strings are what content is written against: a member can be renamed freely, but a changed
// string leaves existing content without its match. A member that is not listed, such as
// FpsShow::frames, cannot be set from content through these tables.
void RegisterFrameworkContent(engine::ComponentRegistry& registry) {
  // The type argument keeps the tables apart, so this one and PrefabsCollection can share the
  // names Folders and groupIndex. The list between them differs: Assets here, Prefabs there.
  engine::RegisterStruct<AssetReferenceCollection>([](engine::FieldTable<AssetReferenceCollection>& f) {
    f.Field("Folders", &AssetReferenceCollection::Folders);
    f.Field("Assets", &AssetReferenceCollection::Assets);
    f.Field("groupIndex", &AssetReferenceCollection::groupIndex);
  });
  engine::RegisterStruct<PrefabsCollection>([](engine::FieldTable<PrefabsCollection>& f) {
    f.Field("Folders", &PrefabsCollection::Folders);
    f.Field("Prefabs", &PrefabsCollection::Prefabs);
    f.Field("groupIndex", &PrefabsCollection::groupIndex);
  });
  engine::RegisterComponent<AssetLoader>(registry, "AssetLoader", [](engine::FieldTable<AssetLoader>& f) {
    f.Field("assetReference", &AssetLoader::assetReference);
    f.Field("parent", &AssetLoader::parent);
    f.Field("offset", &AssetLoader::offset);
    f.Field("asFirstSibling", &AssetLoader::asFirstSibling);
  });
  // A component without settings still needs its call, which gives content the name to create it
  // by. The same holds for the other calls whose lambda ignores its argument.
  engine::RegisterComponent<AudioManager>(registry, "AudioManager", [](auto&) {});
  engine::RegisterComponent<CurvedSettings>(registry, "CurvedSettings", [](engine::FieldTable<CurvedSettings>& f) {
    f.Field("_bend", &CurvedSettings::_bend);
    f.Field("_bias", &CurvedSettings::_bias);
    f.Field("_pivot", &CurvedSettings::_pivot);
    // bendYMin must not exceed bendYMax: Update clamps to one or the other, so with the two
    // swapped the bend would jump between them instead of drifting.
    f.Field("bendYMin", &CurvedSettings::bendYMin);
    f.Field("bendYMax", &CurvedSettings::bendYMax);
    f.Field("bendYSpeedLimit", &CurvedSettings::bendYSpeedLimit);
    // runBendY and _bendYSpeed work as a pair. With runBendY true the first Update uses the speed
    // loaded here; with false it draws one from bendYSpeedLimit and overwrites the loaded value. A
    // loaded speed of 0.01, with _bend.y at 0 and bendYMax at 2, drifts for 200 seconds before the
    // first draw.
    f.Field("runBendY", &CurvedSettings::runBendY);
    f.Field("_bendYSpeed", &CurvedSettings::_bendYSpeed);
  });
  engine::RegisterComponent<FpsShow>(registry, "FpsShow", [](engine::FieldTable<FpsShow>& f) {
    // fontSize and fontColor style the overlay text alone: with tmpFPS set, LateUpdate returns
    // before it reads them and the label keeps its own look.
    f.Field("fontSize", &FpsShow::fontSize);
    f.Field("fontColor", &FpsShow::fontColor);
    // Read once, in OnCreated, so it has to be loaded before that call, and a later change does
    // nothing.
    f.Field("dontDestroy", &FpsShow::dontDestroy);
    f.Field("tmpFPS", &FpsShow::tmpFPS);
    // Both limits have to be exceeded, not just met. With both at 0 the text is rewritten on any
    // update in which the millisecond clock has moved.
    f.Field("updateInterval", &FpsShow::updateInterval);
    f.Field("requiredFrames", &FpsShow::requiredFrames);
  });
  engine::RegisterComponent<GameEngine>(registry, "GameEngine", [](auto& f) {
    // These names drop the member's leading underscore, while _bend, _isOn and _objMoveEffect keep
    // theirs, so look an entry name up here instead of deriving it from the member.
    f.Field("mainCamera", &GameEngine::_mainCamera);
    f.Field("uiCamera", &GameEngine::_uiCamera);
  });
  engine::RegisterComponent<RandomStateMachine>(registry, 
      "RandomStateMachine", [](engine::FieldTable<RandomStateMachine>& f) {
        f.Field("stateName", &RandomStateMachine::stateName);
        f.Field("paramName", &RandomStateMachine::paramName);
        f.Field("values", &RandomStateMachine::values);
      });
  engine::RegisterComponent<ScreenshotManager>(registry, 
      "ScreenshotManager", [](engine::FieldTable<ScreenshotManager>& f) {
        f.Field("screenshotKey", &ScreenshotManager::screenshotKey);
        f.Field("needCtrl", &ScreenshotManager::needCtrl);
        f.Field("screenshotFolder", &ScreenshotManager::screenshotFolder);
        f.Field("filenamePrefix", &ScreenshotManager::filenamePrefix);
        f.Field("hideUI", &ScreenshotManager::hideUI);
        f.Field("elementsToHide", &ScreenshotManager::elementsToHide);
      });
  engine::RegisterComponent<AssetsManager>(registry, "AssetsManager", [](engine::FieldTable<AssetsManager>& f) {
    f.Field("ShowLog", &AssetsManager::ShowLog);
    f.Field("AudioPath", &AssetsManager::AudioPath);
  });
  engine::RegisterComponent<SpriteClicker>(registry, "SpriteClicker", [](engine::FieldTable<SpriteClicker>& f) {
    // Content gives a reference to a sprite asset but the member holds the sprite, so the lambda
    // unwraps it. An empty reference is stored as nullptr instead of being dereferenced, and
    // readers of lightSprite have to expect that. The member pointer passed last must name the
    // member the lambda writes.
    f.Setter<engine::AssetRef<engine::SpriteAsset>>(
        "lightSprite", [](SpriteClicker& c, const engine::AssetRef<engine::SpriteAsset>& ref) { c.lightSprite = ref ? ref.get()->sprite : nullptr; },
        &SpriteClicker::lightSprite);
    f.Field("lightColor", &SpriteClicker::lightColor);
  });
  engine::RegisterComponent<StateMachineHandler>(registry, "StateMachineHandler", [](auto&) {});
  engine::RegisterComponent<OnEnterStateMachine>(registry, "OnEnterStateMachine", [](auto&) {});
  engine::RegisterComponent<OnExitStateMachine>(registry, "OnExitStateMachine", [](auto&) {});
  engine::RegisterComponent<SyncWorldPos>(registry, "SyncWorldPos", [](engine::FieldTable<SyncWorldPos>& f) {
    f.Field("syncNode", &SyncWorldPos::syncNode);
    f.Field("syncType", &SyncWorldPos::syncType);
    f.Field("offset", &SyncWorldPos::offset);
    f.Field("minY", &SyncWorldPos::minY);
  });
  // No shared helper fills the effect tables, so AutoRemove is written out again for the effect
  // types below, and a new effect that should take the flag from content needs the line too.
  engine::RegisterComponent<EffectBase>(registry, "EffectBase", [](auto& f) {
    f.Field("AutoRemove", &EffectBase::AutoRemove);
  });
  engine::RegisterComponent<EffectController>(registry, "EffectController", [](auto& f) {
    f.Field("AutoRemove", &EffectController::AutoRemove);
  });
  engine::RegisterComponent<EffectGroup_MoveFlash>(registry, "EffectGroup_MoveFlash", [](auto& f) {
    f.Field("AutoRemove", &EffectGroup_MoveFlash::AutoRemove);
    f.Field("_objMoveEffect", &EffectGroup_MoveFlash::_objMoveEffect);
    f.Field("_objFlashEffect", &EffectGroup_MoveFlash::_objFlashEffect);
  });
  engine::RegisterComponent<EffectGroup_MoveKeepFlash>(registry, "EffectGroup_MoveKeepFlash", [](auto& f) {
    f.Field("AutoRemove", &EffectGroup_MoveKeepFlash::AutoRemove);
    f.Field("_objMoveEffect", &EffectGroup_MoveKeepFlash::_objMoveEffect);
    f.Field("_objKeepEffect", &EffectGroup_MoveKeepFlash::_objKeepEffect);
    f.Field("_objFlashEffect", &EffectGroup_MoveKeepFlash::_objFlashEffect);
  });
  engine::RegisterComponent<EffectLinker>(registry, "EffectLinker", [](auto& f) {
    f.Field("AutoRemove", &EffectLinker::AutoRemove);
    f.Field("lineRenderer", &EffectLinker::lineRenderer);
    f.Field("keepTime", &EffectLinker::keepTime);
  });
  engine::RegisterComponent<EffectManager>(registry, "EffectManager", [](auto&) {});
  engine::RegisterComponent<EffectMoveController>(registry, "EffectMoveController", [](auto& f) {
    f.Field("AutoRemove", &EffectMoveController::AutoRemove);
  });
  engine::RegisterComponent<ImageMirror>(registry, "ImageMirror", [](engine::FieldTable<ImageMirror>& f) {
    f.Field("mirrorType", &ImageMirror::mirrorType);
  });
  engine::RegisterComponent<UIAudio>(registry, "UIAudio", [](auto& f) {
    f.Field("ClickAudio", &UIAudio::ClickAudio);
    f.Field("EnterAudio", &UIAudio::EnterAudio);
    f.Field("ExitAudio", &UIAudio::ExitAudio);
    f.Field("ClickAudioRes", &UIAudio::ClickAudioRes);
  });
  engine::RegisterComponent<UIAutoHeight>(registry, "UIAutoHeight", [](engine::FieldTable<UIAutoHeight>& f) {
    f.Field("defHeight", &UIAutoHeight::defHeight);
    f.Field("parentDefHeight", &UIAutoHeight::parentDefHeight);
  });
  engine::RegisterComponent<UICheckButton>(registry, "UICheckButton", [](engine::FieldTable<UICheckButton>& f) {
    f.Field("imgBg", &UICheckButton::imgBg);
    // Both backgrounds arrive as a SpriteRef and pass through SpriteOf, whereas the images around
    // them are bound straight to their members. The entry name, the member the lambda writes and
    // the member pointer at the end must agree; the next line differs from this one in nothing
    // else.
    f.Setter<SpriteRef>("spNormalBg", [](UICheckButton& b, const SpriteRef& r) { b.spNormalBg = SpriteOf(r); }, &UICheckButton::spNormalBg);
    f.Setter<SpriteRef>("spSelectedBg", [](UICheckButton& b, const SpriteRef& r) { b.spSelectedBg = SpriteOf(r); }, &UICheckButton::spSelectedBg);
    f.Field("imgIcon", &UICheckButton::imgIcon);
    f.Field("imgSelectedIcon", &UICheckButton::imgSelectedIcon);
    // Bound without a setter, so loading writes the flag and runs no code from this table.
    // Whatever shows the state has to read the flag afterwards.
    f.Field("m_IsOn", &UICheckButton::m_IsOn);
  });
  engine::RegisterComponent<UIDialogScaleAnim>(registry, "UIDialogScaleAnim", [](engine::FieldTable<UIDialogScaleAnim>& f) {
    f.Field("hasShowAnim", &UIDialogScaleAnim::hasShowAnim);
    f.Field("hasHideAnim", &UIDialogScaleAnim::hasHideAnim);
    f.Field("showAnimTime", &UIDialogScaleAnim::showAnimTime);
    f.Field("hideAnimTime", &UIDialogScaleAnim::hideAnimTime);
    f.Field("showAnimEase", &UIDialogScaleAnim::showAnimEase);
    f.Field("hideAnimEase", &UIDialogScaleAnim::hideAnimEase);
  });
  engine::RegisterComponent<UIGamePadItem>(registry, "UIGamePadItem", [](engine::FieldTable<UIGamePadItem>& f) {
    // Adds a common set of entries to the same table before the type's own. UISafeAreaAutoSize,
    // further down, makes this call and adds nothing to it.
    UIBaseFields(f);
    f.Field("imgSelected", &UIGamePadItem::imgSelected);
  });
  engine::RegisterComponent<UIGetItemEffect>(registry, "UIGetItemEffect", [](engine::FieldTable<UIGetItemEffect>& f) {
    f.Field("objTemplate", &UIGetItemEffect::objTemplate);
    f.Field("showTime", &UIGetItemEffect::showTime);
    f.Field("showEase", &UIGetItemEffect::showEase);
    f.Field("showRadius", &UIGetItemEffect::showRadius);
    f.Field("moveTime", &UIGetItemEffect::moveTime);
    f.Field("moveEase", &UIGetItemEffect::moveEase);
    f.Field("hideTime", &UIGetItemEffect::hideTime);
    f.Field("hideEase", &UIGetItemEffect::hideEase);
  });
  engine::RegisterComponent<UIOnOffButton>(registry, "UIOnOffButton", [](engine::FieldTable<UIOnOffButton>& f) {
    f.Field("rectFill", &UIOnOffButton::rectFill);
    f.Field("imageFill", &UIOnOffButton::imageFill);
    f.Field("rectHandle", &UIOnOffButton::rectHandle);
    f.Field("doAnimTime", &UIOnOffButton::doAnimTime);
    // The on and off ends are four separate numbers, and this table does not check them against
    // each other, so a resized control needs all four looked at in content.
    f.Field("fillSizeXOn", &UIOnOffButton::fillSizeXOn);
    f.Field("fillSizeXOff", &UIOnOffButton::fillSizeXOff);
    f.Field("buttonPosXOn", &UIOnOffButton::buttonPosXOn);
    f.Field("buttonPosXOff", &UIOnOffButton::buttonPosXOff);
    f.Field("_isOn", &UIOnOffButton::_isOn);
  });
  engine::RegisterComponent<UIOrientation>(registry, "UIOrientation", [](engine::FieldTable<UIOrientation>& f) {
    f.Field("canvasScaler", &UIOrientation::canvasScaler);
  });
  engine::RegisterComponent<UIPreloader>(registry, "UIPreloader", [](engine::FieldTable<UIPreloader>& f) {
    f.Field("LoadInStart", &UIPreloader::LoadInStart);
    f.Field("types", &UIPreloader::types);
  });
  engine::RegisterComponent<UISwitchToggle>(registry, "UISwitchToggle", [](engine::FieldTable<UISwitchToggle>& f) {
    f.Field("imgBgOn", &UISwitchToggle::imgBgOn);
    f.Field("imgBgOff", &UISwitchToggle::imgBgOff);
    f.Field("imgHandle", &UISwitchToggle::imgHandle);
    f.Field("handleMoveTime", &UISwitchToggle::handleMoveTime);
    f.Field("handleMoveEase", &UISwitchToggle::handleMoveEase);
    f.Field("imgIconOn", &UISwitchToggle::imgIconOn);
    f.Field("imgIconOff", &UISwitchToggle::imgIconOff);
    // UICheckButton uses this entry name too, but UIOnOffButton calls its flag _isOn, so content
    // cannot be copied between them unchanged.
    f.Field("m_IsOn", &UISwitchToggle::m_IsOn);
  });
  engine::RegisterStruct<UIInfo>([](engine::FieldTable<UIInfo>& f) {
    f.Field("ClassName", &UIInfo::ClassName);
    f.Field("Asset", &UIInfo::Asset);
    f.Field("order", &UIInfo::order);
  });
  engine::RegisterComponent<UIConfig>(registry, "UIConfig", [](engine::FieldTable<UIConfig>& f) {
    f.Field("UIs", &UIConfig::UIs);
  });
  engine::RegisterComponent<UISystem>(registry, "UISystem", [](engine::FieldTable<UISystem>& f) {
    // GameEngine has an entry called uiCamera as well. The two are bound separately, so replacing
    // the camera in content means changing both.
    f.Field("uiCamera", &UISystem::uiCamera);
    f.Field("mainCanvas", &UISystem::mainCanvas);
    f.Field("dlgCanvas", &UISystem::dlgCanvas);
    f.Field("config", &UISystem::config);
  });
  engine::RegisterComponent<UIToggleEx>(registry, "UIToggleEx", [](engine::FieldTable<UIToggleEx>& f) {
    f.Field("Icon", &UIToggleEx::Icon);
    f.Field("SelectedIcon", &UIToggleEx::SelectedIcon);
    // Easily confused with SelectedIcon: that one is bound as it is, while this one takes a
    // SpriteRef and stores what SpriteOf returns for it.
    f.Setter<SpriteRef>("SelectedIconImg", [](UIToggleEx& t, const SpriteRef& r) { t.SelectedIconImg = SpriteOf(r); }, &UIToggleEx::SelectedIconImg);
    f.Field("txtLabel", &UIToggleEx::txtLabel);
    f.Field("selectedLabelColor", &UIToggleEx::selectedLabelColor);
  });
  // Passes a function where the other calls pass a lambda. ProgressBarFields is a template
  // belonging to UIProgressBar, and its type argument makes it match the table of the type being
  // registered, so entries are added there and not here.
  engine::RegisterComponent<UIProgressBar>(registry, "UIProgressBar",
                                                                    &UIProgressBar::ProgressBarFields<UIProgressBar>);
  engine::RegisterComponent<UISafeAreaAutoSize>(registry, "UISafeAreaAutoSize",
                                                                       [](engine::FieldTable<UISafeAreaAutoSize>& f) { UIBaseFields(f); });
  engine::RegisterStruct<UISliderAndText>([](engine::FieldTable<UISliderAndText>& f) {
    f.Field("slider", &UISliderAndText::slider);
    f.Field("text", &UISliderAndText::text);
  });
  engine::RegisterComponent<UIPressScale>(registry, "UIPressScale", [](engine::FieldTable<UIPressScale>& f) {
    // Pressing and releasing have their own time and ease, but there is a single scale entry: the
    // size to return to is not set from this table.
    f.Field("downScale", &UIPressScale::downScale);
    f.Field("downScaleTime", &UIPressScale::downScaleTime);
    f.Field("upScaleTime", &UIPressScale::upScaleTime);
    f.Field("downEase", &UIPressScale::downEase);
    f.Field("upEase", &UIPressScale::upEase);
  });
  engine::RegisterComponent<BindToNode>(registry, "BindToNode", [](engine::FieldTable<BindToNode>& f) {
    // The entry name and the member differ on purpose: components already have a node() method,
    // which a member called node would hide, so the member is targetNode while content says node.
    f.Field("node", &BindToNode::targetNode);
    f.Field("localPos", &BindToNode::localPos);
    f.Field("localRotate", &BindToNode::localRotate);
  });
  engine::RegisterComponent<UIVersionInfo>(registry, "UIVersionInfo", [](engine::FieldTable<UIVersionInfo>&) {});
}

}  // namespace game
