// The prop preview: one reward box or item model staged in front of its own camera, which
// draws into a render texture that popups show in a raw image. It owns at most one prop,
// made from the asset store by key and released when replaced or hidden; the previous prop
// stays until the new one is ready. A load superseded by a newer one or by Hide stages nothing.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/framework/Singleton.h"

namespace engine {
class Animator;
class Camera;
class Node;
class RenderTexture;
}  // namespace engine

namespace game {

class PropViewer : public SceneSingleton<PropViewer> {
 public:
  // Set in the scene.
  engine::Handle<engine::Node> propRoot;
  engine::Handle<engine::Camera> myCamera;
  engine::Handle<engine::Animator> myAnimator;
  int textureWidth = 720;
  int textureHeight = 720;
  int previewLayer = 20;

  engine::Handle<engine::Node> objNowProp;
  std::string nowPropName;

  std::shared_ptr<engine::RenderTexture> renderTexture() const;

  // Starts loading a prop and returns at once; a failure is only logged.
  void LoadAsync(const std::string& propName);
  // Camera on, stage trigger "Show".
  void Show();
  // Stage trigger "Normal", camera on.
  void ShowNoAnim();
  // The staged prop's first animator plays "Open"; nothing without one.
  void OpenBox();
  // Releases the prop and switches the camera off.
  void Hide();

  uint32_t loadSerial() const { return _loadSerial; }

 protected:
  void OnCreate() override;

 private:
  static engine::Task<> Load(engine::Handle<PropViewer> self, std::string propName, uint32_t serial);
  void SetCameraOn(bool on);

  std::shared_ptr<engine::RenderTexture> _renderTexture;
  uint32_t _loadSerial = 0;
};

}  // namespace game
