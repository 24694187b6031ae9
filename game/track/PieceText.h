// The piece format a person writes: a few header lines and one line per obstacle row,
// lanes left to right, turned into the piece's template (ground, rails and sleepers,
// scenery, map objects). tools/piecegen writes the templates; the content check runs
// the same reader, so every rule below holds for every piece.
//
//   # comment
//   length 180                 piece length along z (default 180)
//   map normal                 scenery: normal, sewer, roof or tutorial
//   class A                    A, B or C
//   dynamic yes                counts as dynamic for the run-length rule
//   start yes                  a start piece (it never starts its trains)
//   next pieces/normal/N02     forced follow-up pieces
//   nextstyle NormalHard       forced style switch after the piece
//   guide 30 Arrow_Left Swipe left!   a tutorial trigger at z 30 with its text
//   arch 90 | tunnel 120 30    an arch at z 90; a tunnel from z 120, 30 long
//   row 40  low  .  cz         one row at z 40: a cell per lane (-1, 0, 1)
//
// Cells: "." free; coins "c" (fixed), "cz" (spread by speed), "cc" (count by speed),
// "cp" (a jump arc); "?" a random pickup; obstacles "low" (jump), "high" (roll),
// "dizzy" and "slow" (jump), "block" (change lanes), "train" (standing), "ramp" (a
// standing train with a ramp onto its roof), "mtrain" (oncoming, starts when the piece
// comes under the runner), "ltrain" (oncoming from placement), "water" and "gap" (jump).
// An obstacle may carry coins ("low+cp", "train+c"), alternative coin lines of which
// one shows ("low+cz|cp"), and a show chance ("block%50").
#pragma once
#include <string>
#include <vector>

#include "engine/core/JsonLib.h"

namespace game {

struct PieceCell {
  std::string obstacle;                // "" when the lane holds no obstacle
  std::vector<std::string> coinLines;  // alternatives when more than one
  bool pickup = false;
  int showPercent = 100;
};

struct PieceRow {
  float z = 0.0f;
  PieceCell lanes[3];
};

struct PieceGuide {
  float z = 0.0f;
  std::string type;
  std::string text;
};

struct PieceSpan {
  std::string kind;  // "arch" or "tunnel"
  float z = 0.0f;
  float length = 0.0f;
};

struct PieceSource {
  std::string name;
  float length = 180.0f;
  std::string map = "normal";
  std::string pieceClass = "A";
  bool dynamic = false;
  bool start = false;
  std::vector<std::string> next;
  std::string nextStyle;
  std::vector<PieceGuide> guides;
  std::vector<PieceSpan> spans;
  std::vector<PieceRow> rows;
};

// Reads one piece; false with `error` naming the piece, the line and the rule broken.
bool ParsePiece(const std::string& text, const std::string& name, PieceSource& out, std::string& error);
// The piece's template.
nlohmann::ordered_json BuildPieceTemplate(const PieceSource& piece);
// The rails of a piece of `length` as one mesh (a mesh file's JSON), and its key.
nlohmann::ordered_json BuildTrackRailsMesh(float length);
std::string TrackRailsMeshKey(float length);
// A piece lays its sleepers in stretches of kSleeperStretch, and a shorter one at its end;
// the lengths of its stretches, the mesh of the sleepers of one stretch, and its key.
inline constexpr float kSleeperStretch = 20.0f;
std::vector<float> SleeperStretches(float pieceLength);
nlohmann::ordered_json BuildTrackSleepersMesh(float length);
std::string TrackSleepersMeshKey(float length);

}  // namespace game
