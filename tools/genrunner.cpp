// Writes the runner's content: the hero models of every character skin (one articulated
// figure of our own primitives, skins differing by colours and a few parts), the hero's
// animator controllers, the board models with their skill parts, the parachute, the
// runner and camera-rig templates and their clips.
// Usage: genrunner [CONTENT_DIR]   (then run catalog to list the new files)
#include <cstdio>
#include <filesystem>
#include <array>
#include <functional>
#include <map>
#include <tuple>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/JsonLib.h"
#include "engine/core/Paths.h"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Set once at the start of main, before Write or SkinRows use it to find their files.
fs::path gRoot;
// Counts failed writes, an unreadable skin table and skins without colours. The run goes on after
// each, so one pass reports them all, and main turns a count above zero into exit code 1.
int gFailures = 0;

// Saves one document with one-space indents and a closing newline. Json keeps its keys in the
// order they were added, so the order of the statements in the builders below is the order in the
// file.
void Write(const fs::path& relative, const Json& json) {
  std::string error;
  if (!engine::WriteWholeFile(gRoot / relative, json.dump(1) + "\n", &error)) {
    std::fprintf(stderr, "genrunner: %s\n", error.c_str());
    ++gFailures;
  }
}

Json Vec(float x, float y, float z) { return Json::array({x, y, z}); }
// Splits 0xRRGGBB into shares of 255 and adds the alpha: 0xE0AC80 has the bytes 224, 172 and 128,
// which become about 0.878, 0.675 and 0.502.
Json Colour(unsigned rgb, float a = 1.0f) {
  return Json::array({((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a});
}
Json Material(unsigned rgb, bool lit = true) {
  Json m{{"color", Colour(rgb)}};
  // Written for unlit materials alone; a lit one simply has no such key.
  if (!lit) m["lit"] = false;
  return m;
}

Json Box(float x, float y, float z) { return {{"primitive", "box"}, {"size", Vec(x, y, z)}}; }
Json Sphere(float r) { return {{"primitive", "sphere"}, {"radius", r}, {"segments", 12}, {"rings", 8}}; }
Json Capsule(float r, float h) {
  return {{"primitive", "capsule"}, {"radius", r}, {"height", h}, {"segments", 10}, {"rings", 3}};
}
Json Cylinder(float r, float h, int segments = 12) {
  return {{"primitive", "cylinder"}, {"radius", r}, {"height", h}, {"segments", segments}};
}

// A node of a template tree.
Json Node(const std::string& name, Json position = Vec(0, 0, 0)) {
  Json n{{"name", name}};
  // A node at its parent's origin gets no position key, which keeps the files short.
  if (position != Vec(0, 0, 0)) n["position"] = position;
  return n;
}
// Adds the child and returns a reference to it inside the parent's array, which the first call
// creates. Adding another child to the same parent can move that array and leave earlier
// references dangling, so the builders finish with one child before they add its next sibling.
Json& Child(Json& parent, Json child) {
  parent["children"].push_back(std::move(child));
  return parent["children"].back();
}
void AddComponent(Json& node, Json component) { node["components"].push_back(std::move(component)); }
// A part: a child carrying one mesh in one material.
Json& Part(Json& parent, const std::string& name, Json mesh, Json material, Json position = Vec(0, 0, 0),
           Json rotation = nullptr, Json scale = nullptr) {
  Json part = Node(name, position);
  // Null means "not given": the key is left out. The reference returned at the end follows the
  // same rule as Child's, since it comes from there.
  if (!rotation.is_null()) part["rotation"] = rotation;
  if (!scale.is_null()) part["scale"] = scale;
  AddComponent(part, {{"type", "MeshRenderer"}, {"mesh", std::move(mesh)}, {"materials", Json::array({material})}});
  return Child(parent, std::move(part));
}

// ---- The hero's skeleton and clips ----

// Joint angles of one pose, in degrees about x (forward swing of a limb is negative,
// a knee bends positive, an elbow bends negative, the spine leans forward positive).
struct Pose {
  // Height of Root_M, equal to the one Hero gives that node. With straight legs the foot node then
  // sits at 0.95 - 0.06 - 0.43 - 0.42 = 0.04. Tracks writes this height into each clip, so a pose
  // that doesn't set it stands upright rather than at zero.
  float rootY = 0.95f;
  float rootPitch = 0, rootYaw = 0, rootRoll = 0;
  // Sideways shift of the whole figure; Mirror flips its sign.
  float rootX = 0;
  float spine = 8, spineYaw = 0;
  float shoulderL = 0, elbowL = -20, shoulderR = 0, elbowR = -20;
  float armOutL = -8, armOutR = 8;  // about z: the arms away from the body
  float hipL = 0, kneeL = 5, hipR = 0, kneeR = 5;
  float neck = 0;
};

struct Key {
  // Seconds from the start of the clip, in rising order in all the lists below.
  float t;
  Pose pose;
};

struct Bone {
  // Node names from the hero's root downwards, joined by slashes. They must match the nodes that
  // Hero and Limb create, since nothing here checks that a path exists.
  const char* path;
  std::function<Json(const Pose&)> rotation;
};

// The one table that ties the fields of Pose to joints. A new joint needs a field in Pose, a row
// here, a node in Hero or Limb and, if it has a left and a right, a line in Mirror.
const std::vector<Bone>& Bones() {
  static const std::vector<Bone> bones{
      {"Root_M", [](const Pose& p) { return Vec(p.rootPitch, p.rootYaw, p.rootRoll); }},
      {"Root_M/Spine_M", [](const Pose& p) { return Vec(p.spine, p.spineYaw, 0); }},
      {"Root_M/Spine_M/Neck_M", [](const Pose& p) { return Vec(p.neck, 0, 0); }},
      {"Root_M/Spine_M/Shoulder_L", [](const Pose& p) { return Vec(p.shoulderL, 0, p.armOutL); }},
      {"Root_M/Spine_M/Shoulder_L/Elbow_L", [](const Pose& p) { return Vec(p.elbowL, 0, 0); }},
      {"Root_M/Spine_M/Shoulder_R", [](const Pose& p) { return Vec(p.shoulderR, 0, p.armOutR); }},
      {"Root_M/Spine_M/Shoulder_R/Elbow_R", [](const Pose& p) { return Vec(p.elbowR, 0, 0); }},
      {"Root_M/Hip_L", [](const Pose& p) { return Vec(p.hipL, 0, 0); }},
      {"Root_M/Hip_L/Knee_L", [](const Pose& p) { return Vec(p.kneeL, 0, 0); }},
      {"Root_M/Hip_R", [](const Pose& p) { return Vec(p.hipR, 0, 0); }},
      {"Root_M/Hip_R/Knee_R", [](const Pose& p) { return Vec(p.kneeR, 0, 0); }},
  };
  return bones;
}

// Turns whole poses into one track per joint: a position track for Root_M and a rotation track for
// each of the 11 bones, so 12 tracks whatever the clip moves. Each track has one key per pose; a
// three-pose clip holds 36 keys. The z of the position stays 0, so a clip holds no forward travel.
Json Tracks(const std::vector<Key>& keys, const char* tangents = "smooth") {
  Json tracks = Json::array();
  Json root{{"path", "Root_M"}, {"property", "position"}, {"tangents", tangents}, {"keys", Json::array()}};
  for (const Key& k : keys) root["keys"].push_back({{"t", k.t}, {"v", Vec(k.pose.rootX, k.pose.rootY, 0)}});
  tracks.push_back(root);
  for (const Bone& bone : Bones()) {
    Json track{{"path", bone.path}, {"property", "rotation"}, {"tangents", tangents}, {"keys", Json::array()}};
    for (const Key& k : keys) track["keys"].push_back({{"t", k.t}, {"v", bone.rotation(k.pose)}});
    tracks.push_back(track);
  }
  return tracks;
}

// The left-right mirror of a pose.
Pose Mirror(Pose p) {
  std::swap(p.shoulderL, p.shoulderR);
  std::swap(p.elbowL, p.elbowR);
  std::swap(p.hipL, p.hipR);
  std::swap(p.kneeL, p.kneeR);
  // The arms' angles about z change sides and sign together, and the old left value has to be
  // saved before it is overwritten: -70 and 20 become -20 and 70. Angles about y and z on the
  // middle line only change sign, while pitches about x stay as they are, being the same from both
  // sides.
  const float outL = p.armOutL;
  p.armOutL = -p.armOutR;
  p.armOutR = -outL;
  p.rootYaw = -p.rootYaw;
  p.rootRoll = -p.rootRoll;
  p.spineYaw = -p.spineYaw;
  p.rootX = -p.rootX;
  return p;
}

// A two-step cycle from a contact pose and a passing pose: contact, passing, mirrored
// contact, mirrored passing, contact again.
std::vector<Key> Cycle(float length, const Pose& contact, const Pose& passing) {
  // The last key repeats the first pose at the full length, so a loop closes without a jump. For
  // 0.6 s the keys fall at 0, 0.15, 0.3, 0.45 and 0.6.
  return {{0, contact}, {length * 0.25f, passing}, {length * 0.5f, Mirror(contact)},
          {length * 0.75f, Mirror(passing)}, {length, contact}};
}

// The moment a foot lands, with the left leg in front. The arms swing against the legs: a stride
// of 42 puts the left hip at -42, the right hip at 33.6, the left shoulder at 42 and the right one
// at -42. Both arguments are degrees.
Pose RunContact(float stride, float lean) {
  Pose p;
  p.spine = lean;
  p.hipL = -stride;
  p.kneeL = 12;
  p.hipR = stride * 0.8f;
  p.kneeR = 75;
  p.shoulderL = stride;
  p.elbowL = -80;
  p.shoulderR = -stride;
  p.elbowR = -80;
  p.rootY = 0.93f;
  return p;
}

// The moment one leg passes the other: the left carries the body, the right is folded under it.
// Here lift is a height and not an angle; RunShoes passes 0.3 and so rises to 1.25, where the
// plain run reaches 1.02.
Pose RunPassing(float lift, float lean) {
  Pose p;
  p.spine = lean;
  p.hipL = -8;
  p.kneeL = 25;
  p.hipR = -25;
  p.kneeR = 110;
  p.shoulderL = 5;
  p.elbowL = -85;
  p.shoulderR = -5;
  p.elbowR = -85;
  p.rootY = 0.95f + lift;
  return p;
}

// The yaw of 70 turns the body sideways to a board that lies along z, and the lower root goes with
// the bent knees. The sway is a roll in degrees, run from -6 to 6 and back by RunBoard.
Pose BoardStance(float sway) {
  Pose p;
  p.rootY = 0.82f;
  p.rootYaw = 70;
  p.rootRoll = sway;
  p.spine = 12;
  p.hipL = -25;
  p.kneeL = 45;
  p.hipR = -20;
  p.kneeR = 40;
  p.armOutL = -65;
  p.armOutR = 65;
  p.elbowL = -25;
  p.elbowR = -25;
  return p;
}

Pose Flying(float bob) {
  Pose p;
  p.rootY = 1.0f + bob;
  p.rootPitch = 55;
  p.spine = 10;
  // Bends the head back against the body's lean: 55 from the root and 10 from the spine, less 40,
  // leave the face tilted 25 degrees down.
  p.neck = -40;
  p.hipL = 15;
  p.kneeL = 30;
  p.hipR = 10;
  p.kneeR = 45;
  p.armOutL = -70;
  p.armOutR = 70;
  p.elbowL = -10;
  p.elbowR = -10;
  return p;
}

// Leaves the pitch at 0, so that the flip can set its own on copies of this pose.
Pose Tuck() {
  Pose p;
  p.rootY = 1.05f;
  p.spine = 20;
  p.hipL = -80;
  p.kneeL = 110;
  p.hipR = -60;
  p.kneeR = 120;
  p.shoulderL = -60;
  p.shoulderR = -70;
  p.elbowL = -60;
  p.elbowR = -60;
  p.armOutL = -25;
  p.armOutR = 25;
  return p;
}

// The joint angles are fixed and the height comes from the caller, so the feet don't stay on the
// ground by themselves. Jumps start at 0.85, the roll goes down to 0.45.
Pose Crouch(float rootY) {
  Pose p;
  p.rootY = rootY;
  p.spine = 35;
  p.hipL = -70;
  p.kneeL = 120;
  p.hipR = -70;
  p.kneeR = 120;
  p.shoulderL = -50;
  p.shoulderR = -50;
  p.elbowL = -40;
  p.elbowR = -40;
  return p;
}

Pose ArmsUp() {
  Pose p;
  p.spine = 0;
  p.shoulderL = -150;
  p.shoulderR = -150;
  p.elbowL = -20;
  p.elbowR = -20;
  p.armOutL = -30;
  p.armOutR = 30;
  p.hipL = -30;
  p.kneeL = 40;
  p.hipR = 10;
  p.kneeR = 60;
  return p;
}

// Takes -1 for left and 1 for right. Side 1 gives a roll of -25, the left arm at -70 and the right
// at 20; side -1 is its mirror in roll and arms, but the legs stay those of the same passing pose.
Pose LeanSide(int side) {
  Pose p = RunPassing(0.05f, 10);
  p.rootRoll = -25.0f * side;  // roll about z leans the body towards the move
  p.rootX = 0.0f;
  p.armOutL = side < 0 ? -20 : -70;
  p.armOutR = side < 0 ? 70 : 20;
  return p;
}

// A negative pitch tips the body backwards, a positive one forwards: the crashes end at -90, flat
// on the back at a height of 0.25, while Caught stops at 20.
Pose Knocked(float pitch, float rootY) {
  Pose p;
  p.rootPitch = pitch;
  p.rootY = rootY;
  p.spine = -10;
  p.shoulderL = -120;
  p.shoulderR = -120;
  p.armOutL = -60;
  p.armOutR = 60;
  p.hipL = -20;
  p.hipR = 10;
  p.kneeL = 30;
  p.kneeR = 20;
  return p;
}

// The length is given apart from the keys and not compared with them, so the last key's time must
// be kept equal to it by hand. The empty transition list is there for callers to append to.
Json State(const std::string& name, float length, std::vector<Key> keys, bool loop = false) {
  Json s{{"name", name}, {"length", length}};
  if (loop) s["loop"] = true;
  s["tracks"] = Tracks(keys);
  s["transitions"] = Json::array();
  return s;
}
// Gives one hook name to both the entry and the exit. It needn't be the state's name: all five run
// variants report "Run", and all three jumps report "Jump".
void Hooks(Json& state, const std::string& hook) {
  state["onEnter"] = hook;
  state["onExit"] = hook;
}
// A trigger is named without an operator or a value. The test for null still lets false through,
// which the "Falling == false" conditions depend on.
Json When(const std::string& param, const std::string& op = "", Json value = nullptr) {
  Json c{{"param", param}};
  if (!op.empty()) c["op"] = op;
  if (!value.is_null()) c["value"] = value;
  return c;
}
// An empty condition list and a negative exit time are left out of the file. With an exit time
// alone, the transition waits for nothing but the clip.
Json Go(const std::string& to, Json when = Json::array(), float exitTime = -1) {
  Json t{{"to", to}};
  if (!when.empty()) t["when"] = std::move(when);
  if (exitTime >= 0) t["exitTime"] = exitTime;
  return t;
}
// The self-transition flag lets a repeated trigger restart a state that is already playing, such
// as a second jump during the first.
Json Any(const std::string& to, Json when) {
  return {{"to", to}, {"when", std::move(when)}, {"canTransitionToSelf", true}};
}

// The run variants and the bands of "RandomRun" that choose them.
struct RunVariant {
  const char* state;
  float low, high;  // RandomRun strictly between
};
// The names must be states built by HeroController. Both limits are exclusive, so RandomRun should
// be set well inside a band, say 1 for RunFast or 4 for RunShoes: a value of exactly 0.5 belongs
// to neither neighbour and moves no run.
const RunVariant kRunVariants[] = {{"Run", -1, 0.5f}, {"RunFast", 0.5f, 3.5f}, {"RunShoes", 3.5f, 4.5f},
                                   {"RunBoard", 4.5f, 6.5f}, {"Fly", 6.5f, 99}};

// Two conditions that have to hold together, so 2 passes the band from 0.5 to 3.5 and 3.5 does
// not.
Json Band(const char* param, float low, float high) {
  return Json::array({When(param, ">", low), When(param, "<", high)});
}

// Builds the parameters, then the states with their own ways out, then the transitions open from
// any state. States are linked by name alone, so renaming one means changing every Go and Any that
// leads to it, as well as kRunVariants and the stumble table. Where several transitions can fire
// together, the narrower one is listed first.
Json HeroController() {
  Json c;
  c["parameters"] = Json::array();
  for (const char* t : {"Idle", "Start", "Run", "Left", "Right", "Jump", "Roll", "Pogostick", "GetOnBoard",
                        "RemoveBoard", "Stumble", "BackRun"})
    c["parameters"].push_back({{"name", t}, {"type", "trigger"}});
  for (const char* b : {"Jumping", "Falling", "HasBoard", "HasElasticShoes", "HasMagnet", "HasJetpack", "PoliceShowing"})
    c["parameters"].push_back({{"name", b}, {"type", "bool"}});
  c["parameters"].push_back({{"name", "StumbleType"}, {"type", "int"}});
  // These two are the speed parameters of the runs and the jumps, so they start at 1 and the clips
  // play at their written pace until the game sets something else.
  for (const char* f : {"Speed", "JumpSpeed"}) c["parameters"].push_back({{"name", f}, {"type", "float"}, {"default", 1}});
  for (const char* f : {"RandomRun", "RandomLineChange", "RandomJump", "RandomRoll"})
    c["parameters"].push_back({{"name", f}, {"type", "float"}});
  c["default"] = "Idle";
  // This reference points into c, whose ordered keys lie in a vector. All states are appended
  // before the next key, "anyState", is added, because that can move the array.
  Json& states = c["states"] = Json::array();

  Pose breathe;
  breathe.spine = 2;
  Pose breatheIn = breathe;
  breatheIn.rootY = 0.96f;
  breatheIn.shoulderL = 4;
  breatheIn.shoulderR = 4;
  states.push_back(State("Idle", 2.0f, {{0, breathe}, {1.0f, breatheIn}, {2.0f, breathe}}, true));

  // Ends in a contact pose with stride 45 and lean 14, close to the 42 and 12 that open the run it
  // leads into.
  Json start = State("Start", 0.5f, {{0, Crouch(0.7f)}, {0.25f, RunPassing(0.1f, 25)}, {0.5f, RunContact(45, 14)}});
  Hooks(start, "Start");
  start["transitions"].push_back(Go("Run", Json::array(), 1));
  states.push_back(start);

  // Runs: each turns into the variant its band names, so the board, the shoes and the
  // jetpack show at once; a run left for a fall falls.
  auto runState = [&](const char* name, float length, std::vector<Key> keys) {
    Json s = State(name, length, std::move(keys), true);
    s["speedParameter"] = "Speed";
    Hooks(s, "Run");
    // A variant gets the bands of the other four and skips its own, which would restart it over
    // and over while the value stays in the band.
    for (const RunVariant& v : kRunVariants)
      if (std::string(v.state) != name) s["transitions"].push_back(Go(v.state, Band("RandomRun", v.low, v.high)));
    // Fly is left out: in the jetpack clip a true Falling has no effect, and the hero leaves it by
    // another band or by a trigger.
    if (std::string(name) != "Fly") s["transitions"].push_back(Go("Fall", Json::array({When("Falling", "==", true)})));
    states.push_back(s);
  };
  runState("Run", 0.6f, Cycle(0.6f, RunContact(42, 12), RunPassing(0.07f, 12)));
  // Against the plain run the cycle is shorter and the stride longer: 55 degrees in 0.5 s instead
  // of 42 in 0.6 s.
  runState("RunFast", 0.5f, Cycle(0.5f, RunContact(55, 20), RunPassing(0.09f, 20)));
  runState("RunShoes", 0.6f, Cycle(0.6f, RunContact(40, 10), RunPassing(0.3f, 10)));
  runState("RunBoard", 1.2f, {{0, BoardStance(-6)}, {0.6f, BoardStance(6)}, {1.2f, BoardStance(-6)}});
  runState("Fly", 0.8f, {{0, Flying(0)}, {0.4f, Flying(0.08f)}, {0.8f, Flying(0)}});

  for (int side : {-1, 1}) {
    const std::string name = side < 0 ? "Left" : "Right";
    Pose lean = LeanSide(side);
    Json s = State(name, 0.3f, {{0, RunPassing(0.05f, 12)}, {0.12f, lean}, {0.3f, RunContact(42, 12)}});
    Hooks(s, name);
    // Both transitions are due at the end of the clip, and the one to Run has no condition, so
    // Fall must be listed ahead of it to get its turn when the runner has left the ground.
    s["transitions"].push_back(Go("Fall", Json::array({When("Falling", "==", true)}), 1));
    s["transitions"].push_back(Go("Run", Json::array(), 1));
    states.push_back(s);
  }

  // Jumps: a tuck and a forward flip on foot, a grab on the board.
  auto jumpState = [&](const char* name, std::vector<Key> keys) {
    // The length is fixed for all three jumps, so each list of keys has to end at 0.45. The game
    // changes the pace through JumpSpeed.
    Json s = State(name, 0.45f, std::move(keys));
    s["speedParameter"] = "JumpSpeed";
    Hooks(s, "Jump");
    s["transitions"].push_back(Go("Fall", Json::array({When("Falling", "==", true)}), 1));
    s["transitions"].push_back(Go("Land", Json::array(), 1));
    states.push_back(s);
  };
  jumpState("Jump", {{0, Crouch(0.85f)}, {0.15f, Tuck()}, {0.45f, ArmsUp()}});
  // Three copies of one tuck that differ only in pitch: 0 at 0.05 s, 180 at 0.25 s and 360 at 0.4
  // s, one full turn in 0.35 s.
  Pose flipA = Tuck(), flipB = Tuck(), flipC = Tuck();
  flipA.rootPitch = 0;
  flipB.rootPitch = 180;
  flipC.rootPitch = 360;
  jumpState("JumpFlip", {{0, Crouch(0.85f)}, {0.05f, flipA}, {0.25f, flipB}, {0.4f, flipC}, {0.45f, ArmsUp()}});
  // The right arm reaches down while the body rises from 0.82 to 0.9. The clip begins and ends in
  // the level stance, midway through the sway of RunBoard.
  Pose grab = BoardStance(0);
  grab.rootY = 0.9f;
  grab.shoulderR = -60;
  grab.elbowR = -10;
  jumpState("BoardJump", {{0, BoardStance(0)}, {0.2f, grab}, {0.45f, BoardStance(0)}});

  Pose fallA = ArmsUp(), fallB = ArmsUp();
  fallB.shoulderL = -130;
  fallB.shoulderR = -160;
  Json fall = State("Fall", 0.5f, {{0, fallA}, {0.25f, fallB}, {0.5f, fallA}}, true);
  Hooks(fall, "Fall");
  // Has no exit time, so the landing can cut the loop off at any point.
  fall["transitions"].push_back(Go("Land", Json::array({When("Falling", "==", false)})));
  states.push_back(fall);

  Json land = State("Land", 0.2f, {{0, Crouch(0.75f)}, {0.2f, RunContact(40, 14)}});
  Hooks(land, "Land");
  // Leads to Run even with a board. Run's own bands then pass the hero on: with RandomRun at 5 the
  // next state is RunBoard. The roll, the line changes, GetOnBoard and the stumbles rely on the
  // same step.
  land["transitions"].push_back(Go("Run", Json::array(), 1));
  states.push_back(land);

  // The roll: a tucked forward somersault close to the ground, 0.6 s.
  auto rollState = [&](const char* name, float yaw) {
    std::vector<Key> keys;
    for (int i = 0; i <= 4; ++i) {
      Pose p = Crouch(0.45f);
      p.rootYaw = yaw;
      // A quarter turn per key: 0, 90, 180, 270 and 360 degrees at 0, 0.15, 0.3, 0.45 and 0.6 s.
      // Keys this close leave no doubt about the direction of the turn.
      p.rootPitch = 90.0f * i;
      p.hipL = p.hipR = -110;
      p.kneeL = p.kneeR = 140;
      keys.push_back({0.15f * i, p});
    }
    // The last key rises from 0.45 to 0.7, so that the step up to running height afterwards is
    // smaller.
    keys.back().pose.rootY = 0.7f;
    Json s = State(name, 0.6f, keys);
    Hooks(s, "Roll");
    s["transitions"].push_back(Go("Run", Json::array(), 1));
    states.push_back(s);
  };
  rollState("Roll", 0);
  // The same yaw as BoardStance, so the hero rolls over sideways to the track, as he stands.
  rollState("BoardRoll", 70);

  Pose pogoUp = Tuck(), pogoDown = Crouch(0.8f);
  pogoUp.shoulderL = pogoUp.shoulderR = -40;
  Json pogo = State("Pogostick", 0.5f, {{0, pogoDown}, {0.25f, pogoUp}, {0.5f, pogoDown}}, true);
  // Falling has to be true for as long as the pogo stick lasts; once it is false, the state gives
  // way to Land.
  pogo["transitions"].push_back(Go("Land", Json::array({When("Falling", "==", false)})));
  states.push_back(pogo);

  Json boardOn = State("GetOnBoard", 0.3f, {{0, Crouch(0.8f)}, {0.15f, Tuck()}, {0.3f, BoardStance(0)}});
  boardOn["transitions"].push_back(Go("Run", Json::array(), 1));
  states.push_back(boardOn);

  // Stumbles that the run survives, and the crashes that end it (held on their last pose).
  auto stumble = [&](const char* name, std::vector<Key> keys, bool survives) {
    // Read before the keys are moved into State on the next line, after which the vector can't be
    // relied on.
    const float length = keys.back().t;
    Json s = State(name, length, std::move(keys));
    s["onExit"] = name;
    // The others get no way out of their own, so the last pose stays until a trigger from the
    // any-state list takes over, such as Idle or Start for a new run.
    if (survives) s["transitions"].push_back(Go("Run", Json::array(), 1));
    states.push_back(s);
  };
  // The names tell the side of the stumble, not of the lean: StumbleLeft leans with side 1 and
  // StumbleRight with side -1, away from the side they are named for.
  Pose hitL = LeanSide(1), hitR = LeanSide(-1);
  hitL.neck = hitR.neck = -20;
  stumble("StumbleLeft", {{0, RunPassing(0.05f, 10)}, {0.15f, hitL}, {0.45f, RunContact(40, 12)}}, true);
  stumble("StumbleRight", {{0, RunPassing(0.05f, 10)}, {0.15f, hitR}, {0.45f, RunContact(40, 12)}}, true);
  Pose trip = RunContact(60, 45);
  trip.shoulderL = trip.shoulderR = -90;
  stumble("Stumble", {{0, RunPassing(0.05f, 12)}, {0.2f, trip}, {0.5f, RunContact(42, 12)}}, true);
  // Both crashes come to rest in the same pose. The train's throws the body up to 1.3 first and
  // takes 0.1 s longer.
  stumble("DeathFront", {{0, RunContact(42, 12)}, {0.2f, Knocked(-30, 1.0f)}, {0.6f, Knocked(-90, 0.25f)}}, false);
  stumble("DeathTrain", {{0, RunContact(42, 12)}, {0.15f, Knocked(-60, 1.3f)}, {0.7f, Knocked(-90, 0.25f)}}, false);
  Pose sink = ArmsUp();
  // Sinks the root from 0.95 to 0.6 below the ground in 0.8 s, with the arms still up.
  sink.rootY = -0.6f;
  stumble("FallDown", {{0, ArmsUp()}, {0.8f, sink}}, false);
  stumble("Caught", {{0, RunContact(42, 12)}, {0.3f, Knocked(20, 0.7f)}}, false);

  Pose back = RunContact(35, -5), backPass = RunPassing(0.05f, -5);
  Json backRun = State("BackRun", 0.6f, {{0, back}, {0.15f, backPass}, {0.3f, Mirror(back)}, {0.45f, Mirror(backPass)}, {0.6f, back}}, true);
  // Plays the cycle in reverse, so the legs step backwards while the body leans slightly back. The
  // keys are those Cycle would give for 0.6 s.
  backRun["speed"] = -1;
  states.push_back(backRun);

  // Each entry waits for a trigger, some with a value that picks the variant. The value has to be
  // set by the time the trigger is handled, since both are tested together.
  Json& any = c["anyState"] = Json::array();
  auto trig = [](const char* t) { return When(t); };
  any.push_back(Any("Idle", Json::array({trig("Idle")})));
  any.push_back(Any("Start", Json::array({trig("Start")})));
  any.push_back(Any("Run", Json::array({trig("Run")})));
  any.push_back(Any("Run", Json::array({trig("RemoveBoard")})));
  any.push_back(Any("GetOnBoard", Json::array({trig("GetOnBoard")})));
  any.push_back(Any("Left", Json::array({trig("Left")})));
  any.push_back(Any("Right", Json::array({trig("Right")})));
  // RandomJump picks one of three: below 0.5 the tuck, between 0.5 and 1.5 the flip, above 1.5 the
  // board grab. The borders themselves match none of them, so values such as 0, 1 and 2 are the
  // ones to use.
  any.push_back(Any("Jump", Json::array({trig("Jump"), When("RandomJump", "<", 0.5f)})));
  any.push_back(Any("JumpFlip", Json::array({trig("Jump"), When("RandomJump", ">", 0.5f), When("RandomJump", "<", 1.5f)})));
  any.push_back(Any("BoardJump", Json::array({trig("Jump"), When("RandomJump", ">", 1.5f)})));
  // Must come before the plain Roll, which asks for the trigger alone and would otherwise take
  // every roll. A RandomRoll of 1 gives the board's roll, 0 falls through to the next entry.
  any.push_back(Any("BoardRoll", Json::array({trig("Roll"), When("RandomRoll", ">", 0.5f)})));
  any.push_back(Any("Roll", Json::array({trig("Roll")})));
  any.push_back(Any("Pogostick", Json::array({trig("Pogostick")})));
  any.push_back(Any("BackRun", Json::array({trig("BackRun")})));
  // Maps the game's stumble numbers to states. Several share one: 2 and 12 both play StumbleLeft,
  // and 4, 5 and 6 all play Caught. A number that is not listed, such as 8, matches no entry, so
  // the hero's state doesn't change.
  const std::pair<int, const char*> stumbles[] = {{0, "DeathFront"},  {1, "DeathTrain"},   {2, "StumbleLeft"},
                                                  {3, "StumbleRight"}, {4, "Caught"},      {5, "Caught"},
                                                  {6, "Caught"},       {7, "FallDown"},    {11, "Stumble"},
                                                  {12, "StumbleLeft"}, {13, "StumbleRight"}};
  for (const auto& [value, state] : stumbles)
    any.push_back(Any(state, Json::array({trig("Stumble"), When("StumbleType", "==", value)})));
  return c;
}

// The menu's show controller: a wave and a pose.
Json HeroShowController() {
  Json c;
  c["default"] = "Show";
  Pose rest;
  Pose wave = rest;
  // The raised arm swings between 40 and 10 degrees from the body at 0.5, 0.8 and 1.1 s, which is
  // the wave. The rest pose at both 1.6 and 2.0 s leaves a pause before the loop starts again.
  wave.shoulderR = -160;
  wave.armOutR = 40;
  wave.elbowR = -30;
  Pose wave2 = wave;
  wave2.armOutR = 10;
  c["states"] = Json::array({State("Show", 2.0f, {{0, rest}, {0.5f, wave}, {0.8f, wave2}, {1.1f, wave}, {1.6f, rest}, {2.0f, rest}}, true)});
  // The previews' stages (results, skins, board, best score) all start the wave again.
  Json& params = c["parameters"] = Json::array();
  Json& any = c["anyState"] = Json::array();
  for (const char* trigger : {"NormalShow", "SkinShow", "BoardShow", "TopRun"}) {
    params.push_back({{"name", trigger}, {"type", "trigger"}});
    // All four triggers lead to the only state, so the self-transition that Any writes is what
    // makes them work here.
    any.push_back(Any("Show", Json::array({When(trigger)})));
  }
  return c;
}

// ---- Hero models ----

struct Palette {
  // The rows below fill these by position, so the order matters: a swapped pair would still
  // compile and only show as wrong colours.
  unsigned skin, shirt, pants, shoes, hair, accent;
  // Headwear compares this text and takes any other word as "hair", so a misspelt kind gives bare
  // hair and no error.
  const char* headwear;  // "cap", "hood", "hat", "bun", "hair"
};

// Colours and a headwear per skin row; characters keep their skin tone and headwear
// family, their kits change the clothes.
const std::map<int, Palette> kPalettes{
    {2201, {0xE0AC80, 0x2F7FD8, 0x30384A, 0xF2F2F2, 0x3A2A1E, 0xE8C23A, "cap"}},
    {2202, {0xE0AC80, 0xF2C21B, 0x2E4D3A, 0x3C2B1E, 0x3A2A1E, 0xF28C1B, "hood"}},
    {2203, {0xE0AC80, 0x1B1B28, 0x141420, 0x30F0E0, 0x3A2A1E, 0xF030C8, "cap"}},
    {2301, {0xF1C9A5, 0x7A4FD8, 0x2A2350, 0xFFFFFF, 0xF4E27A, 0xFFE36E, "hair"}},
    {2302, {0xF1C9A5, 0x2FB0E8, 0x1C3C6A, 0xE8E8F8, 0xF4E27A, 0xFF8E3C, "hair"}},
    {2303, {0xF1C9A5, 0x34D29A, 0x1D4F5C, 0xB8F0FF, 0xF4E27A, 0xD070FF, "hair"}},
    {2401, {0xC68A5E, 0xF5F0E6, 0x6B4A2E, 0x5A3A22, 0x2A1A10, 0xD8A060, "hat"}},
    {2402, {0xC68A5E, 0xFFFFFF, 0xE07A9A, 0xF5F5F5, 0x2A1A10, 0xF4B8C8, "hat"}},
    {2501, {0x8D5A3B, 0xE8452C, 0x2D2D2D, 0xF0F0F0, 0x1A1210, 0xF5D04A, "bun"}},
    {2502, {0x8D5A3B, 0xD89A3A, 0x6E4E2A, 0x4A3420, 0x1A1210, 0x3FA060, "bun"}},
    {2503, {0x8D5A3B, 0x3A4E7A, 0x1F2A40, 0x9AB0D0, 0x1A1210, 0xF0F040, "bun"}},
    {2601, {0xF0C8A8, 0x4E8A5A, 0x7A5A3A, 0x3A2A1A, 0xC0502A, 0xD0A040, "cap"}},
    {2602, {0xF0C8A8, 0xB07A30, 0x4A3A2A, 0x2A2018, 0xC0502A, 0xE0C060, "hat"}},
    {2701, {0xD8A078, 0xD02020, 0x202020, 0xE0E0E0, 0x101010, 0xFFFFFF, "hair"}},
    {2702, {0xD8A078, 0x202020, 0xC02020, 0xF0D020, 0x101010, 0xF0A020, "cap"}},
    {2801, {0xF0D0B0, 0x2A8A8A, 0x303030, 0xD03030, 0x101018, 0xF0C040, "bun"}},
    {2802, {0xF0D0B0, 0xC03030, 0x3A1A1A, 0xF0C040, 0x101018, 0xF08020, "bun"}},
    {2803, {0xF0D0B0, 0xF0E0F0, 0x6A2A8A, 0xD0A0E0, 0x101018, 0xD02040, "hat"}},
    {2901, {0xE8B890, 0xE07020, 0x3A3A4A, 0xF0F0F0, 0x7A3A1A, 0xFFFFFF, "hood"}},
    {2902, {0xE8B890, 0x2A2A5A, 0x15152A, 0x8080C0, 0x7A3A1A, 0xC0C0FF, "hood"}},
    {2903, {0xE8B890, 0xF04080, 0x40A0F0, 0xF0E020, 0x7A3A1A, 0x60E060, "hood"}},
};

// The skin rows: (id, prefab) from the skin table.
std::vector<std::pair<int, std::string>> SkinRows() {
  std::vector<std::pair<int, std::string>> rows;
  const auto text = engine::ReadWholeFile(gRoot / "Data/TbCharacterSkin.csv");
  if (!text) {
    std::fprintf(stderr, "genrunner: cannot read Data/TbCharacterSkin.csv\n");
    ++gFailures;
    return rows;
  }
  std::istringstream lines(*text);
  std::string line;
  // Dropped unread, so the columns are found by position and not by their titles.
  std::getline(lines, line);  // header
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, ',') && cells.size() < 4) cells.push_back(cell);
    // The first cell is the id and must begin with a number for std::stoi; the fourth is the
    // prefab. Later columns are ignored and shorter rows skipped without a message. Cells are
    // split at each comma, so quoted commas in the first four columns would shift them.
    if (cells.size() == 4) rows.emplace_back(std::stoi(cells[0]), cells[3]);
  }
  return rows;
}

