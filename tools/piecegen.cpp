// Writes the track pieces' templates from their lane grids, and the rails and sleepers
// meshes they use. Usage: piecegen [CONTENT_DIR]; then run catalog.
//   content/pieces/src/<map>/<Name>.piece  ->  content/pieces/<map>/<Name>.json
#include <cstdio>
#include <set>

#include "engine/core/JsonLib.h"
#include "engine/core/Paths.h"
#include "game/track/PieceText.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const fs::path root = argc > 1 ? fs::path(argv[1]) : engine::ContentRoot();
  const fs::path sources = root / "pieces" / "src";
  int failures = 0;
  int written = 0;
  // Pieces of equal length share one rails mesh, so each distinct length is kept once and its mesh
  // written once, after all the pieces are read.
  std::set<float> lengths;
  for (const auto& entry : fs::recursive_directory_iterator(sources)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".piece") continue;
    // The path below src, without its extension, gives both the piece's name and its output path:
    // src/city/Ramp.piece becomes "pieces/city/Ramp" and pieces/city/Ramp.json. generic_string
    // keeps forward slashes on every platform, so the names do not depend on where the tool runs.
    const fs::path relative = fs::relative(entry.path(), sources).replace_extension();
    const std::string name = "pieces/" + relative.generic_string();
    const auto text = engine::ReadWholeFile(entry.path());
    game::PieceSource piece;
    std::string error;
    if (!text || !game::ParsePiece(*text, name, piece, error)) {
      // An empty text means the read failed and the parser never ran, so error holds nothing to
      // print.
      std::fprintf(stderr, "piecegen: %s\n", text ? error.c_str() : ("cannot read " + entry.path().string()).c_str());
      ++failures;
      continue;
    }
    lengths.insert(piece.length);
    const fs::path out = root / "pieces" / (relative.generic_string() + ".json");
    fs::create_directories(out.parent_path());
    if (!engine::WriteWholeFile(out, game::BuildPieceTemplate(piece).dump(1) + "\n", &error)) {
      std::fprintf(stderr, "piecegen: %s\n", error.c_str());
      ++failures;
    }
    ++written;
  }
  // Different lengths can need the same stretch, so these are gathered over all lengths before any
  // sleepers mesh is written.
  std::set<float> stretches;
  // Captures by reference so that a failed mesh counts towards the same exit code as a failed
  // piece.
  auto write = [&](const std::string& key, const nlohmann::ordered_json& mesh) {
    const fs::path out = root / "models" / "track" / (key + ".json");
    fs::create_directories(out.parent_path());
    std::string error;
    if (!engine::WriteWholeFile(out, mesh.dump() + "\n", &error)) {
      std::fprintf(stderr, "piecegen: %s\n", error.c_str());
      ++failures;
    }
  };
  for (float length : lengths) {
    write(game::TrackRailsMeshKey(length), game::BuildTrackRailsMesh(length));
    for (float stretch : game::SleeperStretches(length)) stretches.insert(stretch);
  }
  for (float stretch : stretches) write(game::TrackSleepersMeshKey(stretch), game::BuildTrackSleepersMesh(stretch));
  std::printf("piecegen: %d pieces\n", written);
  return failures == 0 ? 0 : 1;
}
