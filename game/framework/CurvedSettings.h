// Drives the curved world: sends the bend, bias and pivot to the shaders'
// global vectors (see engine/render/ShaderGlobals.h) when created and whenever
// they are set, and lets the sideways bend drift: at a random slow speed until
// it reaches bendYMin or bendYMax, then at a newly drawn speed.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class CurvedSettings : public engine::Component {
 public:
  // The last one created (empty once it is destroyed).
  static CurvedSettings* instance() { return instance_.get(); }

  glm::vec2 _bend{-1.0f, 0.0f};  // x: downward (negative sinks), y: sideways
  glm::vec2 _bias{0.0f};         // units ahead of the pivot before each bend starts
  glm::vec3 _pivot{0.0f};        // offset from the camera where the distance is measured
  float bendYMin = -2.0f;
  float bendYMax = 2.0f;
  glm::vec2 bendYSpeedLimit{-0.01f, 0.01f};  // the speed is drawn between x and y, per second
  bool runBendY = false;
  float _bendYSpeed = 0.0f;

  glm::vec2 Bend() const { return _bend; }
  void SetBend(glm::vec2 bend);
  glm::vec2 Bias() const { return _bias; }
  void SetBias(glm::vec2 bias);
  glm::vec3 Pivot() const { return _pivot; }
  void SetPivot(glm::vec3 pivot);

  void OnCreated() override;
  void Update() override;

 private:
  void SendBend() const;
  void SendBias() const;
  void SendPivot() const;

  static inline engine::Handle<CurvedSettings> instance_;
};

}  // namespace game
