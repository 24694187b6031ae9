/*
 * Turns the text description of a track piece into a JSON scene template, and builds the meshes
 * for rails and sleepers. ParsePiece reads the text line by line into a PieceSource and stops at
 * the first broken rule. BuildPieceTemplate then collects ground, scenery, spans, guides and rows
 * as children of one node. Positions in the text count z from the piece's start, while the
 * template is centred, so the builders subtract half the length. The track bed refers to its
 * meshes by a key made from their length; the two mesh builders at the end make such geometry.
 */
#include "game/track/PieceText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Lanes are 4 wide, so the three together cover x -6 to 6, the 12 of an unbroken ground slab.
constexpr float kLaneX[3] = {-4.0f, 0.0f, 4.0f};
constexpr float kHoleLength = 8.0f;   // water and gaps along z
constexpr float kTrainRoof = 3.2f;    // coins on a train run along its roof

// What a lane asks of the runner. ParsePiece only tells Blocked from the rest, as a row needs one
// lane that is not Blocked.
enum class Pass { Free, Jump, Roll, Blocked };

// Ties a text token to the template it places and to the way past it.
struct ObstacleKind {
  const char* token;
  const char* templateKey;  // nullptr: the lane's ground has a hole instead
  Pass pass;
  bool enterTrain;          // an oncoming train that waits for its piece to come under the runner
};

// A ramp counts as Free, so a row of train, train and ramp is accepted. The tokens without a
// template are handled by AddGround, which cuts the hole; AddRows places nothing for them.
constexpr ObstacleKind kObstacles[] = {
    {"low", "track/BarrierLow", Pass::Jump, false},       {"high", "track/BarrierHigh", Pass::Roll, false},
    {"dizzy", "track/BarrierDizzy", Pass::Jump, false},   {"slow", "track/BarrierSlow", Pass::Jump, false},
    {"block", "track/BarrierBlock", Pass::Blocked, false}, {"train", "track/Train", Pass::Blocked, false},
    {"ramp", "track/TrainRamp", Pass::Free, false},        {"mtrain", "track/TrainMoving", Pass::Blocked, true},
    {"ltrain", "track/TrainMovingLoad", Pass::Blocked, false}, {"water", nullptr, Pass::Jump, false},
    {"gap", nullptr, Pass::Jump, false},
};

// nullptr is how ParseCell recognises an unknown token. A found pointer leads into the static
// table, so it can be kept.
const ObstacleKind* FindObstacle(const std::string& token) {
  for (const ObstacleKind& k : kObstacles)
    if (token == k.token) return &k;
  return nullptr;
}

// CoinLine treats whatever is not c, cz or cc as a parabola, so a token added here needs a branch
// there too.
bool IsCoinLine(const std::string& token) { return token == "c" || token == "cz" || token == "cc" || token == "cp"; }

// Decides the height of a cell's coins in AddRows; a ramp counts, so its coins lie at roof height
// as well.
bool IsTrain(const std::string& obstacle) {
  return obstacle == "train" || obstacle == "ramp" || obstacle == "mtrain" || obstacle == "ltrain";
}

// Reads one lane of a row: a dot is empty, a question mark is a random pickup, and anything else
// is an obstacle, coin lines or both, with an optional chance at the end. 'train+c|cp%40' gives
// the obstacle train, the coin lines c and cp, and showPercent 40. On failure why holds the broken
// rule and cell may be half filled, so the caller has to drop it.
bool ParseCell(const std::string& token, PieceCell& cell, std::string& why) {
  if (token == ".") return true;
  if (token == "?") return cell.pickup = true, true;
  std::string rest = token;
  if (auto percent = rest.find('%'); percent != std::string::npos) {
    // stoi throws when no number follows the sign or when it does not fit an int; both become an
    // ordinary parse error.
    try {
      cell.showPercent = std::stoi(rest.substr(percent + 1));
    } catch (const std::exception&) {
      return why = "bad show chance in '" + token + "'", false;
    }
    if (cell.showPercent < 1 || cell.showPercent > 100) return why = "a show chance lies in 1 to 100", false;
    rest = rest.substr(0, percent);
  }
  std::string coins;
  if (auto plus = rest.find('+'); plus != std::string::npos) {
    coins = rest.substr(plus + 1);
    rest = rest.substr(0, plus);
  } else if (IsCoinLine(rest.substr(0, rest.find('|')))) {
    // Without a plus sign, a cell whose first part is a coin line token holds coins only, so rest
    // is cleared and not looked up as an obstacle.
    coins = rest;
    rest.clear();
  }
  if (!rest.empty()) {
    if (!FindObstacle(rest)) return why = "unknown cell '" + token + "'", false;
    cell.obstacle = rest;
  }
  // For an obstacle alone coins is empty, the loop gets no line and coinLines stays empty.
  std::stringstream alternatives(coins);
  for (std::string line; std::getline(alternatives, line, '|');) {
    if (!IsCoinLine(line)) return why = "unknown coin line '" + line + "' in '" + token + "'", false;
    cell.coinLines.push_back(line);
  }
  // The chance is rolled by a MapBarrierController, and AddRows makes one only for a cell with an
  // obstacle.
  if (cell.showPercent < 100 && cell.obstacle.empty()) return why = "a show chance needs an obstacle", false;
  return true;
}