void Limb(Json& parent, const std::string& side, float x, const Palette& c, bool arm) {
  const float sign = x < 0 ? -1.0f : 1.0f;
  (void)sign;
  if (arm) {
    // The joints are empty nodes and the meshes hang below them, so turning a joint swings its
    // part from the upper end: the upper arm is centred 0.14 under the shoulder and the elbow
    // follows at 0.29. The names made from the side have to match the paths in Bones.
    Json& shoulder = Child(parent, Node("Shoulder_" + side, Vec(x, 0.46f, 0)));
    Part(shoulder, "UpperArm_" + side, Capsule(0.06f, 0.32f), Material(c.shirt), Vec(0, -0.14f, 0));
    Json& elbow = Child(shoulder, Node("Elbow_" + side, Vec(0, -0.29f, 0)));
    Part(elbow, "LowerArm_" + side, Capsule(0.05f, 0.28f), Material(c.skin), Vec(0, -0.12f, 0));
    Json& hand = Part(elbow, "Hand_" + side, Sphere(0.065f), Material(c.skin), Vec(0, -0.27f, 0));
    // The right hand alone gets a mount for props. Hero names its full path as the magnet's node,
    // which therefore runs through the hand's mesh node.
    if (side == "R") Child(hand, Node("Prop_R", Vec(0, -0.06f, 0.02f)));
  } else {
    Json& hip = Child(parent, Node("Hip_" + side, Vec(x, -0.06f, 0)));
    Part(hip, "Thigh_" + side, Capsule(0.08f, 0.46f), Material(c.pants), Vec(0, -0.21f, 0));
    Json& knee = Child(hip, Node("Knee_" + side, Vec(0, -0.43f, 0)));
    Part(knee, "Shin_" + side, Capsule(0.07f, 0.44f), Material(c.pants), Vec(0, -0.2f, 0));
    // A node of its own, apart from the shoe's mesh, because the springs of the elastic shoes look
    // it up by path.
    Json& foot = Child(knee, Node("Foot_" + side, Vec(0, -0.42f, 0)));
    Part(foot, "Shoe_" + side, Box(0.14f, 0.1f, 0.27f), Material(c.shoes), Vec(0, -0.02f, 0.05f));
  }
}

