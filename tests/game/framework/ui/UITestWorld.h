// A UI system built in code for the panel tests: an engine with tweens and
// animators, a main and a dialog canvas over a 1080 x 1920 screen, and panels
// of small test classes made on the fly and registered like loaded ones.
#pragma once
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/motion/Animator.h"
#include "engine/motion/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIContent.h"
#include "game/framework/ui/UIConfig.h"
#include "game/framework/ui/UISystem.h"

namespace game::uitest {

class UIWorld : public ::testing::Test {
 protected:
  static constexpr float kDtSec = 1.0f / 60.0f;

  UIWorld() {
    engine.AddSystem(&animators);
    engine.AddSystem(&tweens);
    engine::Canvas::SetScreenSize({1080, 1920});
    engine::Node* root = engine.activeScene().CreateNode("UISystem");
    ui = root->AddComponent<UISystem>();
    ui->mainCanvas = MakeCanvas(*root, "Canvas", 0);
    ui->dlgCanvas = MakeCanvas(*root, "DlgCanvas", 10);
    ui->config = root->AddComponent<UIConfig>();
  }

  static engine::Canvas* MakeCanvas(engine::Node& parent, const std::string& name, int sortOrder) {
    engine::Node* node = parent.CreateChild(name);
    auto* canvas = node->AddComponent<engine::Canvas>();
    canvas->sortOrder = sortOrder;
    return canvas;
  }

  engine::Node& MainCanvas() const { return ui->mainCanvas->node(); }
  engine::Node& DialogCanvas() const { return ui->dlgCanvas->node(); }

  // A panel of class T on a new node under the main canvas, created as a template instance is.
  template <class T>
  T* MakePanel(const std::string& name) {
    engine::Node* node = MainCanvas().CreateChild(name);
    engine::EnsureRectTransform(*node);
    return node->AddComponent<T>();
  }
  // The same, registered with a sort order as the loaders do.
  template <class T>
  T* LoadPanel(const std::string& name, int order = 0) {
    T* panel = MakePanel<T>(name);
    ui->AddUI(panel, order);
    return panel;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDtSec);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kDtSec + 0.5f)); }

  engine::Engine engine;
  engine::AnimatorSystem animators;
  engine::TweenSystem tweens;
  UISystem* ui = nullptr;
};

}  // namespace game::uitest
