// Reading the motion module's JSON formats: each reader throws MotionJsonError
// with the place in the document, and the public loaders turn it into one log
// line and an empty result. Unknown members are errors, so that a misspelt
// field is reported instead of silently taking its default.
#pragma once
#include <array>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/JsonLib.h"
#include "engine/motion/Curve.h"

namespace engine::motionjson {

using Json = nlohmann::ordered_json;

struct MotionJsonError : std::runtime_error {
  MotionJsonError(const std::string& place, const std::string& message)
      : std::runtime_error(place.empty() ? message : place + ": " + message) {}
};

[[noreturn]] void Fail(const std::string& place, const std::string& message);
std::string Member(const std::string& place, std::string_view key);
std::string Element(const std::string& place, size_t index);

// The object at place, with only the given members.
const Json& ObjectAt(const Json& json, const std::string& place, std::initializer_list<std::string_view> allowed);
const Json& ArrayAt(const Json& json, const std::string& place);
// Optional members: the fallback when absent, an error when of the wrong type.
float Number(const Json& object, std::string_view key, const std::string& place, float fallback);
bool Bool(const Json& object, std::string_view key, const std::string& place, bool fallback);
std::string String(const Json& object, std::string_view key, const std::string& place, const std::string& fallback);
// Required members.
float RequiredNumber(const Json& object, std::string_view key, const std::string& place);
std::string RequiredString(const Json& object, std::string_view key, const std::string& place);

TangentMode ReadTangentMode(const Json& object, const std::string& place);
// A curve in the form Curve.h describes.
Curve ReadCurve(const Json& json, const std::string& place);
// Keys whose values are [x, y, z] (tangents likewise), read as one curve per axis.
std::array<Curve, 3> ReadVectorKeys(const Json& keys, const std::string& place, TangentMode mode);

}  // namespace engine::motionjson