void Headwear(Json& neck, const Palette& c) {
  // All of it hangs from the neck and turns with the head. The scale flattens a sphere into a cap
  // or a head of hair: a radius of 0.17 at 0.6 is 0.102 high.
  const std::string kind = c.headwear;
  if (kind == "cap") {
    Part(neck, "Cap", Sphere(0.17f), Material(c.accent), Vec(0, 0.22f, -0.01f), nullptr, Vec(1, 0.6f, 1));
    Part(neck, "Brim", Box(0.26f, 0.025f, 0.16f), Material(c.accent), Vec(0, 0.24f, 0.15f));
  } else if (kind == "hood") {
    Part(neck, "Hood", Sphere(0.2f), Material(c.shirt), Vec(0, 0.18f, -0.04f), nullptr, Vec(1, 1, 1.05f));
    Part(neck, "Ears", Box(0.3f, 0.1f, 0.04f), Material(c.accent), Vec(0, 0.36f, -0.04f));
  } else if (kind == "hat") {
    Part(neck, "Hat", Cylinder(0.15f, 0.2f), Material(c.accent), Vec(0, 0.36f, 0));
    Part(neck, "HatBrim", Cylinder(0.22f, 0.02f), Material(c.accent), Vec(0, 0.27f, 0));
  } else if (kind == "bun") {
    Part(neck, "Hair", Sphere(0.17f), Material(c.hair), Vec(0, 0.21f, -0.02f), nullptr, Vec(1, 0.75f, 1));
    Part(neck, "Bun", Sphere(0.08f), Material(c.hair), Vec(0, 0.36f, -0.1f));
    Part(neck, "Band", Box(0.34f, 0.04f, 0.05f), Material(c.accent), Vec(0, 0.27f, 0.02f), Vec(-20, 0, 0));
  } else {
    Part(neck, "Hair", Sphere(0.175f), Material(c.hair), Vec(0, 0.22f, -0.02f), nullptr, Vec(1.02f, 0.72f, 1.05f));
    Part(neck, "Quiff", Box(0.2f, 0.08f, 0.12f), Material(c.hair), Vec(0, 0.33f, 0.07f), Vec(-25, 0, 0));
  }
}

