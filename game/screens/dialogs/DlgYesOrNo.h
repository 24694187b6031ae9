// A general yes/no question with settable title, message and button texts; texts
// not given keep what they showed before.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "game/framework/ui/UIDialog.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine

namespace game {

class DlgYesOrNo : public UIDialogYesOrNo {
 public:
  engine::Handle<engine::TextLabel> txtTitle;
  engine::Handle<engine::TextLabel> txtMsg;
  engine::Handle<engine::Button> btnYes;
  engine::Handle<engine::Button> btnNo;
  engine::Handle<engine::TextLabel> txtYes;
  engine::Handle<engine::TextLabel> txtNo;

  void StrTitle(const std::string& value);
  void StrMsg(const std::string& value);
  void StrYes(const std::string& value);
  void StrNo(const std::string& value);

  using UIDialogYesOrNo::Show;
  void Show(const std::string& msg, std::function<void(bool)> callback);
  void Show(const std::string& msg, const std::string& yes, const std::string& no, std::function<void(bool)> callback);
  void Show(const std::string& title, const std::string& msg, const std::string& yes, const std::string& no,
            std::function<void(bool)> callback);

 protected:
  void OnCreate() override;
};

}  // namespace game
