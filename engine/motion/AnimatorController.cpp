/*
 * Turns controller JSON into an AnimatorController, or into a null result with one message that
 * names the place. Load goes through Read, and both Read and FromJson end in Parse, where the
 * reader's exception becomes that message. Names are replaced by indices while reading, which
 * fixes the order: parameters first, then the names of the states, then their contents, and last
 * the any-state transitions and the default. The finished controller therefore refers to
 * parameters, states and track paths by position in its vectors, and reordering those vectors
 * would break it.
 */
#include "engine/motion/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/motion/MotionJson.h"

namespace engine {

using namespace motionjson;

// Builds a controller from JSON; every error throws MotionJsonError with its place.
class AnimatorControllerReader {
 public:
  // Fills the given controller in place, so a failed read leaves it half built; Parse drops it in
  // that case.
  explicit AnimatorControllerReader(AnimatorController& c) : c_(c) {}

  void Read(const Json& json) {
    ObjectAt(json, "", {"parameters", "default", "states", "anyState"});
    // Parameters come before states because speed parameters and conditions are looked up by name
    // in parameters_ as they are read.
    if (json.contains("parameters")) ReadParameters(json["parameters"]);
    // Checked before the lookup below, since operator[] on a const JSON object requires the key to
    // exist.
    if (!json.contains("states")) Fail("states", "missing");
    const Json& states = ArrayAt(json["states"], "states");
    // defaultState_ starts at 0, so at least one state must exist for that index to be valid.
    if (states.empty()) Fail("states", "a controller needs at least one state");
    // Names first, so that transitions can name states that come later.
    for (size_t i = 0; i < states.size(); ++i) {
      const std::string at = Element("states", i);
      ObjectAt(states[i], at, {"name", "length", "speed", "speedParameter", "loop", "onEnter", "onExit", "events",
                             "tracks", "transitions"});
      AnimatorState state;
      state.name = RequiredString(states[i], "name", at);
      // Only the states added so far are searched, so for "Run", "Jump", "Run" the error points at
      // the third element.
      if (c_.StateIndex(state.name) >= 0) Fail(Member(at, "name"), "a second state named '" + state.name + "'");
      c_.states_.push_back(std::move(state));
    }
    // The loop above pushed one state per element, so index i means the same state in both arrays.
    // states_ no longer grows here, which keeps the reference passed to ReadState valid.
    for (size_t i = 0; i < states.size(); ++i) ReadState(states[i], Element("states", i), c_.states_[i]);
    if (json.contains("anyState")) {
      const Json& any = ArrayAt(json["anyState"], "anyState");
      for (size_t i = 0; i < any.size(); ++i) c_.anyState_.push_back(ReadTransition(any[i], Element("anyState", i), true));
    }
    // Without this key the index stays 0, the first state.
    if (json.contains("default")) {
      const std::string name = String(json, "default", "", {});
      c_.defaultState_ = c_.StateIndex(name);
      if (c_.defaultState_ < 0) Fail("default", "no state named '" + name + "'");
    }
  }

 private:
  void ReadParameters(const Json& json) {
    ArrayAt(json, "parameters");
    for (size_t i = 0; i < json.size(); ++i) {
      const std::string at = Element("parameters", i);
      ObjectAt(json[i], at, {"name", "type", "default"});
      AnimatorParameter p;
      p.name = RequiredString(json[i], "name", at);
      // Names must be unique because conditions find a parameter by name, and ParameterIndex
      // returns the first match.
      if (c_.ParameterIndex(p.name) >= 0) Fail(Member(at, "name"), "a second parameter named '" + p.name + "'");
      const std::string type = RequiredString(json[i], "type", at);
      if (type == "trigger") {
        p.type = AnimatorParameterType::Trigger;
        if (json[i].contains("default")) Fail(Member(at, "default"), "a trigger has no default");
      } else if (type == "bool") {
        p.type = AnimatorParameterType::Bool;
        // Bools are stored as 1 or 0, the same encoding ReadCondition uses, so values of each type
        // can be compared as plain floats.
        p.defaultValue = Bool(json[i], "default", at, false) ? 1.0f : 0.0f;
      } else if (type == "int") {
        p.type = AnimatorParameterType::Int;
        p.defaultValue = WholeNumber(json[i], "default", at);
      } else if (type == "float") {
        p.type = AnimatorParameterType::Float;
        p.defaultValue = Number(json[i], "default", at, 0.0f);
      } else {
        Fail(Member(at, "type"), "expected \"trigger\", \"bool\", \"int\" or \"float\", not \"" + type + "\"");
      }
      c_.parameters_.push_back(std::move(p));
    }
  }