Json Hero(const std::string& prefab, const Palette& c) {
  Json root = Node(prefab);
  // Must stay the first component, as main reaches for components[0] to switch the preview models
  // to the show controller.
  AddComponent(root, {{"type", "Animator"}, {"controller", "Hero"}});
  AddComponent(root, {{"type", "OnEnterStateMachine"}});
  AddComponent(root, {{"type", "OnExitStateMachine"}});
  // The node names are paths from this root, and "." is the root itself. They have to agree with
  // the tree built below, so moving the bag or the head's end node means changing its path here
  // too.
  AddComponent(root, {{"type", "HeroController"},
                      {"animator", "."},
                      {"showAnimCtl", "HeroShow"},
                      {"lstShowNodes", Json::array({"Show_Star"})},
                      {"boardNode", "SkateBoarding"},
                      {"magnetNode", "Root_M/Spine_M/Shoulder_R/Elbow_R/Hand_R/Prop_R"},
                      {"bagNode", "Root_M/Spine_M/Bag"},
                      {"otherNode", "Root_M/Other_Prop"},
                      {"headNode", "Root_M/Spine_M/Neck_M/HeadEnd_M"},
                      {"rootNode", "Root_M"},
                      {"objElasticShoes", "Elastic_Shoes"}});
  Json& rootM = Child(root, Node("Root_M", Vec(0, 0.95f, 0)));
  Part(rootM, "Pelvis", Box(0.34f, 0.18f, 0.22f), Material(c.pants));
  Limb(rootM, "L", -0.1f, c, false);
  Limb(rootM, "R", 0.1f, c, false);
  Child(rootM, Node("Other_Prop", Vec(0, -0.3f, 0.2f)));
  // Taken once the legs and the prop node are in place. Root_M gets no more children after this,
  // so the reference stays good while the whole upper body is built on it; the neck and the bag
  // are finished in the same way before the arms are added.
  Json& spine = Child(rootM, Node("Spine_M", Vec(0, 0.08f, 0)));
  Part(spine, "Torso", Box(0.4f, 0.46f, 0.24f), Material(c.shirt), Vec(0, 0.25f, 0));
  // Larger than the torso by 0.01 in width and depth, so it stands out 0.005 on each side instead
  // of sharing its surface.
  Part(spine, "Stripe", Box(0.41f, 0.07f, 0.25f), Material(c.accent), Vec(0, 0.3f, 0));
  Json& bag = Child(spine, Node("Bag", Vec(0, 0.28f, -0.17f)));
  Part(bag, "Backpack", Box(0.3f, 0.34f, 0.12f), Material(c.accent));
  Json& neck = Child(spine, Node("Neck_M", Vec(0, 0.5f, 0)));
  Part(neck, "Head", Sphere(0.16f), Material(c.skin), Vec(0, 0.17f, 0));
  // The centre lies about 0.158 from the middle of the head, whose radius is 0.16, so roughly half
  // of each eye sticks out.
  Part(neck, "Eye_L", Sphere(0.025f), Material(0x151515), Vec(-0.06f, 0.19f, 0.145f));
  Part(neck, "Eye_R", Sphere(0.025f), Material(0x151515), Vec(0.06f, 0.19f, 0.145f));
  Headwear(neck, c);
  Child(neck, Node("HeadEnd_M", Vec(0, 0.36f, 0)));
  Limb(spine, "L", -0.27f, c, true);
  Limb(spine, "R", 0.27f, c, true);
  Child(root, Node("SkateBoarding", Vec(0, 0.02f, 0)));
  // The shoes' springs follow the animated feet.
  Json& shoes = Child(root, Node("Elastic_Shoes"));
  for (const char* side : {"L", "R"}) {
    // The side letter completes both the node's name and the path it follows, giving
    // Root_M/Hip_L/Knee_L/Foot_L for the left. The springs hang under the root and not the foot,
    // which keeps the pair together in one node.
    Json spring = Node(std::string("Spring_") + side);
    AddComponent(spring, {{"type", "SyncWorldPos"},
                          {"syncNode", std::string("Root_M/Hip_") + side + "/Knee_" + side + "/Foot_" + side},
                          {"offset", Vec(0, -0.1f, 0.05f)}});
    Part(spring, "Coil", Cylinder(0.07f, 0.14f), Material(0x9AA4B0));
    Child(shoes, std::move(spring));
  }
  Json& star = Part(root, "Show_Star", Sphere(0.08f), Material(0xFFE040, false), Vec(0.35f, 2.0f, 0));
  // Starts hidden; the controller above has it in its list of show nodes.
  star["active"] = false;
  return root;
}

