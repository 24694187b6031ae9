// A track style: the pools of pieces a run draws from while the style is current,
// and the draw with its class, recent-piece and run-length rules. A data asset;
// piece entries are template keys. Static_Assets is worked out when the style is
// read (and again by ReadyUse), never left stale.
#pragma once
#include <string>
#include <vector>

namespace game {

class GameTerrain;
class TrackRandom;

class TerrainStyle {
 public:
  // Folders and flags the authoring tool gathered the pools from; not used in a run.
  std::string Folder;
  bool FolderStatic = true;
  bool FolderDynamic = true;
  std::string Folder2;
  bool Folder2Static = false;
  bool Folder2Dynamic = false;
  std::string Folder3;
  bool Folder3Static = false;
  bool Folder3Dynamic = false;
  std::string StartFolder;

  int IgoneRepeatCount = 0;  // a drawn piece is not drawn again within that many pieces; 0: no recent list
  std::vector<std::string> Assets;          // every piece of the style, for the preload
  std::vector<std::string> StartAssets;     // start pieces of a run
  std::vector<std::string> FirstAssets;     // the normal pool
  std::vector<std::string> ClassA_Assets;   // the pool after a class B or C piece
  std::vector<std::string> Dynamic_Assets;  // the dynamic pieces of the normal pool
  std::vector<std::string> Static_Assets;   // FirstAssets without Dynamic_Assets (worked out)

  std::string& operator[](int index) { return Assets.at(static_cast<size_t>(index)); }
  int Count() const { return static_cast<int>(Assets.size()); }

  // Works out Static_Assets again; called when the style becomes the current one.
  void ReadyUse();
  // A uniformly random start piece; "" when there is none.
  std::string RandomStart(TrackRandom& random) const;
  // The draw: never "" while FirstAssets holds a piece. `igoneList` may be emptied
  // (with a warning) when it covers every candidate.
  std::string GetRandom(const GameTerrain* lastTerrain, bool igoneStatic, bool igoneDynamic,
                        std::vector<std::string>* igoneList, TrackRandom& random) const;
};

}  // namespace game
