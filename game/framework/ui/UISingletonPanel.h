// A panel class with one well-known instance: the last panel of class T created.
#pragma once
#include "engine/core/Handle.h"
#include "game/framework/ui/UIBase.h"

namespace game {

template <class T>
class UISingletonPanel : public UIPanel {
 public:
  // The last created panel of class T; empty once that panel is destroyed.
  static T* Instance() { return _Instance.get(); }

 protected:
  UISingletonPanel() = default;
  void OnCreate() override {
    UIPanel::OnCreate();
    _Instance = engine::Handle<T>(static_cast<T*>(this));
  }

 private:
  static inline engine::Handle<T> _Instance;
};

}  // namespace game
