/*
 * Builds node trees from JSON and checks that rectangles, component fields, asset names and
 * references to other nodes arrive in the live components. InstantiateTree does the work: it gets
 * the parsed tree, a file name for messages, the scene and an asset store that resolves sprite
 * names through a small catalog. The first test reads one large panel back field by field, and the
 * second feeds in malformed rectangles and expects no node and a logged error.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIContent.h"

namespace {

// Derived from the path of this source file, so the fixtures are found from any working directory
// as long as the compiler was given an absolute path.
const std::filesystem::path kHere = std::filesystem::path(__FILE__).parent_path();

// The catalog maps the name Coin, used by the JSON below, to an image under the fixtures folder. A
// sprite name that is to resolve in these tests needs an entry here.
engine::Catalog FixtureCatalog() {
  engine::Catalog catalog;
  catalog.Add({"Coin", "fixtures/Coin.png", engine::AssetKind::Sprite, {}, "coin"});
  return catalog;
}

TEST(UIContentTest, TemplatesSetRectsAndUIComponentsFromContent) {
  // The screen size is static in Canvas and not part of an engine, so it is set explicitly instead
  // of being inherited from whichever test ran before.
  engine::Canvas::SetScreenSize({1080, 1920});
  engine::Engine engine;
  engine::AssetStore store(kHere, FixtureCatalog());
  // Several entries refer to things outside their own object: the toggles name the node that holds
  // their group, the scroll view gives the path of a child that is listed after its components,
  // and the image and the label share one sprite name.
  const auto tree = engine::Json::parse(R"({
    "name": "Panel",
    "components": [{"type": "Canvas", "sortOrder": 2}, {"type": "CanvasScaler", "matchWidthOrHeight": 1}],
    "children": [
      {"name": "Icon", "rect": {"anchoredPosition": [5, 6], "sizeDelta": [64, 32], "anchorMin": [0, 1], "anchorMax": [0, 1]},
       "components": [{"type": "Image", "sprite": "Coin", "imageType": "Filled", "fillMethod": "Radial90", "fillAmount": 0.5,
                       "color": "#FF000080"}]},
      {"name": "Ok", "components": [{"type": "Button", "colors": {"pressedColor": [0, 0, 1, 1]}}]},
      {"name": "Tabs", "components": [{"type": "ToggleGroup"}],
       "children": [{"name": "A", "components": [{"type": "Toggle", "group": "Tabs", "isOn": true}]},
                    {"name": "B", "components": [{"type": "Toggle", "group": "Tabs"}]}]},
      {"name": "Volume", "components": [{"type": "Slider", "value": 7, "maxValue": 10, "wholeNumbers": true}]},
      {"name": "Price", "components": [{"type": "TextLabel", "text": "12<sprite=0>", "alignment": "MiddleRight",
                                        "inlineSprites": ["Coin"], "fontSize": 40}]},
      {"name": "List", "rect": {"sizeDelta": [300, 300]},
       "components": [{"type": "ScrollRect", "content": "List/Grid", "horizontal": false}],
       "children": [{"name": "Grid", "components": [
          {"type": "GridLayoutGroup", "cellSize": [100, 50], "spacing": [-2, 10], "padding": {"left": 16},
           "constraint": "FixedColumnCount", "constraintCount": 2},
          {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]}]}
    ]
  })");
  engine::Node* panel = engine::InstantiateTree(tree, "Panel.json", engine.activeScene(), nullptr, &store);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetComponent<engine::Canvas>()->sortOrder, 2);

  // The cast is unchecked and relies on the node's transform being a RectTransform, which its rect
  // entry asks for.
  const auto& icon = static_cast<const engine::RectTransform&>(panel->Find("Icon")->transform());
  EXPECT_EQ(icon.anchoredPosition(), glm::vec2(5, 6)) << "the position is taken against the anchors, whatever the order";
  // Both anchors are the same point, so the size delta is the size itself and nothing of the
  // parent's size is added.
  EXPECT_EQ(icon.rect().size(), glm::vec2(64, 32));
  const auto* image = panel->Find("Icon")->GetComponent<engine::Image>();
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_EQ(image->sprite->rect, glm::vec4(0, 0, 8, 8));
  EXPECT_EQ(image->type, engine::ImageType::Filled);
  EXPECT_EQ(image->fillMethod, engine::FillMethod::Radial90);
  // The last two hex digits of the colour are the alpha: 0x80 is 128 of 255.
  EXPECT_FLOAT_EQ(image->color.a, 128 / 255.0f);

  EXPECT_EQ(panel->Find("Ok")->GetComponent<engine::Button>()->colors.pressedColor, glm::vec4(0, 0, 1, 1));
  auto* a = panel->Find("Tabs/A")->GetComponent<engine::Toggle>();
  auto* b = panel->Find("Tabs/B")->GetComponent<engine::Toggle>();
  EXPECT_TRUE(a->isOn());
  // A group keeps one toggle on at a time, so switching B on turns A off only if both found the
  // same group by its name.
  b->SetIsOn(true);
  EXPECT_FALSE(a->isOn()) << "both joined the group";
  EXPECT_FLOAT_EQ(panel->Find("Volume")->GetComponent<engine::Slider>()->value(), 7.0f) << "the value is kept though read before the maximum";

  auto* price = panel->Find("Price")->GetComponent<engine::TextLabel>();
  EXPECT_EQ(price->alignment, engine::TextAnchor::MiddleRight);
  ASSERT_EQ(price->inlineSprites.size(), 1u);
  // Equal pointers, not just equal contents: the store hands the same sprite object to both users.
  EXPECT_EQ(price->inlineSprites[0], image->sprite);

  auto* grid = panel->Find("List/Grid")->GetComponent<engine::GridLayoutGroup>();
  EXPECT_EQ(grid->padding.left, 16);
  EXPECT_EQ(grid->spacing, glm::vec2(-2, 10));
  EXPECT_EQ(panel->Find("List")->GetComponent<engine::ScrollRect>()->content.get(), panel->Find("List/Grid"));
}

TEST(UIContentTest, BadRectsAreRejectedWithTheFileAndPath) {
  engine::Engine engine;
  engine::CaptureLog log;
  // In turn: an unknown key, a pivot with one number instead of two, and a rect that is an array
  // instead of an object. The first two sit in a child, yet the whole tree has to be refused.
  const char* bad[] = {
      R"({"name": "P", "children": [{"name": "C", "rect": {"anchor": [0, 0]}}]})",
      R"({"name": "P", "children": [{"name": "C", "rect": {"pivot": [0]}}]})",
      R"({"name": "P", "rect": [1, 2]})",
  };
  for (const char* json : bad) {
    // Cleared for each input, so the error found below must come from this tree and not from the
    // one before.
    log.Clear();
    // No store is passed, since these trees name no assets. The null result matters as much as the
    // message, because it tells the caller that nothing usable was built.
    EXPECT_EQ(engine::InstantiateTree(engine::Json::parse(json), "Bad.json", engine.activeScene(), nullptr, nullptr), nullptr) << json;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Bad.json")) << json;
  }
}

}  // namespace