// Deterministic scenery from the piece's name, so a regenerated piece is the same file.
struct Lcg {
  uint32_t state;
  explicit Lcg(const std::string& seed) : state(2166136261u) {
    for (unsigned char c : seed) state = (state ^ c) * 16777619u;
  }
  float Next() {
    // Unsigned arithmetic wraps by the rules of the language, so a name gives the same sequence on
    // every platform.
    state = state * 1664525u + 1013904223u;
    // The upper 24 bits over 2 to the power of 24: a float holds them exactly, and the result is
    // at least 0 and below 1.
    return static_cast<float>(state >> 8) / 16777216.0f;
  }
};

Json V3(float x, float y, float z) { return Json::array({x, y, z}); }

// Drawn only, with nothing to collide with; SolidBox adds the collider.
Json Box(const std::string& name, const Json& position, const Json& scale, const std::string& material) {
  return Json{{"name", name}, {"position", position}, {"scale", scale},
              {"components", Json::array({Json{{"type", "MeshRenderer"}, {"mesh", "UnitBox"}, {"materials", {material}}}})}};
}

// A flat surface facing up (or down), subdivided so that the world's bend curves it
// smoothly; a long box would bend at its eight corners only.
Json Surface(const std::string& name, const Json& position, float width, float length, const std::string& material,
             bool facingDown = false) {
  Json plane{{"name", name}, {"position", position}, {"scale", V3(width, 1, length)},
             {"components", Json::array({Json{{"type", "MeshRenderer"}, {"mesh", "TrkPlane"}, {"materials", {material}}}})}};
  // Half a turn about x, for a surface seen from below such as the sewer's vault.
  if (facingDown) plane["rotation"] = V3(180, 0, 0);
  return plane;
}

// Ground: a collider box on the Land layer, drawn as a surface on its top.
Json GroundSlab(const std::string& name, float x, float z, float width, float length, const std::string& material) {
  // The box is 0.5 high and centred at y -0.25, so its top, where the surface is drawn, lies at y
  // 0. Rows and coins count their heights from there.
  return Json{{"name", name},
              {"layer", "Land"},
              {"position", V3(x, -0.25f, z)},
              {"components", Json::array({Json{{"type", "BoxCollider"}, {"size", V3(width, 0.5f, length)}}})},
              {"children", Json::array({Surface("Top", V3(0, 0.25f, 0), width, length, material)})}};
}

// A box that is also a collider on a physics layer.
Json SolidBox(const std::string& name, const std::string& layer, const Json& position, const Json& scale,
              const std::string& material) {
  Json box = Box(name, position, scale, material);
  box["layer"] = layer;
  // Box has already made the components array, so the collider joins the renderer in it.
  box["components"].push_back(Json{{"type", "BoxCollider"}});
  return box;
}

// Materials for the parts of a piece on one map. A null walk or a false bed leaves that part out.
struct MapLook {
  const char* ground;
  const char* walk;  // beside the track, out to the buildings; nullptr over the roofs
  const char* side;
  const char* sideAlt;
  const char* trim;
  bool bed;
};

// The normal map has no branch of its own and gets the last look, as would a name not listed;
// ParsePiece lets only the four known maps through.
MapLook LookOf(const std::string& map) {
  if (map == "sewer") return {"TrkSewerFloor", "TrkSewerMoss", "TrkSewerWall", "TrkSewerMoss", "TrkPipe", false};
  if (map == "roof") return {"TrkRoofTile", nullptr, "TrkRoofSide", "TrkRoofSideAlt", "TrkChimney", false};
  if (map == "tutorial") return {"TrkGravel", "TrkGrass", "TrkGrass", "TrkHedge", "TrkBeige", true};
  return {"TrkGravel", "TrkPavement", "TrkBrick", "TrkBeige", "TrkRoofGrey", true};
}

