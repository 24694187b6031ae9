// A track piece: the component on the root of every piece template. It starts the
// piece's map objects when placed, reveals coin lines and power-ups as they come into
// range, clears around the runner on a revive and starts its trains when it comes
// under the runner.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/DataRef.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "game/track/TrackTypes.h"

namespace game {

class MapBarrierController;
class MapCoinLine;
class MapItem;
class TerrainStyle;

class GameTerrain : public engine::Component {
 public:
  float Length = 180.0f;
  float HideDistance = 5.0f;  // behind the runner before the piece is handed over
  bool IsStart = false;       // authoring marks
  bool InFirst = false;
  bool IsDynamic = false;     // counts as dynamic for the run-length rule
  TerrainClass Class = TerrainClass::A;
  std::vector<std::string> NextTerrains;  // forced follow-up pieces (template keys)
  engine::DataRef<TerrainStyle> NextStyle;  // forced style switch after this piece

  std::vector<engine::Handle<MapBarrierController>> mapBarrierControllers;  // collected when created
  std::vector<engine::Handle<MapCoinLine>> lstCoinLines;                    // collected by Restart
  std::vector<engine::Handle<MapItem>> lstItems;                            // collected by Restart

  float HalfLength() const { return 0.5f * Length; }

  void OnCreated() override;
  // Starts the piece's map objects; `playerIsFly` is not used.
  void Restart(bool playerIsFly);
  // Reveals what came within showDis (never while the hero flies on the jetpack).
  void OnUpdate(bool playerIsFly, float showDis);
  // Hides oncoming trains and what lies within `range` of the runner.
  void OnRevive(const glm::vec3& playerPos, float range);
  // Starts the waiting trains.
  void TrainsRun();
  // Puts every object of the piece back as it was instanced (active flags, local
  // placement, colliders), so that a used piece can be placed again instead of a new copy.
  void RestoreAuthored();

 private:
  struct AuthoredNode {
    engine::Handle<engine::Node> node;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  struct AuthoredCollider {
    engine::Handle<engine::Collider> collider;
    bool enabled = true;
  };
  std::vector<AuthoredNode> _authored;
  std::vector<AuthoredCollider> _authoredColliders;
};

}  // namespace game
