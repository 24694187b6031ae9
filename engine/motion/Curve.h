// A keyframe curve: values at key times joined by cubic Hermite segments whose
// slopes are the keys' tangents. Gameplay profiles (jump rise, gravity factor)
// are curves, and the animator's keyframe tracks are three of them per property.
// Before its first key a curve holds the first value, after its last the last
// value; an empty curve is 0 everywhere.
//
// JSON (Curve::FromJson):
//   {"tangents": "smooth", "keys": [{"t": 0, "v": 0, "out": 2}, {"t": 0.5, "v": 1}, {"t": 1, "v": 0}]}
//   t, v      the key's time and value (required); times never decrease, and two keys
//             at one time make a step
//   in, out   slopes (value per unit of time) arriving at and leaving the key; a key
//             without them takes them from "tangents":
//               "smooth" (default)  the slope between its two neighbours (one-sided at the ends)
//               "linear"            the slope of the segment on each side (straight segments)
//               "flat"              0
// A component field of type Curve takes this form in templates and scenes.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

// A key as authored: tangents it does not give come from the curve's tangent mode.
struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
  std::optional<float> inTangent;
  std::optional<float> outTangent;
};

enum class TangentMode { Smooth, Linear, Flat };

class Curve {
 public:
  Curve() = default;
  // Keys with their tangents, in time order.
  explicit Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {}
  // Keys whose missing tangents are worked out by mode; keys in time order.
  static Curve FromKeys(std::span<const CurveKey> keys, TangentMode mode = TangentMode::Smooth);
  // A straight line from (t0, v0) to (t1, v1).
  static Curve Line(float t0, float v0, float t1, float v1);

  // Reads the JSON form above; on an error, nothing and one log line naming the source and the place.
  static std::optional<Curve> FromJson(const nlohmann::ordered_json& json, std::string_view source);

  // The value at time t.
  float Evaluate(float t) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Keyframe> keys_;
};

// The component field registry's reader for curve fields (ComponentRegistry.h).
class FieldContext;
template <class T, class Enable>
struct FieldConverter;
template <>
struct FieldConverter<Curve, void> {
  static bool Read(const nlohmann::ordered_json& j, Curve& out, FieldContext& ctx, std::string& error);
};

}  // namespace engine
