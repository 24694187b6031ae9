/*
 * Stages one prop for the preview camera, keeping the old one in view until its replacement has
 * loaded. LoadAsync starts a detached coroutine with a new serial, and Load stages the result only
 * if that serial is still current. Show and ShowNoAnim only switch the camera and trigger the
 * stage, so they can be called before the prop arrives.
 */
#include "game/screens/preview/PropViewer.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/motion/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "game/screens/preview/PreviewStage.h"

namespace game {

void PropViewer::OnCreate() {
  SceneSingleton<PropViewer>::OnCreate();
  _renderTexture = MakePreviewTexture(myCamera.get(), textureWidth, textureHeight, "PropViewer");
  SetCameraOn(false);
}

std::shared_ptr<engine::RenderTexture> PropViewer::renderTexture() const { return _renderTexture; }

void PropViewer::SetCameraOn(bool on) {
  if (engine::Camera* camera = myCamera.get()) camera->SetEnabled(on);
}

void PropViewer::LoadAsync(const std::string& propName) {
  if (nowPropName == propName && objNowProp.get()) {
    ++_loadSerial;  // a load still on its way must not replace the prop asked for again
    return;
  }
  // Nobody awaits the task, so Load holds the viewer by handle and copies the name.
  Load(engine::Handle<PropViewer>(this), propName, ++_loadSerial).Detach();
}

engine::Task<> PropViewer::Load(engine::Handle<PropViewer> self, std::string propName, uint32_t serial) {
  engine::AssetStore& store = engine::Assets(self.get()->engine());
  engine::Handle<engine::Node> instance(co_await store.InstantiateAsync(propName, self.get()->propRoot.get()));
  PropViewer* viewer = self.get();
  engine::Node* node = instance.get();
  // A stale result returns its own instance and leaves the staged prop alone.
  if (!viewer || serial != viewer->_loadSerial) {
    if (node) store.ReleaseInstance(node);
    co_return;
  }
  // On failure the old prop and its name stay, so asking for the failed name again starts a new
  // load.
  if (!node) {
    engine::LogError("PropViewer: could not load the prop '" + propName + "'");
    co_return;
  }
  node->transform().SetLocalPosition(glm::vec3(0.0f));
  node->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  SetLayerDeep(*node, viewer->previewLayer);
  // The old prop goes only now that the new one is placed and on its layer, so the preview is not
  // empty in between.
  if (engine::Node* old = viewer->objNowProp.get()) store.ReleaseInstance(old);
  viewer->objNowProp = node;
  viewer->nowPropName = propName;
}

void PropViewer::Show() {
  SetCameraOn(true);
  if (engine::Animator* stage = myAnimator.get()) stage->SetTrigger("Show");
}

void PropViewer::ShowNoAnim() {
  if (engine::Animator* stage = myAnimator.get()) stage->SetTrigger("Normal");
  SetCameraOn(true);
}

void PropViewer::OpenBox() {
  engine::Node* prop = objNowProp.get();
  if (!prop) return;
  if (engine::Animator* anim = prop->GetComponentInChildren<engine::Animator>(true)) anim->Play("Open");
}

void PropViewer::Hide() {
  // Stops a pending load from staging a prop after the preview was closed.
  ++_loadSerial;
  if (engine::Node* prop = objNowProp.get()) engine::Assets(engine()).ReleaseInstance(prop);
  objNowProp = {};
  nowPropName.clear();
  SetCameraOn(false);
}

}  // namespace game
