// Loads a list of panels by class name ahead of time and reports once every name
// has reported. A name the registry lacks never reports, so OnLoadFinish is then
// not raised; an empty list never raises it either.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class UIPreloader : public engine::Component {
 public:
  bool LoadInStart = true;
  std::vector<std::string> types;  // panel class names, set in the scene
  std::function<void()> OnLoadFinish;

  // Loads every name of types through the UI system.
  void LoadAll();
  // Replaces OnLoadFinish with callback, then LoadAll.
  void LoadAll(std::function<void()> callback);

  void OnStarted() override;

 private:
  void LoadFinish();

  int _loadedCount = 0;
};

}  // namespace game