// Lays one slab over all lanes when no row has a hole. With a hole anywhere, each lane gets its
// own row of slabs, because a slab across the track could not be open in a single lane.
void AddGround(const PieceSource& p, const MapLook& look, Json& children) {
  const float half = p.length * 0.5f;
  // Start and end of each hole per lane, counted from the piece's start: a row at z 20 makes a
  // hole from 16 to 24.
  std::vector<std::pair<float, float>> holes[3];
  for (const PieceRow& row : p.rows)
    for (int lane = 0; lane < 3; ++lane)
      if (row.lanes[lane].obstacle == "water" || row.lanes[lane].obstacle == "gap")
        holes[lane].push_back({row.z - kHoleLength * 0.5f, row.z + kHoleLength * 0.5f});
  const bool anyHole = !holes[0].empty() || !holes[1].empty() || !holes[2].empty();
  // Roof panels meet in raised seams between the lanes.
  const bool seams = p.map == "roof";
  if (!anyHole) {
    children.push_back(GroundSlab("Ground", 0.0f, 0.0f, 12.0f, p.length, look.ground));
    if (seams)
      for (float x : {-6.0f, -2.0f, 2.0f, 6.0f})
        children.push_back(Surface("Seam" + std::to_string(static_cast<int>(x)), V3(x, 0.02f, 0), 0.25f, p.length, "TrkChimney"));
  } else {
    for (int lane = 0; lane < 3; ++lane) {
      // The sweep below only moves forward, so holes have to be in order even when the rows in the
      // text are not.
      std::sort(holes[lane].begin(), holes[lane].end());
      float from = 0.0f;
      int part = 0;
      // Lays ground from a to b, counted from the piece's start. Stretches shorter than 0.01, also
      // negative ones, are dropped and use up no part number.
      auto segment = [&](float a, float b) {
        if (b - a < 0.01f) return;
        const std::string name = std::to_string(lane) + "_" + std::to_string(part++);
        children.push_back(GroundSlab("Ground" + name, kLaneX[lane], (a + b) * 0.5f - half, 4.0f, b - a, look.ground));
        if (seams)
          children.push_back(Surface("Seam" + name, V3(kLaneX[lane] - 1.9f, 0.02f, (a + b) * 0.5f - half), 0.25f, b - a,
                                     "TrkChimney"));
      };
      for (const auto& [a, b] : holes[lane]) {
        // Both max calls deal with overlapping holes. In a piece of 60 with holes 16 to 24 and 22
        // to 30, the first slab is 0 to 16; the second hole starts before from, which is 24, so
        // its segment is empty, and the last slab is 30 to 60.
        segment(from, std::max(from, a));
        from = std::max(from, b);
      }
      // A hole near the end may reach past the piece; from then exceeds the length and segment
      // drops the negative rest.
      segment(from, p.length);
    }
  }
  // Water gets a solid body below ground level in its hole, on a layer of its own; a gap stays
  // empty.
  for (const PieceRow& row : p.rows)
    for (int lane = 0; lane < 3; ++lane)
      if (row.lanes[lane].obstacle == "water")
        children.push_back(SolidBox("Water" + std::to_string(static_cast<int>(row.z)) + "_" + std::to_string(lane), "Water",
                                    V3(kLaneX[lane], -0.9f, row.z - half), V3(4, 0.4f, kHoleLength), "TrkWater"));
  if (look.bed) {
    // The sleepers in stretches, so that those behind the camera or past the far haze are not drawn.
    Json bed = Json::array({Json{{"name", "Rails"},
                                 {"components", Json::array({Json{{"type", "MeshRenderer"},
                                                                  {"mesh", TrackRailsMeshKey(p.length)},
                                                                  {"materials", {"TrkRail"}}}})}}});
    float from = -half;
    for (float stretch : SleeperStretches(p.length)) {
      // The bed already holds the rails, so its size less one numbers the sleepers from 0.
      bed.push_back(Json{{"name", "Sleepers" + std::to_string(bed.size() - 1)},
                         {"position", V3(0, 0, from + stretch * 0.5f)},
                         {"components", Json::array({Json{{"type", "MeshRenderer"},
                                                          {"mesh", TrackSleepersMeshKey(stretch)},
                                                          {"materials", {"TrkSleeper"}}}})}});
      from += stretch;
    }
    children.push_back(Json{{"name", "TrackBed"}, {"children", std::move(bed)}});
  }
}

