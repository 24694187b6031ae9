// What the daily screens share: the command handler that keeps Cancel and Submit
// away from the menu under a dialog, labels and sprites by key, and the names of
// reward items as the player's language shows them.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "game/device/ISimulatorInputHandler.h"

namespace engine {
class Component;
class Image;
class Node;
class Sprite;
class TextLabel;
}  // namespace engine

namespace game {
struct TbCharacterSkin;
}

namespace game::daily {

// Takes the hub's commands while its screen is active: the directions stop here, and
// each screen says what Cancel and Submit do.
class ScreenCommands : public ISimulatorInputHandler {
 public:
  void OnUpClick() override {}
  void OnDownClick() override {}
  void OnLeftClick() override {}
  void OnRightClick() override {}
  void OnLastClick() override {}
  void OnNextClick() override {}
  bool OnButtonStartClick() override { return true; }
  bool OnButtonPowerClick() override { return true; }

 protected:
  void TakeCommands();
  void LeaveCommands();
};

void SetText(const engine::Handle<engine::TextLabel>& label, const std::string& text);
void SetShown(engine::Node* node, bool shown);
// The text of key in the current language, or def.
std::string Text(const std::string& key, const std::string& def);
// The sprite of key through the asset manager's cache; nullptr (with a log line) for a missing one.
std::shared_ptr<engine::Sprite> SpriteOf(const std::string& key);
// Puts the sprite of key on the image; a missing sprite leaves the template's picture.
void ShowSprite(const engine::Handle<engine::Image>& image, const std::string& key);
// An item's name to show: its "DailyItem_{id}" text, else its table name (itself a key
// when the string table has it), else the id.
std::string ItemName(int itemId);
// A character skin's name in the current language, else its table name.
std::string SkinName(const TbCharacterSkin& skin);

}  // namespace game::daily
