/*
 * Stages one hero model and its board before the preview camera, with asynchronous loads that may
 * finish late or out of order. The public load methods take a new serial and hand over to static
 * coroutines, which hold the viewer by handle and look it up again after waiting. A finished load
 * is staged only if its serial is still current; otherwise its instance goes back to the store. A
 * board needs a staged hero, so the model load must finish first.
 */
#include "game/screens/preview/ActorViewer.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/motion/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "game/framework/SyncWorldPos.h"
#include "game/run/HeroController.h"
#include "game/screens/preview/PreviewStage.h"

namespace game {

void ActorViewer::OnCreate() {
  SceneSingleton<ActorViewer>::OnCreate();
  _renderTexture = MakePreviewTexture(myCamera.get(), textureWidth, textureHeight, "ActorViewer");
  // The camera stays off until a load or Show needs it.
  SetCameraOn(false);
  HideShadow();
}

std::shared_ptr<engine::RenderTexture> ActorViewer::renderTexture() const { return _renderTexture; }

void ActorViewer::SetCameraOn(bool on) {
  if (engine::Camera* camera = myCamera.get()) camera->SetEnabled(on);
}

void ActorViewer::HideShadow() {
  if (SyncWorldPos* s = shadow.get()) {
    s->node().SetActive(false);
    // Dropping the target keeps the shadow from following a hero that is about to be hidden or
    // released.
    s->syncNode = {};
  }
}

void ActorViewer::ReleaseActor() {
  HideShadow();
  // The board hangs under the hero's node, so it goes back to the store as its own instance before
  // the hero does.
  ReleaseBoard();
  if (engine::Node* actor = objNowActor.get()) engine::Assets(engine()).ReleaseInstance(actor);
  objNowActor = {};
  nowHero = {};
  nowActorPrefab.clear();
}

engine::Task<HeroController*> ActorViewer::LoadActorAsync(std::string actorPrefab) {
  // Taken before the shortcut below, so even a request for the model already staged makes a
  // pending load stale.
  const uint32_t serial = ++_loadSerial;
  if (nowActorPrefab == actorPrefab && nowHero.get()) {
    // A load still on its way was superseded by this one: the staged model comes back.
    if (engine::Node* actor = objNowActor.get()) actor->SetActive(true);
    SetCameraOn(true);
    if (SyncWorldPos* s = shadow.get(); s && _showShadow) {
      s->node().SetActive(true);
      s->syncNode = nowHero.get()->rootNode;
    }
    co_return nowHero.get();
  }
  co_return co_await LoadActor(engine::Handle<ActorViewer>(this), std::move(actorPrefab), serial);
}

engine::Task<HeroController*> ActorViewer::LoadActor(engine::Handle<ActorViewer> self, std::string actorPrefab,
                                                      uint32_t serial) {
  ActorViewer* viewer = self.get();
  viewer->HideShadow();
  // The old model is only hidden and its key stays recorded, so asking for it again during this
  // load brings it back without loading.
  if (engine::Node* actor = viewer->objNowActor.get()) actor->SetActive(false);
  viewer->SetCameraOn(false);
  engine::AssetStore& store = engine::Assets(viewer->engine());
  engine::Handle<engine::Node> root = viewer->roleRoot;
  engine::Node* made = co_await store.InstantiateAsync(actorPrefab, root.get());
  // The instance may be destroyed during the delay, so it is held by handle and not by the raw
  // pointer.
  engine::Handle<engine::Node> instance(made);
  co_await engine::DelayMs{10};

  // The viewer may be gone after the waits; the pointer from before them must not be used.
  viewer = self.get();
  if (!viewer) {
    if (engine::Node* n = instance.get()) store.ReleaseInstance(n);
    co_return nullptr;
  }
  if (serial != viewer->_loadSerial) {
    // A newer load or Hide came first: only what this load made goes back.
    if (engine::Node* n = instance.get()) store.ReleaseInstance(n);
    co_return nullptr;
  }
  viewer->SetCameraOn(true);
  // The previous model goes whether or not the new one came: a failed load never leaves a
  // hidden model recorded as staged, so the next load of any key loads it afresh.
  viewer->ReleaseActor();
  engine::Node* node = instance.get();
  if (!node) {
    engine::LogError("ActorViewer: could not load the model '" + actorPrefab + "'");
    co_return nullptr;
  }
  node->transform().SetLocalPosition(glm::vec3(0.0f));
  node->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  SetLayerDeep(*node, viewer->previewLayer);
  viewer->objNowActor = node;
  viewer->nowActorPrefab = actorPrefab;
  HeroController* hero = node->GetComponent<HeroController>();
  // The controller may sit on the model's root or below it. With none, the model stays staged but
  // the result is null, and the next request for this key loads again, because the shortcut needs
  // a hero.
  if (!hero) hero = node->GetComponentInChildren<HeroController>(true);
  viewer->nowHero = hero;
  if (hero) {
    hero->ChangeAnimToShow();
    if (SyncWorldPos* s = viewer->shadow.get(); s && viewer->_showShadow) {
      s->node().SetActive(true);
      s->syncNode = hero->rootNode;
    }
  }
  co_return hero;
}

// ReleaseBoard raises the serial and this load raises it once more. With a pending load at 4, the
// release makes it 5 and this load takes 6, so the pending one no longer matches.
engine::Task<engine::Node*> ActorViewer::LoadBoardAsync(std::string boardPrefab) {
  ReleaseBoard();
  const uint32_t serial = ++_boardSerial;
  co_return co_await LoadBoard(engine::Handle<ActorViewer>(this), std::move(boardPrefab), serial);
}

engine::Task<engine::Node*> ActorViewer::LoadBoard(engine::Handle<ActorViewer> self, std::string boardPrefab,
                                                    uint32_t serial) {
  ActorViewer* viewer = self.get();
  HeroController* hero = viewer->nowHero.get();
  // Without a hero, or with a hero that has no board node, there is nowhere to attach the board
  // and nothing is loaded.
  engine::Node* parent = hero ? hero->boardNode.get() : nullptr;
  if (!parent) {
    engine::LogWarning("ActorViewer: no staged hero to carry the board '" + boardPrefab + "'");
    co_return nullptr;
  }
  engine::AssetStore& store = engine::Assets(viewer->engine());
  // The board belongs to the hero staged now; a model request or Hide during the wait changes this
  // number.
  const uint32_t actorSerial = viewer->_loadSerial;
  engine::Handle<engine::Node> instance(co_await store.InstantiateAsync(boardPrefab, parent));
  viewer = self.get();
  engine::Node* node = instance.get();
  // Three cases send the board back: the viewer is gone, a newer board load or release came, or
  // the model was requested anew or hidden.
  if (!viewer || serial != viewer->_boardSerial || actorSerial != viewer->_loadSerial) {
    if (node) store.ReleaseInstance(node);
    co_return nullptr;
  }
  if (!node) {
    engine::LogError("ActorViewer: could not load the board '" + boardPrefab + "'");
    co_return nullptr;
  }
  node->transform().SetLocalPosition(glm::vec3(0.0f));
  node->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  SetLayerDeep(*node, viewer->previewLayer);
  viewer->objNowBoard = node;
  co_return node;
}

void ActorViewer::ReleaseBoard() {
  // Raised even with no board staged, so that a board still loading is dropped too.
  ++_boardSerial;
  if (engine::Node* board = objNowBoard.get()) engine::Assets(engine()).ReleaseInstance(board);
  objNowBoard = {};
}

void ActorViewer::Show(ViewMode viewMode, bool showShadow, bool ShowNode) {
  engine::LogInfo(engine::Format("Show {0} showShadow = {1} ShowNode = {2}", engine::EnumToName(viewMode),
                                 showShadow ? "True" : "False", ShowNode ? "True" : "False"));
  SetCameraOn(true);
  if (engine::Animator* stage = myAnimator.get()) {
    switch (viewMode) {
      // Show and OnBoard share one stage trigger; they differ only in the hero's own animation
      // below.
      case ViewMode::Show:
      case ViewMode::OnBoard: stage->SetTrigger("Show"); break;
      case ViewMode::Normal: stage->SetTrigger("Normal"); break;
      case ViewMode::TopRun: stage->SetTrigger("TopRun"); break;
    }
  }
  // Remembered for later loads, which put the shadow under their hero only when this is set.
  _showShadow = showShadow;
  if (SyncWorldPos* s = shadow.get()) s->node().SetActive(showShadow);
  if (engine::Node* background = objBackground.get()) background->SetActive(false);
  HeroController* hero = nowHero.get();
  if (!hero) return;
  if (engine::Animator* anim = hero->animator.get()) {
    switch (viewMode) {
      case ViewMode::Normal: anim->SetTrigger("NormalShow"); break;
      case ViewMode::Show: anim->SetTrigger("SkinShow"); break;
      case ViewMode::OnBoard: anim->SetTrigger("BoardShow"); break;
      case ViewMode::TopRun: anim->SetTrigger("TopRun"); break;
    }
  }
  // Show mode turns the hero's show nodes on even when ShowNode is false.
  if (ShowNode || viewMode == ViewMode::Show)
    hero->ShowShowNodes();
  else
    hero->HideShowNodes();
}

void ActorViewer::Hide() {
  // Makes a model load still on its way stale, so it cannot stage anything or switch the camera
  // back on.
  ++_loadSerial;
  // ReleaseActor includes the board; with no model, the board call is still needed to cancel a
  // pending board load.
  if (objNowActor.get()) ReleaseActor();
  else ReleaseBoard();
  SetCameraOn(false);
}

void ActorViewer::ShowBackground() {
  // Show switches the background off, so this has to be called after it.
  if (engine::Node* background = objBackground.get()) background->SetActive(true);
}

}  // namespace game