// Adds the two side walls and then everything that is only looked at, gathered under one Scenery
// node. The walls are the only colliders made here.
void AddScenery(const PieceSource& p, const MapLook& look, Json& children) {
  const float half = p.length * 0.5f;
  // The look depends on the order and number of Next calls. One more call, or a swapped pair,
  // changes every block after it in all pieces.
  Lcg random(p.name);
  // Side walls: the runner grazes them when it tries to leave the lanes.
  for (int side = -1; side <= 1; side += 2)
    children.push_back(Json{{"name", side < 0 ? "WallLeft" : "WallRight"},
                            {"layer", "Wall"},
                            {"position", V3(7.0f * side, 2.0f, 0)},
                            {"scale", V3(1, 4, p.length)},
                            {"components", Json::array({Json{{"type", "BoxCollider"}}})}});
  Json scenery = Json{{"name", "Scenery"}, {"children", Json::array()}};
  Json& list = scenery["children"];
  // Shared by walks, sides, trims and ribs, so their names stay distinct within the node.
  int n = 0;
  if (look.walk)
    for (int side = -1; side <= 1; side += 2)
      list.push_back(Surface("Walk" + std::to_string(n++), V3(12.0f * side, -0.05f, 0), 12.0f, p.length, look.walk));
  for (int side = -1; side <= 1; side += 2) {
    for (float z = 0.0f; z < p.length - 0.5f;) {
      // Next is below 1, so the floor gives 0, 1 or 2 and the depth is 10, 14 or 18. The line
      // below cuts the last block at the piece's end.
      const float depth = 10.0f + std::floor(random.Next() * 3.0f) * 4.0f;
      const float d = std::min(depth, p.length - z);
      const std::string material = random.Next() < 0.5f ? look.side : look.sideAlt;
      float height;
      float width;
      if (p.map == "sewer") {
        height = 9.0f;
        width = 3.0f;
      } else if (p.map == "roof") {
        height = 1.0f + random.Next() * 3.0f;
        width = 6.0f;
      } else {
        height = 6.0f + random.Next() * 14.0f;
        width = 6.0f + random.Next() * 4.0f;
      }
      // The inner face stays 8 from the middle of the track whatever the width.
      const float x = side * (8.0f + width * 0.5f);
      // Over the roofs the blocks hang down with their tops at y -0.5, below the track; elsewhere
      // they stand on y 0.
      const float y = p.map == "roof" ? -height * 0.5f - 0.5f : height * 0.5f;
      // Taking 0.6 off the depth leaves a slit between neighbouring blocks.
      list.push_back(Box("Side" + std::to_string(n++), V3(x, y, z + d * 0.5f - half), V3(width, height, d - 0.6f), material));
      // A band of windows, a ledge or a pipe along each block, so that blocks read as buildings.
      const float trimY = p.map == "roof" ? 0.2f : (p.map == "sewer" ? 2.5f : height * 0.6f);
      // Centred on the block's inner face, so half of its 0.4 width stands out towards the track.
      list.push_back(Box("Trim" + std::to_string(n++), V3(x - side * (width * 0.5f), trimY, z + d * 0.5f - half),
                         V3(0.4f, p.map == "sewer" ? 0.6f : 1.2f, d - 2.0f), look.trim));
      // Steps by the full depth, not by d, so a block that was cut short ends the loop.
      z += depth;
    }
  }
  if (p.map == "sewer") {
    // A vault closes the sewer over the track; ribs and pipes give it depth.
    list.push_back(Surface("Vault", V3(0, 10.0f, 0), 34.0f, p.length, look.side, true));
    // Starting at 10 with steps of 20 keeps the spacing even across pieces whose length is a
    // multiple of 20: a piece of 60 has ribs at 10, 30 and 50, and the next one goes on 20 later.
    for (float z = 10.0f; z < p.length; z += 20.0f)
      list.push_back(Box("Rib" + std::to_string(n++), V3(0, 9.5f, z - half), V3(20, 1, 2), look.sideAlt));
  }
  children.push_back(std::move(scenery));
}