  // Reads a number and rejects fractions: 2.5 differs from its floor 2 and fails, while -3 passes.
  // An absent key gives 0, so callers that require the key must test for it themselves.
  static float WholeNumber(const Json& object, std::string_view key, const std::string& at) {
    const float v = Number(object, key, at, 0.0f);
    if (v != std::floor(v)) Fail(Member(at, key), "expected a whole number");
    return v;
  }

  // Completes a state whose name is already set. The length has to be read before events and
  // tracks, because their times are checked against it.
  void ReadState(const Json& json, const std::string& at, AnimatorState& state) {
    state.lengthSec = Number(json, "length", at, 0.0f);
    if (state.lengthSec < 0.0f) Fail(Member(at, "length"), "a length cannot be negative");
    state.speed = Number(json, "speed", at, 1.0f);
    state.loop = Bool(json, "loop", at, false);
    // A length of 0, which is also the default, is accepted only for a state that does not loop.
    if (state.loop && state.lengthSec < 0.01f) Fail(Member(at, "loop"), "a looping state needs a length of at least 0.01 s");
    if (json.contains("speedParameter")) {
      const std::string name = String(json, "speedParameter", at, {});
      state.speedParameter = Parameter(name, Member(at, "speedParameter"));
      // Parameter has already thrown for an unknown name, so the index is valid here. Without the
      // key, speedParameter keeps its initial -1.
      if (c_.parameters_[state.speedParameter].type != AnimatorParameterType::Float)
        Fail(Member(at, "speedParameter"), "'" + name + "' is not a float parameter");
    }
    state.enterHook = String(json, "onEnter", at, {});
    state.exitHook = String(json, "onExit", at, {});
    if (json.contains("events")) {
      const std::string place = Member(at, "events");
      const Json& events = ArrayAt(json["events"], place);
      for (size_t i = 0; i < events.size(); ++i) {
        const std::string e = Element(place, i);
        ObjectAt(events[i], e, {"time", "name"});
        AnimatorEvent event{RequiredNumber(events[i], "time", e), RequiredString(events[i], "name", e)};
        CheckClipTime(event.timeSec, state, Member(e, "time"));
        state.events.push_back(std::move(event));
      }
      // The file may list events in any order. The stable sort keeps file order for equal times: A
      // at 0.4, B at 0.1 and C at 0.4 become B, A, C.
      std::stable_sort(state.events.begin(), state.events.end(),
                       [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.timeSec < b.timeSec; });
    }
    if (json.contains("tracks")) {
      const std::string place = Member(at, "tracks");
      const Json& tracks = ArrayAt(json["tracks"], place);
      for (size_t i = 0; i < tracks.size(); ++i) state.tracks.push_back(ReadTrack(tracks[i], Element(place, i), state));
    }
    if (json.contains("transitions")) {
      const std::string place = Member(at, "transitions");
      const Json& transitions = ArrayAt(json["transitions"], place);
      for (size_t i = 0; i < transitions.size(); ++i)
        state.transitions.push_back(ReadTransition(transitions[i], Element(place, i), false));
    }
  }

  // Both ends are allowed: with a length of 0.8, the times 0 and 0.8 pass and 0.81 fails. A state
  // of length 0 accepts only time 0.
  static void CheckClipTime(float timeSec, const AnimatorState& state, const std::string& at) {
    if (timeSec < 0.0f || timeSec > state.lengthSec) Fail(at, "outside the clip (0 to its length)");
  }

