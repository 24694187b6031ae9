// Multiplies a run's experience and gold: a pointer swings over a scale, stopping
// it picks x2, x3 or x5 by its angle, and the extra is granted once.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/framework/ui/UIDialog.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine

namespace game {

class UIDlgScoreMutiply : public UIDialog {
 public:
  std::vector<engine::Handle<engine::TextLabel>> textMutiplyValues;
  engine::Handle<engine::Button> btnConfirm;
  engine::Handle<engine::Button> btnAd;
  engine::Handle<engine::Button> btnClose;
  engine::Handle<engine::Node> RectTransPointer;
  engine::Handle<engine::TextLabel> textExp;
  engine::Handle<engine::TextLabel> textGold;
  float minRotate = -80.0f;
  float maxRotate = 80.0f;
  int mutiply = 1;
  std::function<void(int)> _mutiplyCallBack;
  int _exp = 0;
  int _gold = 0;

  void Show() override;
  void Hide() override;
  void AddCallBack(std::function<void(int)> MutiplyCallBack, int exp, int gold);
  int GetMutiply() const;
  // The multiplier for a signed pointer angle in degrees.
  static int MutiplyOfAngle(float angle);
  // Stops the pointer and grants the extra; only while it swings, so it pays once.
  void UIMutiplyChange();
  bool IsSwinging() const { return _swinging; }

 protected:
  void OnCreate() override;

 private:
  void Leave();

  bool _swinging = false;
};

}  // namespace game