// Builds the line's node, its coins and the MapCoinLine that refers to them by path. pathPrefix
// leads from the piece's root to the line's parent: it is empty for a line directly under the
// root, and 'R30L1/' in a group, which gives paths such as 'R30L1/Coins0/C2'.
Json CoinLine(const std::string& type, const std::string& name, const std::string& pathPrefix, const Json& position) {
  Json line{{"name", name}, {"position", position}, {"children", Json::array()}};
  Json coins = Json::array();
  std::vector<float> zs;
  std::string clType = "None";
  Json counts = Json::array();
  if (type == "c") {
    // Only this plain type keeps its places when revealed; MapCoinLine::Show lays the others out
    // again.
    zs = {-6, -3, 0, 3, 6};
  } else if (type == "cz") {
    clType = "DanamicZ";
    // The same places that UpdateCoins_Z gives five coins at speed 20, 6 apart.
    zs = {-12, -6, 0, 6, 12};
  } else if (type == "cc") {
    clType = "DanamicCount";
    zs = {-6, 0, 6};
    // One count per speed step, nine as in kSpeedSteps. Three coins are placed here; MapCoinLine
    // copies the first one to reach a higher count.
    counts = Json::array({3, 3, 4, 4, 5, 5, 6, 6, 7});
  } else {
    clType = "Parabola";
    zs = {-8, -4, 0, 4, 8};
    // All odd, because the arc needs a middle coin with equally many on both sides.
    counts = Json::array({5, 5, 5, 7, 7, 7, 9, 9, 9});
  }
  // The remaining types keep their number of coins at each speed step.
  if (counts.empty()) counts = Json::array({zs.size(), zs.size(), zs.size(), zs.size(), zs.size(), zs.size(), zs.size(), zs.size(), zs.size()});
  for (size_t i = 0; i < zs.size(); ++i) {
    const std::string coin = "C" + std::to_string(i);
    line["children"].push_back(Json{{"name", coin}, {"template", "track/Coin"}, {"position", V3(0, 0, zs[i])}});
    coins.push_back(pathPrefix + name + "/" + coin);
  }
  line["components"] = Json::array({Json{{"type", "MapCoinLine"}, {"lstCoins", coins}, {"clType", clType}, {"coinCounts", counts}}});
  return line;
}

Json RandomPickup(const std::string& name, const Json& position) {
  // Five kinds at 200 each fill the 1000 that MapRandomItem draws from, so one of them shows each
  // time. Another kind would need smaller rates, or the draw would never reach it.
  static constexpr const char* kinds[] = {"DoubleScore", "Magnet", "ElasticShoes", "Jetpack", "Pogostick"};
  Json node{{"name", name}, {"position", position}, {"children", Json::array()}};
  Json nodes = Json::array();
  for (const char* kind : kinds) {
    node["children"].push_back(Json{{"name", kind}, {"template", std::string("track/Pickup") + kind}});
    nodes.push_back(Json{{"mapItem", name + "/" + kind}, {"randomRate", 200}});
  }
  node["components"] = Json::array({Json{{"type", "MapRandomItem"}, {"randomNodes", nodes}}});
  return node;
}

// Turns each cell into nodes: its pickup, its obstacle and its coin lines, either directly under
// the piece or wrapped in a group with a controller.
void AddRows(const PieceSource& p, Json& children) {
  const float half = p.length * 0.5f;
  for (const PieceRow& row : p.rows) {
    const int zKey = static_cast<int>(std::lround(row.z));
    for (int lane = 0; lane < 3; ++lane) {
      const PieceCell& cell = row.lanes[lane];
      // A row at z 30 names its middle lane R30L1. Coin paths and the controller's list are built
      // from this name, so it has to match the node's name exactly.
      const std::string base = "R" + std::to_string(zKey) + "L" + std::to_string(lane);
      const float z = row.z - half;
      const float coinY = IsTrain(cell.obstacle) ? kTrainRoof : 0.0f;
      if (cell.pickup) children.push_back(RandomPickup(base + "Pickup", V3(kLaneX[lane], 0, z)));
      const ObstacleKind* kind = cell.obstacle.empty() ? nullptr : FindObstacle(cell.obstacle);
      // An obstacle that shows at every placement and has at most one coin line leaves nothing to
      // roll, so it needs no controller.
      const bool grouped = kind && (cell.showPercent < 100 || cell.coinLines.size() > 1);
      if (!grouped) {
        if (kind && kind->templateKey)
          children.push_back(Json{{"name", base}, {"template", kind->templateKey}, {"position", V3(kLaneX[lane], 0, z)}});
        for (size_t i = 0; i < cell.coinLines.size(); ++i)
          children.push_back(CoinLine(cell.coinLines[i], base + "Coins", "", V3(kLaneX[lane], coinY, z)));
        continue;
      }
      // A group that rolls whether its obstacle shows and which of its coin lines does.
      Json group{{"name", base}, {"position", V3(kLaneX[lane], 0, z)}, {"children", Json::array()}};
      if (kind->templateKey) group["children"].push_back(Json{{"name", "Obstacle"}, {"template", kind->templateKey}});
      Json lines = Json::array();
      for (size_t i = 0; i < cell.coinLines.size(); ++i) {
        const std::string lineName = "Coins" + std::to_string(i);
        // The group already carries x and z, so the line adds only its height.
        group["children"].push_back(CoinLine(cell.coinLines[i], lineName, base + "/", V3(0, coinY, 0)));
        // Written from the piece's root, like the coin paths, and not from the group.
        lines.push_back(base + "/" + lineName);
      }
      Json controller{{"type", "MapBarrierController"}, {"ShowPercent", cell.showPercent}, {"lstRandomCoinLines", lines}};
      group["components"] = Json::array({controller});
      children.push_back(std::move(group));
    }
  }
}