  // Reads one track and adds its path to the controller's shared list if it is new, so tracks of
  // different states that use the same path share one binding.
  AnimatorTrack ReadTrack(const Json& json, const std::string& at, const AnimatorState& state) {
    ObjectAt(json, at, {"path", "property", "tangents", "keys"});
    AnimatorTrack track;
    const std::string path = String(json, "path", at, {});
    const auto known = std::find(c_.bindingPaths_.begin(), c_.bindingPaths_.end(), path);
    // For a new path the search ends at end(), so the distance equals the current size, which is
    // the index the path gets when it is appended. With two paths stored, a third gets 2. The
    // index is taken first because push_back can invalidate the iterator.
    track.binding = static_cast<int>(known - c_.bindingPaths_.begin());
    if (known == c_.bindingPaths_.end()) c_.bindingPaths_.push_back(path);
    const std::string property = RequiredString(json, "property", at);
    if (!json.contains("keys")) Fail(Member(at, "keys"), "missing");
    const std::string keysAt = Member(at, "keys");
    const Json& keys = ArrayAt(json["keys"], keysAt);
    if (property == "active") {
      if (json.contains("tangents")) Fail(Member(at, "tangents"), "an active track has no tangents");
      track.property = AnimatorTrackProperty::Active;
      for (size_t i = 0; i < keys.size(); ++i) {
        const std::string k = Element(keysAt, i);
        ObjectAt(keys[i], k, {"t", "v"});
        const float t = RequiredNumber(keys[i], "t", k);
        if (!keys[i].contains("v")) Fail(Member(k, "v"), "missing");
        // Equal times are allowed and stay in file order; only a step back fails. Unlike events,
        // keys are not sorted.
        if (!track.activeKeys.empty() && t < track.activeKeys.back().first) Fail(Member(k, "t"), "keys must not go back in time");
        track.activeKeys.emplace_back(t, Bool(keys[i], "v", k, false));
      }
    } else {
      if (property == "position")
        track.property = AnimatorTrackProperty::Position;
      else if (property == "rotation")
        track.property = AnimatorTrackProperty::Rotation;
      else if (property == "scale")
        track.property = AnimatorTrackProperty::Scale;
      else
        Fail(Member(at, "property"), "expected \"position\", \"rotation\", \"scale\" or \"active\", not \"" + property + "\"");
      // One list of [x, y, z] keys becomes three curves that share the same tangent mode.
      auto curves = ReadVectorKeys(keys, keysAt, ReadTangentMode(json, at));
      track.x = std::move(curves[0]);
      track.y = std::move(curves[1]);
      track.z = std::move(curves[2]);
    }
    // Runs after either branch, so one loop covers both kinds of track. The keys must be validated
    // by then: get<float> throws a different exception type on a non-number, and Parse catches
    // only MotionJsonError.
    for (size_t i = 0; i < keys.size(); ++i)
      CheckClipTime(keys[i]["t"].get<float>(), state, Member(Element(keysAt, i), "t"));
    return track;
  }

  // Serves both a state's own list and the any-state list. The conditions and the exit time are
  // each optional.
  AnimatorTransition ReadTransition(const Json& json, const std::string& at, bool anyState) {
    if (anyState)
      ObjectAt(json, at, {"to", "when", "exitTime", "canTransitionToSelf"});
    else
      ObjectAt(json, at, {"to", "when", "exitTime"});
    AnimatorTransition t;
    const std::string to = RequiredString(json, "to", at);
    // Works for states later in the file, and for the state itself, because Read stores all names
    // before any transition is read.
    t.to = c_.StateIndex(to);
    if (t.to < 0) Fail(Member(at, "to"), "no state named '" + to + "'");
    if (json.contains("exitTime")) {
      // The flag tells an exit time of 0 apart from none at all. There is no upper limit, so 1.5
      // is accepted.
      t.hasExitTime = true;
      t.exitTime = Number(json, "exitTime", at, 0.0f);
      if (t.exitTime < 0.0f) Fail(Member(at, "exitTime"), "an exit time cannot be negative");
    }
    t.canTransitionToSelf = Bool(json, "canTransitionToSelf", at, false);
    if (json.contains("when")) {
      const std::string place = Member(at, "when");
      const Json& when = ArrayAt(json["when"], place);
      for (size_t i = 0; i < when.size(); ++i) t.conditions.push_back(ReadCondition(when[i], Element(place, i)));
    }
    return t;
  }

