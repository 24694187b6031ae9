// The frame-rate readout of development runs: counts frames against the wall
// clock and, every quarter second that has seen enough frames, writes the rate
// into its text label or, without one, draws it as an overlay label at the top
// left. Its enabled state in content decides whether it runs; development mode
// switches it (and its label) on.
#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Text.h"
#include "engine/ui/TextLabel.h"

namespace game {

// The look of an overlay label: size in pixels and colour.
struct GuiStyle {
  int fontSize = 20;
  glm::vec4 textColor{1.0f};
};

class FpsShow : public engine::Component {
 public:
  // The last one created (empty once it is destroyed).
  static FpsShow* instance() { return instance_.get(); }

  int fontSize = 20;
  glm::vec4 fontColor{1.0f};
  bool dontDestroy = false;
  engine::Handle<engine::TextLabel> tmpFPS;  // none: the overlay label is drawn instead
  float FPS = 0.0f;
  bool firstTime = true;
  double lastUpdate = 0.0;  // wall-clock seconds
  int frames = 0;
  float updateInterval = 0.25f;
  int requiredFrames = 10;
  GuiStyle guiStyle;

  // "FPS:" and the rate with one decimal, as written and drawn.
  std::string_view FpsText() const { return {text_.data(), textLength_}; }

  void OnCreated() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void WriteText();

  static inline engine::Handle<FpsShow> instance_;
  std::array<char, 32> text_{};
  size_t textLength_ = 0;
  engine::TextLayout layout_;  // of text_, laid out again when the text or style changes
  bool layoutStale_ = true;
  int layoutSize_ = 0;
};

}  // namespace game