// ---- Boards ----

struct BoardLook {
  unsigned deck, stripe;
  int skill;  // the skin row's SkillId: 0 none, 1 double jump, 2 gliding, 3 super jump, 4 speed, 5 score, 6 teleport
};
const std::map<std::string, BoardLook> kBoards{
    {"Board_101", {0xD8B47A, 0x8A6A3A, 0}}, {"Board_102", {0xF0F0E8, 0x7A8AA0, 0}},
    {"Board_201", {0x3060D0, 0xF0D030, 1}}, {"Board_202", {0x6030C0, 0xF08030, 1}},
    {"Board_301", {0x30B070, 0xF0F0F0, 2}}, {"Board_302", {0x20A0B0, 0xA0F0E0, 2}},
    {"Board_401", {0xE05030, 0xF0E0C0, 3}}, {"Board_402", {0xC08030, 0x503010, 3}},
    {"Board_501", {0xF0D020, 0x202020, 4}}, {"Board_502", {0x202020, 0x40C0F0, 4}},
    {"Board_601", {0x30A030, 0xF0F0A0, 5}}, {"Board_602", {0x402060, 0xC060F0, 6}},
};

Json Board(const std::string& prefab, const BoardLook& b) {
  Json root = Node(prefab);
  // The board lies along z. The round caps have half the deck's width as radius and sit at its
  // ends, so the whole is 2 × (0.67 + 0.25) = 1.84 long.
  Part(root, "Deck", Box(0.5f, 0.06f, 1.35f), Material(b.deck), Vec(0, 0.12f, 0));
  Part(root, "NoseCap", Cylinder(0.25f, 0.06f, 16), Material(b.deck), Vec(0, 0.12f, 0.67f));
  Part(root, "TailCap", Cylinder(0.25f, 0.06f, 16), Material(b.deck), Vec(0, 0.12f, -0.67f));
  // Its top is at 0.1575 and the deck's at 0.15, so the stripe shows above, while its underside at
  // 0.0925 stays hidden inside the deck.
  Part(root, "Stripe", Box(0.16f, 0.065f, 1.3f), Material(b.stripe), Vec(0, 0.125f, 0));
  for (float z : {-0.45f, 0.45f})
    Part(root, z < 0 ? "GlowBack" : "GlowFront", Cylinder(0.16f, 0.04f, 12), Material(0x80F0FF, false), Vec(0, 0.06f, z));
  // Made for each board, even without a skill, where it stays empty. Unknown skill numbers end the
  // same way.
  Json& skill = Child(root, Node("Skill"));
  switch (b.skill) {
    case 1:  // double jump: twin fins
      for (float x : {-0.2f, 0.2f}) Part(skill, "Fin", Box(0.04f, 0.2f, 0.25f), Material(b.stripe), Vec(x, 0.24f, -0.55f));
      break;
    case 2:  // gliding: wings
      for (float x : {-0.45f, 0.45f})
        Part(skill, "Wing", Box(0.45f, 0.03f, 0.5f), Material(b.stripe), Vec(x, 0.14f, -0.1f), Vec(0, 0, x < 0 ? 12 : -12));
      break;
    case 3:  // super jump: springs
      for (float z : {-0.4f, 0.4f}) Part(skill, "Spring", Cylinder(0.09f, 0.12f), Material(0xB0B8C0), Vec(0, 0.0f, z));
      break;
    case 4:  // speed: a bolt and exhausts
      Part(skill, "Bolt", Box(0.1f, 0.07f, 0.5f), Material(b.stripe), Vec(0, 0.16f, 0.1f), Vec(0, 30, 0));
      for (float x : {-0.15f, 0.15f})
        Part(skill, "Exhaust", Cylinder(0.06f, 0.22f), Material(0x606870), Vec(x, 0.12f, -0.72f), Vec(90, 0, 0));
      break;
    case 5:  // score: a clover
      // The remainder picks the side and the half of the count picks front or back, so the four
      // values give the four corners of a square. Neighbours are 0.14 apart with a radius of 0.08,
      // so the leaves overlap a little.
      for (int i = 0; i < 4; ++i)
        Part(skill, "Leaf", Sphere(0.08f), Material(b.stripe), Vec(i % 2 ? 0.07f : -0.07f, 0.17f, i < 2 ? 0.07f : -0.07f));
      break;
    case 6:  // teleport: a ring
      Part(skill, "Ring", Cylinder(0.3f, 0.03f, 20), Material(0xE080FF, false), Vec(0, 0.2f, 0));
      break;
    default:
      break;
  }
  return root;
}