  // The parameter's type decides which operators and values are valid, so the parameter is
  // resolved before the switch. The value ends up as a float whatever the type.
  AnimatorCondition ReadCondition(const Json& json, const std::string& at) {
    ObjectAt(json, at, {"param", "op", "value"});
    AnimatorCondition c;
    const std::string name = RequiredString(json, "param", at);
    c.parameter = Parameter(name, Member(at, "param"));
    const std::string op = String(json, "op", at, "==");
    if (op == "==")
      c.op = AnimatorConditionOp::Equals;
    else if (op == "!=")
      c.op = AnimatorConditionOp::NotEquals;
    else if (op == ">")
      c.op = AnimatorConditionOp::Greater;
    else if (op == "<")
      c.op = AnimatorConditionOp::Less;
    else
      Fail(Member(at, "op"), "expected \"==\", \"!=\", \">\" or \"<\", not \"" + op + "\"");
    const bool comparison = c.op == AnimatorConditionOp::Greater || c.op == AnimatorConditionOp::Less;
    switch (c_.parameters_[c.parameter].type) {
      case AnimatorParameterType::Trigger:
        // The defaults satisfy this test, so {"param": "Jump"} is enough; the condition then keeps
        // its initial value of 1.
        if (c.op != AnimatorConditionOp::Equals || !Bool(json, "value", at, true))
          Fail(at, "a trigger condition is only \"== true\"");
        break;
      case AnimatorParameterType::Bool:
        if (comparison) Fail(Member(at, "op"), "a bool is compared with \"==\" or \"!=\"");
        // An absent value means true, so "!=" without a value is stored as NotEquals 1 and asks
        // for false.
        c.value = Bool(json, "value", at, true) ? 1.0f : 0.0f;
        break;
      case AnimatorParameterType::Int:
        // WholeNumber would turn an absent value into 0, so a missing one has to be caught first.
        if (!json.contains("value")) Fail(Member(at, "value"), "missing");
        c.value = WholeNumber(json, "value", at);
        break;
      case AnimatorParameterType::Float:
        // The operator defaults to "==", so a float condition that omits it fails here.
        if (!comparison) Fail(Member(at, "op"), "a float is compared with \">\" or \"<\"");
        if (!json.contains("value")) Fail(Member(at, "value"), "missing");
        c.value = Number(json, "value", at, 0.0f);
        break;
    }
    return c;
  }

  // Like ParameterIndex, but throws instead of returning -1, so callers can index parameters_ with
  // the result directly.
  int Parameter(const std::string& name, const std::string& at) const {
    const int index = c_.ParameterIndex(name);
    if (index < 0) Fail(at, "no parameter named '" + name + "'");
    return index;
  }

  AnimatorController& c_;
};

// The source is stored before reading starts, so that the error text can begin with it. On success
// the error string is left untouched.
std::shared_ptr<AnimatorController> AnimatorController::Parse(const nlohmann::ordered_json& json, std::string source,
                                                             std::string& error) {
  auto controller = std::make_shared<AnimatorController>();
  controller->kind = AssetKind::AnimatorController;
  controller->source_ = std::move(source);
  try {
    AnimatorControllerReader(*controller).Read(json);
  } catch (const MotionJsonError& e) {
    error = controller->source_ + ": " + e.what();
    return nullptr;
  }
  return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::ordered_json& json, std::string source) {
  std::string error;
  auto controller = Parse(json, std::move(source), error);
  if (!controller) LogError("MOTION: " + error);
  return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::Read(const std::filesystem::path& path, std::string& error) {
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) {
    error = "cannot read the animator controller '" + path.string() + "'";
    return nullptr;
  }
  // The last argument turns exceptions off: malformed text gives a discarded value, which the next
  // check turns into an error.
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(*text, nullptr, false);
  if (json.is_discarded()) {
    error = path.string() + ": not valid JSON";
    return nullptr;
  }
  return Parse(json, path.string(), error);
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::filesystem::path& path) {
  std::string error;
  auto controller = Read(path, error);
  if (!controller) LogError("MOTION: " + error);
  return controller;
}

// A linear search that is also used while the vector is still being filled, when it sees only the
// entries added so far.
int AnimatorController::ParameterIndex(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::StateIndex(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
