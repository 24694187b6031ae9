/*
 * Turns parsed JSON into checked numbers, strings and animation curves. Each reader receives the
 * place of its node as text, extends it with Member and Element on the way down, and passes it to
 * Fail, so the first bad value ends the read with an exception that says where it is. The curve
 * readers check member names first, then each key's values and time order, and hand the keys to
 * Curve::FromKeys once the whole array has passed.
 */
#include "engine/motion/MotionJson.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace engine::motionjson {

void Fail(const std::string& place, const std::string& message) { throw MotionJsonError(place, message); }

// Joins without a leading dot at the root: an empty place and "keys" give "keys", while "keys[2]"
// and "t" give "keys[2].t".
std::string Member(const std::string& place, std::string_view key) {
  return place.empty() ? std::string(key) : place + "." + std::string(key);
}

std::string Element(const std::string& place, size_t index) { return place + "[" + std::to_string(index) + "]"; }

// Checks which names occur, not that any of them is there; callers test for required members
// themselves. Returns the same reference it was given, so the result lives only as long as the
// caller's document.
const Json& ObjectAt(const Json& json, const std::string& place, std::initializer_list<std::string_view> allowed) {
  if (!json.is_object()) Fail(place, "expected an object");
  for (const auto& [key, value] : json.items())
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) Fail(Member(place, key), "unknown member");
  return json;
}

const Json& ArrayAt(const Json& json, const std::string& place) {
  if (!json.is_array()) Fail(place, "expected an array");
  return json;
}

// The fallback covers an absent member only. An explicit null is present and not a number, so it
// fails.
float Number(const Json& object, std::string_view key, const std::string& place, float fallback) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_number()) Fail(Member(place, key), "expected a number");
  const float value = it->get<float>();
  // Tested after the conversion to float: 1e39 is finite as a double but becomes infinity here and
  // is refused.
  if (!std::isfinite(value)) Fail(Member(place, key), "expected a finite number");
  return value;
}

bool Bool(const Json& object, std::string_view key, const std::string& place, bool fallback) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_boolean()) Fail(Member(place, key), "expected true or false");
  return it->get<bool>();
}

std::string String(const Json& object, std::string_view key, const std::string& place, const std::string& fallback) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_string()) Fail(Member(place, key), "expected a string");
  return it->get<std::string>();
}

float RequiredNumber(const Json& object, std::string_view key, const std::string& place) {
  if (!object.contains(key)) Fail(Member(place, key), "missing");
  // The fallback is never used, because the member is known to be present.
  return Number(object, key, place, 0.0f);
}

std::string RequiredString(const Json& object, std::string_view key, const std::string& place) {
  if (!object.contains(key)) Fail(Member(place, key), "missing");
  return String(object, key, place, {});
}

TangentMode ReadTangentMode(const Json& object, const std::string& place) {
  const std::string mode = String(object, "tangents", place, "smooth");
  if (mode == "smooth") return TangentMode::Smooth;
  if (mode == "linear") return TangentMode::Linear;
  if (mode == "flat") return TangentMode::Flat;
  Fail(Member(place, "tangents"), "expected \"smooth\", \"linear\" or \"flat\", not \"" + mode + "\"");
}

namespace {

// Equal times pass, so 0, 1, 1 is accepted and 0, 2, 1 is not.
void CheckTimeOrder(float previous, float time, const std::string& place) {
  if (time < previous) Fail(Member(place, "t"), "keys must not go back in time");
}

// One component of an [x, y, z] member, or nothing when the member is absent. Only the requested
// component is checked, so a caller has to ask for all three axes to validate the whole array.
std::optional<float> Axis(const Json& key, std::string_view member, size_t axis, const std::string& place) {
  const auto it = key.find(member);
  if (it == key.end()) return std::nullopt;
  if (!it->is_array() || it->size() != 3) Fail(Member(place, member), "expected [x, y, z]");
  const Json& v = (*it)[axis];
  if (!v.is_number() || !std::isfinite(v.get<float>())) Fail(Member(place, member), "expected three finite numbers");
  return v.get<float>();
}

}  // namespace

Curve ReadCurve(const Json& json, const std::string& place) {
  ObjectAt(json, place, {"tangents", "keys"});
  const TangentMode mode = ReadTangentMode(json, place);
  if (!json.contains("keys")) Fail(Member(place, "keys"), "missing");
  const std::string keysPlace = Member(place, "keys");
  const Json& keys = ArrayAt(json["keys"], keysPlace);
  std::vector<CurveKey> authored;
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string at = Element(keysPlace, i);
    // Shadows the outer json: inside the loop the name means the key, not the curve.
    const Json& json = ObjectAt(keys[i], at, {"t", "v", "in", "out"});
    CurveKey key;
    key.time = RequiredNumber(json, "t", at);
    key.value = RequiredNumber(json, "v", at);
    // An absent tangent leaves the key's default in place instead of being stored as an authored
    // 0.
    if (json.contains("in")) key.inTangent = Number(json, "in", at, 0.0f);
    if (json.contains("out")) key.outTangent = Number(json, "out", at, 0.0f);
    if (!authored.empty()) CheckTimeOrder(authored.back().time, key.time, at);
    authored.push_back(key);
  }
  return Curve::FromKeys(authored, mode);
}

std::array<Curve, 3> ReadVectorKeys(const Json& keys, const std::string& place, TangentMode mode) {
  ArrayAt(keys, place);
  std::array<std::vector<CurveKey>, 3> authored;
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string at = Element(place, i);
    const Json& key = ObjectAt(keys[i], at, {"t", "v", "in", "out"});
    const float time = RequiredNumber(key, "t", at);
    // The loop below dereferences what Axis returns for "v", which is empty for an absent member,
    // so absence must be caught here.
    if (!key.contains("v")) Fail(Member(at, "v"), "missing");
    // The three lists receive the same times, so checking axis 0 covers them all.
    if (!authored[0].empty()) CheckTimeOrder(authored[0].back().time, time, at);
    for (size_t axis = 0; axis < 3; ++axis)
      authored[axis].push_back({time, *Axis(key, "v", axis, at), Axis(key, "in", axis, at), Axis(key, "out", axis, at)});
  }
  return {Curve::FromKeys(authored[0], mode), Curve::FromKeys(authored[1], mode), Curve::FromKeys(authored[2], mode)};
}

}  // namespace engine::motionjson
