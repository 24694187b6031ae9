/*
 * Builds Hermite curves and samples them. FromKeys settles every tangent at build time, so
 * Evaluate only has to find a segment and blend its two ends. Both JSON readers call
 * motionjson::ReadCurve and differ in how they report its exception: FromJson logs it, the field
 * converter hands back the text.
 */
#include "engine/motion/Curve.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/motion/MotionJson.h"

namespace engine {
namespace {

// Two keys at one time form a step; they give slope 0 instead of a division by zero.
float Slope(const CurveKey& a, const CurveKey& b) {
  const float dt = b.time - a.time;
  return dt > 0.0f ? (b.value - a.value) / dt : 0.0f;
}

}  // namespace

Curve Curve::FromKeys(std::span<const CurveKey> authored, TangentMode mode) {
  std::vector<Keyframe> keys;
  keys.reserve(authored.size());
  const size_t n = authored.size();
  for (size_t i = 0; i < n; ++i) {
    const bool first = i == 0, last = i + 1 == n;
    float in = 0.0f, out = 0.0f;
    switch (mode) {
      case TangentMode::Smooth: {
        // At an end the key stands in for its missing neighbour, and a lone key gets slope 0.
        const size_t a = first ? i : i - 1, b = last ? i : i + 1;
        in = out = Slope(authored[a], authored[b]);
        break;
      }
      case TangentMode::Linear:
        in = first ? 0.0f : Slope(authored[i - 1], authored[i]);
        out = last ? 0.0f : Slope(authored[i], authored[i + 1]);
        break;
      case TangentMode::Flat: break;
    }
    keys.push_back({authored[i].time, authored[i].value, authored[i].inTangent.value_or(in), authored[i].outTangent.value_or(out)});
  }
  return Curve(std::move(keys));
}

Curve Curve::Line(float t0, float v0, float t1, float v1) {
  const CurveKey keys[] = {{t0, v0, {}, {}}, {t1, v1, {}, {}}};
  return FromKeys(keys, TangentMode::Linear);
}

float Curve::Evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  if (!(t > keys_.front().time)) return keys_.front().value;  // also a NaN time
  if (!(t < keys_.back().time)) return keys_.back().value;
  // The range checks above guarantee a key on each side of t. With times 0, 0.5, 0.5, 1 and t =
  // 0.5, next is the last key, so the step's later value applies.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
  const Keyframe& k0 = *(next - 1);
  const Keyframe& k1 = *next;
  const float dt = k1.time - k0.time;
  if (dt <= 0.0f) return k1.value;
  const float s = (t - k0.time) / dt, s2 = s * s, s3 = s2 * s;
  // Tangents are per unit of time while s runs from 0 to 1, hence their factor dt.
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

std::optional<Curve> Curve::FromJson(const nlohmann::ordered_json& json, std::string_view source) {
  try {
    return motionjson::ReadCurve(json, "");
  } catch (const motionjson::MotionJsonError& e) {
    LogError("MOTION: " + std::string(source) + ": " + e.what());
    return std::nullopt;
  }
}

bool FieldConverter<Curve, void>::Read(const nlohmann::ordered_json& j, Curve& out, FieldContext&, std::string& error) {
  try {
    out = motionjson::ReadCurve(j, "");
    return true;
  } catch (const motionjson::MotionJsonError& e) {
    error = e.what();
    return false;
  }
}

}  // namespace engine