// ---- Parachute ----

Json Parachute() {
  Json root = Node("Parachute");
  AddComponent(root, {{"type", "Animator"}, {"controller", "ParachuteCtl"}});
  Json& canopy = Child(root, Node("Canopy", Vec(0, 1.6f, 0)));
  // The pale band that follows is slightly wider than this dome, 1.42 against 1.4, but much
  // flatter, so it shows as a rim round the lower part.
  Part(canopy, "Dome", Sphere(1.0f), Material(0xF05A3C), Vec(0, 0, 0), nullptr, Vec(1.4f, 0.45f, 1.1f));
  Part(canopy, "Band", Sphere(1.0f), Material(0xFFF0D0), Vec(0, -0.05f, 0), nullptr, Vec(1.42f, 0.2f, 1.12f));
  // Four lines at x ±0.54 and z ±0.3, with a tilt that takes its signs from the corner: 15 degrees
  // about x, 25.2 about z. They belong to the root and not to the canopy, so the clips, which move
  // the canopy alone, leave them in place.
  for (float x : {-0.9f, 0.9f})
    for (float z : {-0.6f, 0.6f})
      Part(root, "Line", Box(0.02f, 1.4f, 0.02f), Material(0xE0E0E0), Vec(x * 0.6f, 0.9f, z * 0.5f), Vec(z * -25, 0, x * 28));
  return root;
}

