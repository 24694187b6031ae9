// An animator controller: the parameters, states and transitions that an
// Animator plays. It is immutable data loaded from JSON and shared by every
// animator that uses it; each animator keeps its own parameter values and state.
// The asset store loads "animator" catalog entries (content/anim/*.json) as controllers.
//
// JSON format ("animator controller" assets):
//   {
//     "parameters": [                       names are unique; "default" is optional (0 / false)
//       {"name": "Jump", "type": "trigger"},
//       {"name": "Jumping", "type": "bool", "default": false},
//       {"name": "StumbleType", "type": "int", "default": 0},
//       {"name": "Speed", "type": "float", "default": 1}
//     ],
//     "default": "Run",                     the state entered first (the first state when absent)
//     "states": [
//       {
//         "name": "Run",                    unique, required
//         "length": 0.8,                    clip length in seconds (0 = a state without a clip)
//         "speed": 1,                       playback rate; times the animator's speed
//         "speedParameter": "Speed",        a float parameter the rate is multiplied by
//         "loop": true,                     a looping clip needs a length of at least 0.01 s
//         "onEnter": "Run", "onExit": "Run",   hook names sent to AnimatorStateListener
//         "events": [{"time": 0.4, "name": "Step"}],   clip events, seconds within the clip
//         "tracks": [                       keyframe tracks on the node or a descendant
//           {"path": "Rig/Camera", "property": "position", "tangents": "linear",
//            "keys": [{"t": 0, "v": [0, 2, -7]}, {"t": 0.8, "v": [0, 3, -6], "in": [0, 0, 0]}]},
//           {"path": "", "property": "active", "keys": [{"t": 0.8, "v": false}]}
//         ],
//         "transitions": [
//           {"to": "Jump", "when": [{"param": "Jump"}]},
//           {"to": "Idle", "exitTime": 1}
//         ]
//       }
//     ],
//     "anyState": [{"to": "Stumble", "when": [{"param": "Stumble"}], "canTransitionToSelf": false}]
//   }
// Tracks: "path" is relative to the animator's node ("" or absent = the node itself);
// "property" is "position", "rotation" (local Euler degrees) or "scale", with [x, y, z]
// keys and tangents as in Curve.h, or "active", whose keys are true/false and hold
// until the next key (before its first key the flag is left alone). Times of keys
// and events lie within the clip.
// Conditions: {"param", "op", "value"}; op is "==" (the default), "!=", ">" or "<"
// and value defaults to true. A trigger takes only "== true"; a bool "==" or "!="
// with true/false; an int any op with a whole number; a float ">" or "<".
// A transition fires when all its conditions hold and, with "exitTime" (in lengths
// of the clip, 0.9 = 90 %), once the state has played that far; see Animator.h.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Asset.h"
#include "engine/motion/Curve.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultValue = 0.0f;  // bools and triggers 0 or 1, ints whole
};

enum class AnimatorConditionOp { Equals, NotEquals, Greater, Less };

struct AnimatorCondition {
  int parameter = 0;
  AnimatorConditionOp op = AnimatorConditionOp::Equals;
  float value = 1.0f;
};

struct AnimatorTransition {
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0.0f;             // in lengths of the clip
  bool canTransitionToSelf = false;  // "any state" transitions only
};

struct AnimatorEvent {
  float timeSec = 0.0f;
  std::string name;
};

enum class AnimatorTrackProperty { Position, Rotation, Scale, Active };

struct AnimatorTrack {
  int binding = 0;  // index into AnimatorController::bindingPaths()
  AnimatorTrackProperty property = AnimatorTrackProperty::Position;
  Curve x, y, z;
  std::vector<std::pair<float, bool>> activeKeys;  // "active" tracks
};

struct AnimatorState {
  std::string name;
  float lengthSec = 0.0f;
  float speed = 1.0f;
  int speedParameter = -1;
  bool loop = false;
  std::string enterHook;
  std::string exitHook;
  std::vector<AnimatorEvent> events;  // in time order
  std::vector<AnimatorTrack> tracks;
  std::vector<AnimatorTransition> transitions;
};

class AnimatorController final : public Asset {
 public:
  // Reads the format above. On an error: nullptr and one log line naming the source and the place.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::ordered_json& json, std::string source);
  // Reads a file in that format; nullptr and one log line when it cannot be read or parsed.
  static std::shared_ptr<AnimatorController> Load(const std::filesystem::path& path);
  // As Load, with the reason in `error` instead of a log line (the asset store's loader).
  static std::shared_ptr<AnimatorController> Read(const std::filesystem::path& path, std::string& error);

  // Where it came from, for log lines.
  const std::string& source() const { return source_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyState_; }
  int defaultState() const { return defaultState_; }
  // The distinct track paths; each animator finds these nodes once.
  const std::vector<std::string>& bindingPaths() const { return bindingPaths_; }

  // Index of a parameter or state by name, or -1.
  int ParameterIndex(std::string_view name) const;
  int StateIndex(std::string_view name) const;

 private:
  friend class AnimatorControllerReader;
  static std::shared_ptr<AnimatorController> Parse(const nlohmann::ordered_json& json, std::string source,
                                                   std::string& error);
  std::string source_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> anyState_;
  int defaultState_ = 0;
  std::vector<std::string> bindingPaths_;
};

}  // namespace engine
