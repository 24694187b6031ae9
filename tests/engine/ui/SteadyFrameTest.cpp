// A still UI must not allocate per frame. The sanitizer runtime of the test build
// reports every allocation to a hook; without it (a build without sanitizers) the
// test is skipped.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UITestScene.h"

// A weak declaration lets the program link without the sanitizer runtime. The symbol's address is
// then null, which the test checks before it calls the function.
extern "C" __attribute__((weak)) int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                                             void (*free_hook)(const volatile void*));

namespace {

// The hook sees allocations from the whole process, so this flag limits counting to the measured
// frames. The hook itself must not allocate, or it would call itself again.
bool counting = false;
size_t allocations = 0;
void OnMalloc(const volatile void*, size_t) {
  if (counting) ++allocations;
}
// The installer takes a pair of hooks; frees are of no interest here.
void OnFree(const volatile void*) {}

class SteadyFrameTest : public uitest::UIScene {};

TEST_F(SteadyFrameTest, AStillUIWithAHoveringPointerAllocatesNothing) {
  // Static, so repeated runs in one process install the hooks only once. The null test has to come
  // first, and a result above zero means the installation succeeded.
  static const bool hooked = __sanitizer_install_malloc_and_free_hooks && __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) > 0;
  if (!hooked) GTEST_SKIP() << "no allocation hook in this build";

  auto render = engine::RenderSystem::Create(engine, engine::BackendKind::Null);
  render->SetScreenSize({1080, 1920});
  engine::CanvasSystem& canvases = canvasSystem;
  canvases.SetRenderSystem(render.get());

  const auto sprite = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(16, 16));
  sprite->border = {4, 4, 4, 4};
  engine::Node* view = Panel("View", {0, 0}, {600, 800});
  view->AddComponent<engine::RectMask>();
  view->AddComponent<engine::Image>()->sprite = sprite;
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  engine::Node* content = Panel(view, "Content", {0, 0}, {600, 800});
  scroll->content = content;
  content->AddComponent<engine::VerticalLayoutGroup>()->spacing = 10;
  content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
  for (int i = 0; i < 12; ++i) {
    engine::Node* row = Panel(content, "Row", {0, 0}, {560, 100});
    auto* image = row->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->type = i % 2 ? engine::ImageType::Sliced : engine::ImageType::Filled;
    image->fillAmount = 0.3f;
    row->AddComponent<engine::Button>();
    auto* label = Panel(row, "Label", {0, 0}, {500, 80})->AddComponent<engine::TextLabel>();
    label->text = "Row <color=#FFCC00>" + std::to_string(i) + "</color>";
  }

  glm::vec2 pointer = uitest::Screen(0, -300);
  size_t drawn = 0;
  auto frame = [&] {
    pointer.y += 7.0f;  // the pointer moves over the rows: enter and exit every few frames
    // Layout runs before the events so that the pointer is tested against current rectangles, and
    // drawing comes last to include any change of button state.
    canvases.UpdateLayouts();
    canvases.events().Process(Pointer(pointer));
    canvases.Render();
    drawn = render->screen().vertices().size();
    // Emptied after its size is read; otherwise the vertices could pile up from frame to frame and
    // force the list to grow.
    render->screen().Clear();
  };
  for (int i = 0; i < 100; ++i) frame();  // every row has been entered and every list has grown
  pointer = uitest::Screen(0, -300);
  allocations = 0;
  counting = true;
  // The warm-up covered 100 * 7 = 700 pixels. These 60 frames repeat its first 420 from the same
  // starting point, so they meet no row for the first time.
  for (int i = 0; i < 60; ++i) frame();
  // Counting stops before the expectations, whose own allocations must not be included.
  counting = false;
  EXPECT_EQ(allocations, 0u);
  // Without this, a UI that drew nothing at all would pass as well.
  EXPECT_GT(drawn, 0u);
}

}  // namespace
