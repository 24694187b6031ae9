/*
 * Keeps the shader globals in step with the fields: a setter stores its value and sends that one
 * vector, creation sends all three, and the frame update moves and resends only the bend.
 */
#include "game/framework/CurvedSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/ShaderGlobals.h"

namespace game {

void CurvedSettings::SetBend(glm::vec2 bend) {
  _bend = bend;
  SendBend();
}

void CurvedSettings::SetBias(glm::vec2 bias) {
  _bias = bias;
  SendBias();
}

void CurvedSettings::SetPivot(glm::vec3 pivot) {
  _pivot = pivot;
  SendPivot();
}

void CurvedSettings::OnCreated() {
  instance_ = engine::Handle<CurvedSettings>(this);
  SendBend();
  SendBias();
  SendPivot();
}

void CurvedSettings::Update() {
  // The frame that draws a speed leaves the bend where it is and sends nothing.
  if (!runBendY) {
    _bendYSpeed = engine::Random::Shared().Range(bendYSpeedLimit.x, bendYSpeedLimit.y);
    runBendY = true;
    return;
  }
  _bend.y += _bendYSpeed * time().deltaTimeSec;
  // The clamp leaves the bend exactly on the limit, so a new speed that points outward is clamped
  // and redrawn until one points back in.
  if (_bend.y < bendYMin) {
    _bend.y = bendYMin;
    runBendY = false;
  } else if (_bend.y > bendYMax) {
    _bend.y = bendYMax;
    runBendY = false;
  }
  SendBend();
}

// By id, not by name: the bend is sent every frame.
void CurvedSettings::SendBend() const { engine::SetGlobalVector(engine::kCurveBendId, {_bend.x, _bend.y, 0.0f, 0.0f}); }
void CurvedSettings::SendBias() const { engine::SetGlobalVector(engine::kCurveBiasId, {_bias.x, _bias.y, 0.0f, 0.0f}); }
void CurvedSettings::SendPivot() const { engine::SetGlobalVector(engine::kCurvePivotId, {_pivot.x, _pivot.y, _pivot.z, 0.0f}); }

}  // namespace game