Json ParachuteController() {
  Json c;
  c["parameters"] = Json::array({{{"name", "Close"}, {"type", "trigger"}}, {{"name", "Up"}, {"type", "trigger"}}});
  c["default"] = "Open";
  // Both helpers write keys for the node "Canopy", the name Parachute gives it. A clip without one
  // of the two tracks says nothing about that property: Open doesn't move the canopy, and Sway
  // doesn't scale it.
  auto scaleTrack = [](std::vector<std::pair<float, Json>> keys) {
    Json t{{"path", "Canopy"}, {"property", "scale"}, {"keys", Json::array()}};
    for (auto& [time, v] : keys) t["keys"].push_back({{"t", time}, {"v", v}});
    return t;
  };
  auto moveTrack = [](std::vector<std::pair<float, Json>> keys) {
    Json t{{"path", "Canopy"}, {"property", "position"}, {"keys", Json::array()}};
    for (auto& [time, v] : keys) t["keys"].push_back({{"t", time}, {"v", v}});
    return t;
  };
  Json open{{"name", "Open"}, {"length", 0.35f},
            {"tracks", Json::array({scaleTrack({{0, Vec(0.1f, 0.1f, 0.1f)}, {0.35f, Vec(1, 1, 1)}})})},
            {"transitions", Json::array({Go("Sway", Json::array(), 1)})}};
  // The first and last keys are the same, so the swing closes. All heights here start from 1.6,
  // where Parachute puts the canopy, and have to change along with it.
  Json sway{{"name", "Sway"}, {"length", 2.0f}, {"loop", true},
            {"tracks", Json::array({moveTrack({{0, Vec(-0.1f, 1.6f, 0)}, {1, Vec(0.1f, 1.65f, 0)}, {2, Vec(-0.1f, 1.6f, 0)}})})},
            {"transitions", Json::array()}};
  // Close and Up have no way out, so they end in their last key: the canopy flattened to a
  // twentieth of its height, or shrunk to 0.3 and carried up to 6.
  Json close{{"name", "Close"}, {"length", 0.45f},
             {"tracks", Json::array({scaleTrack({{0, Vec(1, 1, 1)}, {0.45f, Vec(1.2f, 0.05f, 1.2f)}})})},
             {"transitions", Json::array()}};
  Json up{{"name", "Up"}, {"length", 0.45f},
          {"tracks", Json::array({moveTrack({{0, Vec(0, 1.6f, 0)}, {0.45f, Vec(0, 6, -2)}}),
                                  scaleTrack({{0, Vec(1, 1, 1)}, {0.45f, Vec(0.3f, 0.3f, 0.3f)}})})},
          {"transitions", Json::array()}};
  c["states"] = Json::array({open, sway, close, up});
  c["anyState"] = Json::array({Any("Close", Json::array({When("Close")})), Any("Up", Json::array({When("Up")}))});
  return c;
}

// ---- Camera rig ----

// The rig's camera at rest: behind and above the runner, looking down the track, framed
// for a portrait screen.
const float kCamY = 3.9f, kCamZ = -6.2f, kCamPitch = 15.0f;

