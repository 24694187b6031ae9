// Global shader vectors: named vec4 values every shader can read, set by game
// code (the curved-world settings) and read by the render system each frame.
//
// The curved-world bend, on every material with `curved` set:
//   d      = the vertex's world z minus (the camera's z + pivot.z): the distance ahead
//   down   = max(0, d - bias.x),  side = max(0, d - bias.y)
//   world.y += bend.x * kBendScale * down²
//   world.x += bend.y * kBendScale * side²
// So nothing moves at the camera, and the track ahead sinks (bend.x < 0) and turns
// (bend.y) more and more with the square of the distance; bias holds the bend back
// for the first units. The vectors are "_CurveBend" (x, y, 0, 0), "_CurveBias"
// (x, y, 0, 0) and "_CurvePivot" (x, y, z, 0), an offset from the camera.
#pragma once
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

using ShaderPropertyId = uint32_t;

inline constexpr std::string_view kCurveBendName = "_CurveBend";
inline constexpr std::string_view kCurveBiasName = "_CurveBias";
inline constexpr std::string_view kCurvePivotName = "_CurvePivot";
inline constexpr ShaderPropertyId kCurveBendId = 0;
inline constexpr ShaderPropertyId kCurveBiasId = 1;
inline constexpr ShaderPropertyId kCurvePivotId = 2;
// Units of offset per squared unit of distance for a bend of 1.
inline constexpr float kBendScale = 0.001f;

// The id of a name, registered on first use; keep it to set the value every frame.
ShaderPropertyId ShaderPropertyToId(std::string_view name);
void SetGlobalVector(std::string_view name, const glm::vec4& value);
void SetGlobalVector(ShaderPropertyId id, const glm::vec4& value);
// The value last set, or zero when it never was (or the id is unknown).
glm::vec4 GetGlobalVector(std::string_view name);
glm::vec4 GetGlobalVector(ShaderPropertyId id);
// Sets every global vector back to zero (tests, a new run of the app).
void ResetGlobalVectors();

struct CurveParams {
  glm::vec4 bend{0.0f};
  glm::vec4 bias{0.0f};
  glm::vec4 pivot{0.0f};
};
// The three curved-world vectors as they are now.
CurveParams CurrentCurveParams();
// Where the bend puts a world point for a camera at `cameraPosition`; the shaders do the same.
glm::vec3 BendWorldPoint(const glm::vec3& world, const glm::vec3& cameraPosition, const CurveParams& curve);

}  // namespace engine