// Only the beam of an arch and the roof of a tunnel are solid, each on its own layer; pillars and
// sides are drawn without a collider.
void AddSpansAndGuides(const PieceSource& p, const MapLook& look, Json& children) {
  const float half = p.length * 0.5f;
  int n = 0;
  for (const PieceSpan& span : p.spans) {
    const std::string name = span.kind + std::to_string(n++);
    if (span.kind == "arch") {
      children.push_back(SolidBox(name + "Beam", "ArchTop", V3(0, 6.5f, span.z - half), V3(14, 1, 2), look.trim));
      for (int side = -1; side <= 1; side += 2)
        children.push_back(Box(name + "Pillar" + std::to_string(side + 1), V3(6.8f * side, 3.0f, span.z - half), V3(1, 6, 2), look.trim));
    } else {
      // An arch's z is its centre, but a tunnel's z is where it begins. In a piece of 60, a tunnel
      // at 10 with length 20 has its centre at 20, which is -10 in the template.
      const float mid = span.z + span.length * 0.5f - half;
      children.push_back(SolidBox(name + "Roof", "TunnelTop", V3(0, 6.3f, mid), V3(14, 1, span.length), look.sideAlt));
      for (int side = -1; side <= 1; side += 2)
        children.push_back(Box(name + "Side" + std::to_string(side + 1), V3(6.8f * side, 3.0f, mid), V3(1, 6, span.length), look.sideAlt));
    }
  }
  // A trigger 12 wide covers all three lanes, so the runner meets it in whichever lane it is.
  for (const PieceGuide& guide : p.guides)
    children.push_back(Json{{"name", "Guide" + std::to_string(n++) + "_" + guide.type},
                            {"layer", "Guider"},
                            {"position", V3(0, 1.5f, guide.z - half)},
                            {"components", Json::array({Json{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", V3(12, 3, 1)}},
                                                        Json{{"type", "GuideTrigger"}, {"guideType", guide.type}, {"guideText", guide.text}}})}});
}

// Refuses any other word, also the empty string left by a missing value, and leaves out untouched
// then.
bool ReadYesNo(const std::string& word, bool& out) {
  if (word == "yes") return out = true, true;
  if (word == "no") return out = false, true;
  return false;
}

}  // namespace

