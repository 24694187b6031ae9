/*
 * Keeps a process-wide table of named vec4 values in two parallel vectors, where an id is the
 * index into both. Setting by name registers the name; reading by name does not. Entries are never
 * removed, so an id stays valid once given out.
 */
#include "engine/render/ShaderGlobals.h"

#include <string>
#include <vector>

namespace engine {
namespace {

struct GlobalVectors {
  // The order must match kCurveBendId, kCurveBiasId and kCurvePivotId, because CurrentCurveParams
  // indexes by those constants.
  std::vector<std::string> names{std::string(kCurveBendName), std::string(kCurveBiasName), std::string(kCurvePivotName)};
  std::vector<glm::vec4> values{3, glm::vec4(0.0f)};
};

GlobalVectors& Globals() {
  static GlobalVectors globals;
  return globals;
}

}  // namespace

ShaderPropertyId ShaderPropertyToId(std::string_view name) {
  GlobalVectors& g = Globals();
  for (size_t i = 0; i < g.names.size(); ++i)
    if (g.names[i] == name) return static_cast<ShaderPropertyId>(i);
  g.names.emplace_back(name);
  g.values.emplace_back(0.0f);
  return static_cast<ShaderPropertyId>(g.names.size() - 1);
}

void SetGlobalVector(std::string_view name, const glm::vec4& value) { SetGlobalVector(ShaderPropertyToId(name), value); }

void SetGlobalVector(ShaderPropertyId id, const glm::vec4& value) {
  GlobalVectors& g = Globals();
  // An id that was never registered is ignored.
  if (id < g.values.size()) g.values[id] = value;
}

glm::vec4 GetGlobalVector(std::string_view name) {
  const GlobalVectors& g = Globals();
  for (size_t i = 0; i < g.names.size(); ++i)
    if (g.names[i] == name) return g.values[i];
  return glm::vec4(0.0f);
}

glm::vec4 GetGlobalVector(ShaderPropertyId id) {
  const GlobalVectors& g = Globals();
  return id < g.values.size() ? g.values[id] : glm::vec4(0.0f);
}

void ResetGlobalVectors() {
  // Only the values are cleared; the names stay, so ids held by callers keep working.
  for (glm::vec4& v : Globals().values) v = glm::vec4(0.0f);
}

CurveParams CurrentCurveParams() {
  const GlobalVectors& g = Globals();
  return {g.values[kCurveBendId], g.values[kCurveBiasId], g.values[kCurvePivotId]};
}

glm::vec3 BendWorldPoint(const glm::vec3& world, const glm::vec3& cameraPosition, const CurveParams& curve) {
  const float d = world.z - (cameraPosition.z + curve.pivot.z);
  const float down = glm::max(0.0f, d - curve.bias.x);
  const float side = glm::max(0.0f, d - curve.bias.y);
  // With bend.x = -2, bias.x = 10 and d = 60, down is 50 and y changes by -2 * 0.001 * 2500 = -5.
  return {world.x + curve.bend.y * kBendScale * side * side, world.y + curve.bend.x * kBendScale * down * down, world.z};
}

}  // namespace engine