Json CameraRigController() {
  Json c;
  c["parameters"] = Json::array({{{"name", "Idle"}, {"type", "trigger"}}, {{"name", "Start"}, {"type", "trigger"}}});
  c["default"] = "Idle";
  // Takes position and rotation side by side and splits them into two tracks that share their
  // times.
  auto camTracks = [](std::vector<std::tuple<float, Json, Json>> keys) {
    Json pos{{"path", "Camera"}, {"property", "position"}, {"keys", Json::array()}};
    Json rot{{"path", "Camera"}, {"property", "rotation"}, {"keys", Json::array()}};
    for (auto& [t, p, r] : keys) {
      pos["keys"].push_back({{"t", t}, {"v", p}});
      rot["keys"].push_back({{"t", t}, {"v", r}});
    }
    return Json::array({pos, rot});
  };
  // The menu looks at the hero from the front; the intro swings round behind it.
  const Json menuPos = Vec(1.2f, 1.9f, 4.6f), menuRot = Vec(8, 195, 0);
  // One key and no length: the camera simply stands at the menu's view.
  Json idle{{"name", "Idle"}, {"length", 0}, {"tracks", camTracks({{0, menuPos, menuRot}})},
            {"transitions", Json::array()}};
  // The yaw grows from 195 over 290 to 360, so the camera keeps turning the same way; ending at 0
  // would swing it back. 360 faces the same way as the 0 in the rig's own rest pose. The event
  // sits at the clip's last moment, so play starts once the camera has arrived.
  Json start{{"name", "Start"},
             {"length", 1.3f},
             {"tracks", camTracks({{0, menuPos, menuRot},
                                   {0.6f, Vec(4.5f, 3.2f, -1.5f), Vec(14, 290, 0)},
                                   {1.3f, Vec(0, kCamY, kCamZ), Vec(kCamPitch, 360, 0)}})},
             {"events", Json::array({{{"time", 1.3f}, {"name", "StartPlay"}}})},
             {"transitions", Json::array()}};
  c["states"] = Json::array({idle, start});
  c["anyState"] = Json::array({Any("Idle", Json::array({When("Idle")})), Any("Start", Json::array({When("Start")}))});
  return c;
}

Json CameraRig() {
  Json root = Node("CameraRig");
  AddComponent(root, {{"type", "Animator"}, {"controller", "CameraRig"}});
  AddComponent(root, {{"type", "StateMachineHandler"}});
  AddComponent(root, {{"type", "CameraController"},
                      {"camera", "Camera"},
                      {"animator", "."},
                      {"stateMachineHandler", "."},
                      {"pogostickStartFollowTime", 0.3f}});
  // Uses the same constants as the last key of the intro, so the rest pose and the place where the
  // intro leaves the camera can't drift apart.
  Json camera = Node("Camera", Vec(0, kCamY, kCamZ));
  camera["rotation"] = Vec(kCamPitch, 0, 0);
  AddComponent(camera, {{"type", "Camera"}, {"fieldOfViewDeg", 60}, {"farClip", 300}, {"backgroundColor", Json::array({0.55, 0.74, 0.93, 1})}});
  Child(root, std::move(camera));
  return root;
}

// ---- The runner ----

Json CurveJson(std::vector<std::array<float, 2>> keys, const char* tangents = "smooth") {
  // Each curve is written with its tangents spelled out: smooth for the rise of the jump and the
  // pogo stick, linear for gravity, which climbs in straight pieces from 0.2 over 1.9 to 4.
  Json c{{"tangents", tangents}, {"keys", Json::array()}};
  for (auto [t, v] : keys) c["keys"].push_back({{"t", t}, {"v", v}});
  return c;
}

Json Runner() {
  Json root = Node("GamePlayer");
  AddComponent(root, {{"type", "Rigidbody"}, {"isKinematic", false}});
  AddComponent(root, {{"type", "AudioSource"}, {"clip", "run"}, {"loop", true}, {"volume", 0.5f}});
  // Jump: 0.4 s up to 0.6 × 3.6 = 2.16 above the take-off, with the gravity curve
  // bringing the runner down in about 0.3 s: some 0.7 s in the air at 20 units a second.
  Json player{{"type", "GamePlayer"},
              {"objHeadNode", "HeadFollower"},
              {"objBagNode", "BagFollower"},
              {"objGetCoinPoint", "GetCoinPoint"},
              {"transCenterPoint", "CenterPoint"},
              {"objShadow", "Shadow"},
              {"objElasticShoesChecker", "ElasticShoesChecker"},
              {"myCollider", "Collider"},
              {"rollRadius", 0.5f},
              {"rollHeight", 1.0f},
              {"rollOffsetY", 0.5f},
              {"jumpCurve", CurveJson({{0, 0}, {0.5f, 0.45f}, {1, 0.6f}})},
              {"gravityCurve", CurveJson({{0, 0.2f}, {0.35f, 1.9f}, {1.0f, 4.0f}}, "linear")},
              {"pogostickCurve", CurveJson({{0, 0}, {0.25f, 0.55f}, {0.5f, 0.67f}, {0.75f, 0.55f}, {1, 0.05f}})}};
  // The seven node names inside are children of this root that are added below, so each has to
  // keep its name there.
  AddComponent(root, player);
  // Centred 1 above the ground with a height of 2, the capsule reaches from 0 to 2. The roll
  // values above halve the height and set the offset to 0.5, which gives 0 to 1: lower at the top,
  // still on the ground.
  Json collider = Node("Collider", Vec(0, 1, 0));
  collider["layer"] = 8;
  AddComponent(collider, {{"type", "CapsuleCollider"}, {"radius", 0.5f}, {"height", 2.0f}});
  Child(root, std::move(collider));
  Child(root, Node("CenterPoint", Vec(0, 1, 0)));
  Child(root, Node("GetCoinPoint", Vec(0, 1, 0.3f)));
  for (const char* name : {"HeadFollower", "BagFollower"}) {
    Json follower = Node(name);
    // Unlike the shoe springs in Hero, these have no node to follow in the file.
    AddComponent(follower, {{"type", "SyncWorldPos"}});
    Child(root, std::move(follower));
  }
  Json checker = Node("ElasticShoesChecker");
  checker["active"] = false;
  Child(root, std::move(checker));
  // A soft dark disc under the hero, placed on the ground by the shadow probe.
  Json shadow = Node("Shadow");
  shadow["active"] = false;
  AddComponent(shadow, {{"type", "MeshRenderer"},
                        {"mesh", Cylinder(0.5f, 0.01f, 24)},
                        {"materials", Json::array({{{"color", Colour(0x000000, 0.38f)}, {"lit", false}, {"blend", "Alpha"}}})}});
  // Raised by 0.02 so the disc, 0.01 thick, doesn't share the ground's surface. The scale makes it
  // an oval, 1.1 wide and 0.9 deep.
  shadow["position"] = Vec(0, 0.02f, 0);
  shadow["scale"] = Vec(1.1f, 1, 0.9f);
  Child(root, std::move(shadow));
  return root;
}

}  // namespace

int main(int argc, char** argv) {
  gRoot = argc > 1 ? fs::path(argv[1]) : engine::ContentRoot();
  // Both folders have to exist before the first write. The second call makes "templates" on the
  // way, where the heroes, the boards and the parachute go.
  fs::create_directories(gRoot / "anim");
  fs::create_directories(gRoot / "templates/run");
  Write("anim/Hero.json", HeroController());
  Write("anim/HeroShow.json", HeroShowController());
  Write("anim/ParachuteCtl.json", ParachuteController());
  Write("anim/CameraRig.json", CameraRigController());
  int heroes = 0;
  for (const auto& [id, prefab] : SkinRows()) {
    const auto it = kPalettes.find(id);
    if (it == kPalettes.end()) {
      // A skin in the table without a palette is reported and passed over, so the others still get
      // their files, but the run counts as failed.
      std::fprintf(stderr, "genrunner: no colours for skin %d\n", id);
      ++gFailures;
      continue;
    }
    Write("templates/" + prefab + ".json", Hero(prefab, it->second));
    // The previews' model: the same hero, on the show controller from its first frame.
    Json show = Hero(prefab + "_Show", it->second);
    show["components"][0]["controller"] = "HeroShow";
    Write("templates/" + prefab + "_Show.json", show);
    // Counts skins, not files: each has a model for the run and one for the previews, and a failed
    // write doesn't lower the number.
    ++heroes;
  }
  for (const auto& [prefab, look] : kBoards) Write("templates/" + prefab + ".json", Board(prefab, look));
  Write("templates/Parachute.json", Parachute());
  Write("templates/run/Runner.json", Runner());
  Write("templates/run/CameraRig.json", CameraRig());
  std::printf("genrunner: %d heroes, %zu boards\n", heroes, kBoards.size());
  return gFailures == 0 ? 0 : 1;
}
