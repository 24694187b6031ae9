// One row of the language dialog: the language's name in itself and in the
// current language, and the current-language mark. A click asks for
// confirmation, then switches the language and stores it.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/PointerEvents.h"
#include "game/framework/ui/UIBase.h"

namespace engine {
class TextLabel;
}

namespace game {

class UI_LanItem : public UIBase, public engine::IPointerClickHandler {
 public:
  engine::Handle<engine::TextLabel> text1;    // child "Text1@"
  engine::Handle<engine::TextLabel> text2;    // child "Text2@"
  engine::Handle<engine::Node> objSelected;   // child "Selected"
  int Index = 0;                              // the language index of the row
  std::function<void()> onClick;              // after a confirmed switch

  bool Selected() const;
  void Selected(bool value);
  void SetData(const std::string& lanStr1, const std::string& lanStr2, bool selected);

  void OnCreated() override;
  void OnPointerClick(engine::PointerEventData& event) override;
};

}  // namespace game
