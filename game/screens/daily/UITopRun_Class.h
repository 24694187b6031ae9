// The rows of one medal class of the weekly ranking, kept in a pool: rows made from
// the template stay for reuse, HideAll returns them all, and rows alternate two
// background colours.
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "game/framework/ui/UIBase.h"
#include "game/screens/daily/UITopRun_Item.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace game {

struct TopRunData;

enum class TopRunClass { None = -1, Bronze = 0, Silver = 1, Gold = 2, Diamond = 3, Champion = 4 };

}  // namespace game

template <>
struct engine::EnumNames<game::TopRunClass> {
  static constexpr std::array<std::pair<game::TopRunClass, const char*>, 6> values{{
      {game::TopRunClass::None, "None"},
      {game::TopRunClass::Bronze, "Bronze"},
      {game::TopRunClass::Silver, "Silver"},
      {game::TopRunClass::Gold, "Gold"},
      {game::TopRunClass::Diamond, "Diamond"},
      {game::TopRunClass::Champion, "Champion"},
  }};
};

namespace game {

class UITopRun_Class : public UIBase {
 public:
  TopRunClass topRunClass = TopRunClass::None;
  engine::Handle<engine::Node> objItemTemplate;  // a row under the list, copied for new rows
  std::vector<engine::Handle<UITopRun_Item>> lstItems;
  glm::vec4 color1{1.0f};
  glm::vec4 color2{1.0f};
  std::deque<engine::Handle<UITopRun_Item>> lstIdles;
  std::vector<engine::Handle<UITopRun_Item>> lstShows;

  void HideAll();
  UITopRun_Item* AddItem(const std::string& head, const std::string& name, int score);
  UITopRun_Item* AddItem(std::shared_ptr<engine::Sprite> head, const std::string& name, int score);
  UITopRun_Item* AddItem(const TopRunData& data, int index);

  void OnCreated() override { HideAll(); }

 private:
  UITopRun_Item* AddItem();
  void ColourByCount(UITopRun_Item& item);
};

}  // namespace game
