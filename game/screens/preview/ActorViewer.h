// The character preview: one hero model (with a board when asked) staged in front of its
// own camera, which draws into a render texture that panels show in a raw image. It owns
// at most one model and one board at a time, made from the asset store by key and released
// to it when replaced or hidden. Loads carry a serial number: a load that is superseded by
// a newer one, or that completes after Hide, releases what it made and stages nothing.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/EnumNames.h"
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

class HeroController;
class SyncWorldPos;

class ActorViewer : public SceneSingleton<ActorViewer> {
 public:
  enum class ViewMode { Normal = 0, Show = 1, OnBoard = 2, TopRun = 3 };

  // Set in the scene.
  engine::Handle<engine::Node> roleRoot;
  engine::Handle<engine::Camera> myCamera;
  engine::Handle<engine::Animator> myAnimator;
  engine::Handle<SyncWorldPos> shadow;
  engine::Handle<engine::Node> objBackground;
  // The render texture's size in pixels, made when the viewer is created.
  int textureWidth = 720;
  int textureHeight = 960;
  // Staged models are moved to this layer, the only one the preview camera sees.
  int previewLayer = 20;

  engine::Handle<engine::Node> objNowActor;
  engine::Handle<HeroController> nowHero;
  std::string nowActorPrefab;

  // The camera's target texture (made with the viewer, lives as long as it).
  std::shared_ptr<engine::RenderTexture> renderTexture() const;

  // Makes sure the model of `actorPrefab` is staged and gives its HeroController. Nothing
  // (and one log line) when the load fails or when a newer load or Hide came first.
  engine::Task<HeroController*> LoadActorAsync(std::string actorPrefab);
  // Instances `boardPrefab` under the staged hero's board node, releasing the board staged
  // before, so one hero never carries two. Nothing when it fails or is superseded.
  engine::Task<engine::Node*> LoadBoardAsync(std::string boardPrefab);
  // Releases the staged board, if any.
  void ReleaseBoard();
  void Show(ViewMode viewMode, bool showShadow, bool ShowNode);
  // Releases the model and switches the camera off.
  void Hide();
  void ShowBackground();

  // The board staged by LoadBoardAsync, or nothing.
  engine::Node* nowBoard() const { return objNowBoard.get(); }
  // Bumped by every load and Hide; a completion whose serial is stale stages nothing.
  uint32_t loadSerial() const { return _loadSerial; }

 protected:
  void OnCreate() override;

 private:
  static engine::Task<HeroController*> LoadActor(engine::Handle<ActorViewer> self, std::string actorPrefab, uint32_t serial);
  static engine::Task<engine::Node*> LoadBoard(engine::Handle<ActorViewer> self, std::string boardPrefab, uint32_t serial);
  void SetCameraOn(bool on);
  void HideShadow();
  void ReleaseActor();

  engine::Handle<engine::Node> objNowBoard;
  std::shared_ptr<engine::RenderTexture> _renderTexture;
  bool _showShadow = false;
  uint32_t _loadSerial = 0;
  uint32_t _boardSerial = 0;
};

}  // namespace game

template <>
struct engine::EnumNames<game::ActorViewer::ViewMode> {
  using T = game::ActorViewer::ViewMode;
  static constexpr std::array<std::pair<T, const char*>, 4> values{
      {{T::Normal, "Normal"}, {T::Show, "Show"}, {T::OnBoard, "OnBoard"}, {T::TopRun, "TopRun"}}};
};
