// The panel registry: for each panel class, by its short name, the template to
// instance and its sort order. It is a component beside the UI system in the
// boot scene, so the registry is read, and checked, with the scene itself.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace game {

// One registry entry.
struct UIInfo {
  std::string ClassName;  // the panel class without namespace ("UIMain")
  std::string Asset;      // the template's key in the asset store ("ui/UIMain")
  int order = 0;          // the panel's sort order

  // -1, 0 or 1 as this entry's order is below, equal to or above the other's.
  int CompareTo(const UIInfo& other) const { return order < other.order ? -1 : order > other.order ? 1 : 0; }
};

class UIConfig : public engine::Component {
 public:
  std::vector<UIInfo> UIs;

  // The first entry whose ClassName is exactly className, or nullptr.
  const UIInfo* Find(std::string_view className) const;
};

}  // namespace game
