/*
 * Measures the rate over windows of several frames: Update counts until the window is long enough,
 * then stores the rate, formats it and starts the next window. The text goes into the label from
 * Update or, without a label, to the overlay from LateUpdate, which draws it again each frame.
 * Both paths read the one buffer that WriteText fills.
 */
#include "game/framework/FpsShow.h"

#include <charconv>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/RenderSystem.h"
#include "game/framework/AppScreen.h"
#include "game/framework/DevMode.h"

namespace game {
namespace {

constexpr glm::vec2 kOverlayTopLeftPx{40.0f, 20.0f};  // from the screen's top-left corner

double WallSeconds(engine::Engine& engine) { return static_cast<double>(engine.clock().NowMs()) / 1000.0; }

}  // namespace

void FpsShow::OnCreated() {
  instance_ = engine::Handle<FpsShow>(this);
  if (dontDestroy) node().DontDestroyOnLoad();
  // FPS is still 0 here, so the text is FPS:0.0 until the first window closes.
  WriteText();
  // Content decides whether it runs; development mode (--dev) switches it on with its label.
  if (DevMode::enabled && !enabled()) {
    if (engine::TextLabel* label = tmpFPS.get()) label->node().SetActive(true);
    SetEnabled(true);
  }
}

void FpsShow::Update() {
  const double now = WallSeconds(engine());
  // The first window starts at the first update, so loading time before it does not count.
  if (firstTime) {
    firstTime = false;
    lastUpdate = now;
    frames = 0;
    return;
  }
  ++frames;
  const double elapsed = now - lastUpdate;
  // At 20 frames a second the eleventh frame closes the window: 11 / 0.55 = 20.
  if (elapsed > updateInterval && frames > requiredFrames) {
    FPS = static_cast<float>(frames / elapsed);
    lastUpdate = now;
    frames = 0;
    WriteText();
    if (engine::TextLabel* label = tmpFPS.get()) label->text.assign(FpsText());
  }
}

void FpsShow::LateUpdate() {
  if (tmpFPS.get()) return;
  engine::RenderSystem* render = AppScreen::render();
  engine::FontLibrary* fonts = render ? render->fonts() : nullptr;
  if (!fonts) return;
  guiStyle.fontSize = fontSize;
  guiStyle.textColor = fontColor;
  // The colour is passed at draw time, so only a new text or size needs a new layout.
  if (layoutStale_ || layoutSize_ != guiStyle.fontSize) {
    fonts->Layout(FpsText(), {.sizePx = static_cast<float>(guiStyle.fontSize)}, layout_);
    layoutStale_ = false;
    layoutSize_ = guiStyle.fontSize;
  }
  // The overlay's y runs upward, so the offset is taken from the height: 1080 gives 1060.
  const float screenHeight = static_cast<float>(render->screenSize().y);
  // Over the canvases, which fill the screen batch after every LateUpdate.
  render->overlay().DrawText(*fonts, layout_, {kOverlayTopLeftPx.x, screenHeight - kOverlayTopLeftPx.y}, guiStyle.textColor);
}

// Formats into a fixed buffer, so the readout allocates nothing per update.
void FpsShow::WriteText() {
  constexpr std::string_view kPrefix = "FPS:";
  std::memcpy(text_.data(), kPrefix.data(), kPrefix.size());
  char* const end = text_.data() + text_.size();
  const auto result = std::to_chars(text_.data() + kPrefix.size(), end, FPS, std::chars_format::fixed, 1);
  // If the number does not fit, the readout is the bare prefix.
  textLength_ = result.ec == std::errc() ? static_cast<size_t>(result.ptr - text_.data()) : kPrefix.size();
  layoutStale_ = true;
}

}  // namespace game
