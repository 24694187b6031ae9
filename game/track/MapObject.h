// The base of everything a track piece carries besides its ground: pickups, coin
// lines, obstacle groups, random pickups, tutorial triggers and the flight coin runs.
// The piece starts them (CallStart), reveals them and clears them on a revive.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace game {

class MapObject : public engine::Component {
 public:
  // Set until the object was started, and again once it was revealed or came into range:
  // the piece's reveal check passes over it then.
  bool IsEnterView = true;

  bool IsRunning() const { return _isRunning; }
  bool IsShowing() const { return node().activeSelf(); }
  float PosY() const;
  float PosZ() const;

  // Starts the object for a newly placed piece.
  virtual void CallStart() = 0;
  virtual void Show() { node().SetActive(true); }
  virtual void Hide() { node().SetActive(false); }

 protected:
  MapObject() = default;
  void SetIsRunning(bool running) { _isRunning = running; }

 private:
  bool _isRunning = false;
};

}  // namespace game