// Writes out only on success, so a failed parse leaves the caller's piece as it was, and writes
// error only on failure. Lines take effect from top to bottom: a row's z is checked against the
// length read so far, so the length line belongs before the rows.
bool ParsePiece(const std::string& text, const std::string& name, PieceSource& out, std::string& error) {
  PieceSource piece;
  piece.name = name;
  std::istringstream lines(text);
  int number = 0;
  // Holds number by reference, so the message names the line being read at the time of the call.
  auto fail = [&](const std::string& rule) {
    error = "piece '" + name + "', line " + std::to_string(number) + ": " + rule;
    return false;
  };
  static constexpr const char* kGuideTypes[] = {"Arrow_Up", "Arrow_Left", "Arrow_Down", "Arrow_Right", "DoubleClick", "Text", "End"};
  for (std::string line; std::getline(lines, line);) {
    ++number;
    // A hash starts a comment anywhere in a line, so the text of a guide cannot contain one.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;
    if (word == "length") {
      if (!(words >> piece.length) || piece.length < 20.0f) return fail("a length of at least 20");
    } else if (word == "map") {
      words >> piece.map;
      if (piece.map != "normal" && piece.map != "sewer" && piece.map != "roof" && piece.map != "tutorial")
        return fail("map is normal, sewer, roof or tutorial");
    } else if (word == "class") {
      words >> piece.pieceClass;
      if (piece.pieceClass != "A" && piece.pieceClass != "B" && piece.pieceClass != "C") return fail("class is A, B or C");
    } else if (word == "dynamic" || word == "start") {
      std::string value;
      words >> value;
      if (!ReadYesNo(value, word == "dynamic" ? piece.dynamic : piece.start)) return fail(word + " is yes or no");
    } else if (word == "next") {
      // Several next lines add up; none replaces an earlier one.
      for (std::string next; words >> next;) piece.next.push_back(next);
    } else if (word == "nextstyle") {
      words >> piece.nextStyle;
    } else if (word == "guide") {
      PieceGuide guide;
      if (!(words >> guide.z >> guide.type)) return fail("guide needs a z and a type");
      if (std::find(std::begin(kGuideTypes), std::end(kGuideTypes), guide.type) == std::end(kGuideTypes))
        return fail("unknown guide type '" + guide.type + "'");
      // Takes the rest of the line as one text with its inner blanks; only those in front are
      // skipped.
      std::getline(words >> std::ws, guide.text);
      piece.guides.push_back(guide);
    } else if (word == "arch" || word == "tunnel") {
      PieceSpan span{word};
      if (!(words >> span.z)) return fail(word + " needs a z");
      if (word == "tunnel" && !(words >> span.length)) return fail("tunnel needs a z and a length");
      piece.spans.push_back(span);
    } else if (word == "row") {
      PieceRow row;
      if (!(words >> row.z)) return fail("row needs a z");
      if (row.z < 0.0f || row.z > piece.length) return fail("a row lies within the piece's length");
      for (int lane = 0; lane < 3; ++lane) {
        std::string cell;
        if (!(words >> cell)) return fail("a row has three lanes");
        std::string why;
        if (!ParseCell(cell, row.lanes[lane], why)) return fail(why);
      }
      if (words >> word) return fail("a row has three lanes");
      // An empty lane or one with a jump, a roll or a ramp is enough. 'block train mtrain' fails
      // and 'block train ramp' passes. The show chance does not count: a block that shows at 40
      // percent still blocks its lane here.
      bool passable = false;
      for (const PieceCell& cell : row.lanes) {
        const ObstacleKind* kind = cell.obstacle.empty() ? nullptr : FindObstacle(cell.obstacle);
        if (!kind || kind->pass != Pass::Blocked) passable = true;
        if (kind && kind->enterTrain && piece.start) return fail("a start piece never starts its trains: no mtrain on it");
      }
      if (!passable) return fail("every obstacle row leaves a lane passable by a lane change, a jump or a roll");
      piece.rows.push_back(row);
    } else {
      return fail("unknown line '" + word + "'");
    }
  }
  // Checked again over all rows, because the start line may follow rows that passed the check
  // above. The message then names the last line of the text.
  if (piece.start)
    for (const PieceRow& row : piece.rows)
      for (const PieceCell& cell : row.lanes)
        if (cell.obstacle == "mtrain") return fail("a start piece never starts its trains: no mtrain on it");
  out = std::move(piece);
  return true;
}

// Expects a piece that ParsePiece accepted, since maps, obstacles and coin lines are not checked
// again. The children keep the order of the calls below.
nlohmann::ordered_json BuildPieceTemplate(const PieceSource& p) {
  const MapLook look = LookOf(p.map);
  Json children = Json::array();
  AddGround(p, look, children);
  AddScenery(p, look, children);
  AddSpansAndGuides(p, look, children);
  AddRows(p, children);
  Json terrain{{"type", "GameTerrain"}, {"Length", p.length}, {"IsStart", p.start}, {"IsDynamic", p.dynamic}, {"Class", p.pieceClass}};
  // The follow-up keys are written only when the text gave them.
  if (!p.next.empty()) terrain["NextTerrains"] = p.next;
  if (!p.nextStyle.empty()) terrain["NextStyle"] = p.nextStyle;
  // The node takes the part after the last slash, 'a1' for 'city/a1', while the scenery is seeded
  // with the full name.
  const auto slash = p.name.rfind('/');
  return Json{{"name", slash == std::string::npos ? p.name : p.name.substr(slash + 1)},
              {"components", Json::array({terrain})},
              {"children", std::move(children)}};
}

namespace {

// Collects a mesh in flat arrays, three numbers per position and normal. Done moves the arrays
// out, so it has to be the last call.
struct MeshJson {
  Json positions = Json::array();
  Json normals = Json::array();
  Json indices = Json::array();

  int Vertex(float x, float y, float z, float nx, float ny, float nz) {
    positions.insert(positions.end(), {x, y, z});
    normals.insert(normals.end(), {nx, ny, nz});
    // The index of the vertex just added: after the fifth vertex there are 15 numbers, which gives
    // 4.
    return static_cast<int>(positions.size() / 3 - 1);
  }
  // Splits the quad into the triangles a b c and a c d. The callers order the corners so that the
  // cross product of b - a and c - a points along the normal; another order would turn the face
  // away.
  void Quad(int a, int b, int c, int d) {
    for (int i : {a, b, c, a, c, d}) indices.push_back(i);
  }
  Json Done() { return Json{{"positions", std::move(positions)}, {"normals", std::move(normals)}, {"indices", std::move(indices)}}; }
};

}  // namespace

// Cuts a piece's length into full stretches and a shorter rest. AddGround places the stretches one
// after the other and names a sleeper mesh for each length returned.
std::vector<float> SleeperStretches(float pieceLength) {
  std::vector<float> stretches;
  float from = 0.0f;
  // The 0.01 keeps the last full stretch when rounding leaves the sum slightly over the length.
  for (; from + kSleeperStretch <= pieceLength + 0.01f; from += kSleeperStretch) stretches.push_back(kSleeperStretch);
  if (pieceLength - from > 1.0f) stretches.push_back(pieceLength - from);  // a shorter end has no sleeper
  return stretches;
}

// Rounded to whole units: 59.6 and 60.2 both give TrackRails60.
std::string TrackRailsMeshKey(float length) { return "TrackRails" + std::to_string(static_cast<int>(std::lround(length))); }

std::string TrackSleepersMeshKey(float length) { return "TrackSleepers" + std::to_string(static_cast<int>(std::lround(length))); }

nlohmann::ordered_json BuildTrackRailsMesh(float length) {
  MeshJson m;
  const float half = length * 0.5f;
  // A top in short lengths that share their edges, so that it follows the world's bend, and
  // the two ends; the ends of the inner lengths would lie inside the rail.
  for (float lane : kLaneX)
    for (float side : {-0.75f, 0.75f}) {
      const float x0 = lane + side - 0.07f, x1 = lane + side + 0.07f, y = 0.18f;
      int left = m.Vertex(x0, y, -half, 0, 1, 0), right = m.Vertex(x1, y, -half, 0, 1, 0);
      // A length of 45 gives four tops of 10 and one of 5, cut by the min below. The 0.01 prevents
      // an extra empty one when rounding leaves z just short of the end.
      for (float z = -half; z < half - 0.01f; z += 10.0f) {
        const float next = std::min(z + 10.0f, half);
        const int nextLeft = m.Vertex(x0, y, next, 0, 1, 0), nextRight = m.Vertex(x1, y, next, 0, 1, 0);
        m.Quad(left, nextLeft, nextRight, right);
        left = nextLeft, right = nextRight;
      }
      // The ends need vertices of their own, as their normals differ from the top's. The language
      // does not fix the order in which the four Vertex calls run, but each returns its own index,
      // so the quad comes out right either way.
      m.Quad(m.Vertex(x0, 0, -half, 0, 0, -1), m.Vertex(x0, y, -half, 0, 0, -1), m.Vertex(x1, y, -half, 0, 0, -1),
             m.Vertex(x1, 0, -half, 0, 0, -1));
      m.Quad(m.Vertex(x0, 0, half, 0, 0, 1), m.Vertex(x1, 0, half, 0, 0, 1), m.Vertex(x1, y, half, 0, 0, 1), m.Vertex(x0, y, half, 0, 0, 1));
    }
  return m.Done();
}

nlohmann::ordered_json BuildTrackSleepersMesh(float length) {
  MeshJson m;
  const float half = length * 0.5f;
  // A sleeper's top and its two long sides, which is all the camera ever sees of it.
  auto slab = [&](float x0, float x1, float y0, float y1, float z0, float z1) {
    // Each group of four corners goes with the normal of the same index in faceNormals: top, near
    // side, far side.
    const float quads[3][4][3] = {{{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}},
                                  {{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}},
                                  {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}};
    const float faceNormals[3][3] = {{0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    for (int q = 0; q < 3; ++q) {
      int corner[4];
      for (int v = 0; v < 4; ++v)
        corner[v] = m.Vertex(quads[q][v][0], quads[q][v][1], quads[q][v][2], faceNormals[q][0], faceNormals[q][1], faceNormals[q][2]);
      m.Quad(corner[0], corner[1], corner[2], corner[3]);
    }
  };
  // Sleepers lie 2 apart and begin 1 from the end: a stretch of 20 gets ten, from -9 to 9. Between
  // stretches of even length the spacing therefore runs on unbroken. A stretch of 1 or less would
  // get none, which is why SleeperStretches leaves such an end out.
  for (float lane : kLaneX)
    for (float z = -half + 1.0f; z < half; z += 2.0f) slab(lane - 1.05f, lane + 1.05f, 0.0f, 0.08f, z - 0.2f, z + 0.2f);
  return m.Done();
}

}  // namespace game
