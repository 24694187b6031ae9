/*
 * Connects UI components to content files. RegisterUIContent hands over a reader for the "rect"
 * node member, then the struct types used as field values, then one field table per component,
 * which pairs each name in the file with a C++ member. Templates hold the fields that graphics,
 * selectables and layout groups have in common. Most fields map straight to a member; setters step
 * in where the file's form differs from the one the component holds, as with sprite and texture
 * assets.
 */
#include "engine/ui/UIContent.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Private members that content sets without the work their setters do.
struct ToggleFields {
  // Toggle names this struct as a friend in the engine namespace, so it has to stay outside the
  // unnamed namespace below to reach group_ and isOn_.
  static void Read(FieldTable<Toggle>& f);
};
struct SliderFields {
  static void Read(FieldTable<Slider>& f);
};

namespace {

// Returns false with the reason in error when the member is malformed; true means that every
// member present was applied.
bool ReadRect(Node& node, const Json& j, FieldContext& ctx, std::string& error) {
  static constexpr const char* kMembers[] = {"anchorMin", "anchorMax", "pivot", "sizeDelta", "anchoredPosition", "offsetMin", "offsetMax"};
  // The comma expression sets the message and then yields false as the result.
  if (!j.is_object()) return error = "expected an object", false;
  // All names are checked before the node is touched, so a misspelt member fails without giving
  // the node a rect transform or moving it.
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* m : kMembers) known = known || it.key() == m;
    if (!known) return error = "unknown member '" + it.key() + "'", false;
  }
  RectTransform& rt = EnsureRectTransform(node);
  // Reads one member and passes it to its setter. An absent member counts as success and leaves
  // the current value alone.
  auto apply = [&](const char* name, void (RectTransform::*set)(glm::vec2)) {
    auto member = j.find(name);
    if (member == j.end()) return true;
    glm::vec2 v;
    // The member's name goes in front of the reader's message, so a bad pivot reports "pivot: "
    // and then the cause.
    if (!ReadField(*member, v, ctx, error)) return error = std::string(name) + ": " + error, false;
    (rt.*set)(v);
    return true;
  };
  // The chain stops at the first failure, and setters that have already run are not undone: a bad
  // sizeDelta leaves the new anchors and pivot in place.
  if (!(apply("anchorMin", &RectTransform::SetAnchorMin) && apply("anchorMax", &RectTransform::SetAnchorMax) &&
        apply("pivot", &RectTransform::SetPivot) && apply("sizeDelta", &RectTransform::SetSizeDelta) &&
        apply("anchoredPosition", &RectTransform::SetAnchoredPosition) && apply("offsetMin", &RectTransform::SetOffsetMin) &&
        apply("offsetMax", &RectTransform::SetOffsetMax)))
    return false;
  // A rect that names no position sits at its anchors, as an authored one would.
  if (!j.contains("anchoredPosition") && !j.contains("offsetMin") && !j.contains("offsetMax"))
    rt.SetAnchoredPosition(glm::vec2(0.0f));
  return true;
}

template <class G>
void GraphicFields(FieldTable<G>& f) {
  // The value type is spelled out because a pointer to an inherited member carries the base class
  // in its type, which can get in the way of deducing it for G.
  f.template Field<glm::vec4>("color", &G::color);
  f.template Field<bool>("raycastTarget", &G::raycastTarget);
}

template <class S>
void SelectableFields(FieldTable<S>& f) {
  // The types are given for the same reason: Toggle, for one, inherits these members from
  // Selectable.
  f.template Field<bool>("interactable", &S::interactable);
  f.template Field<Handle<Graphic>>("targetGraphic", &S::targetGraphic);
  f.template Field<ColorBlock>("colors", &S::colors);
}

template <class L>
void LayoutFields(FieldTable<L>& f) {
  f.template Field<Padding>("padding", &L::padding);
  f.template Field<TextAnchor>("childAlignment", &L::childAlignment);
  // Here the value type is taken from the member that L itself offers.
  f.Field("spacing", &L::spacing);
}

// An empty reference gives a null sprite; the asset is looked into only when there is one.
std::shared_ptr<Sprite> SpriteOf(const AssetRef<SpriteAsset>& ref) { return ref ? ref.asset->sprite : nullptr; }

}  // namespace

void ToggleFields::Read(FieldTable<Toggle>& f) {
  SelectableFields(f);
  f.Field("graphic", &Toggle::graphic);
  // Writes the handle without SetGroup, so the toggle is not in the group's list yet;
  // Toggle::OnEnabled registers it.
  f.Field("group", &Toggle::group_);
  // Raises no onValueChanged and switches no other toggle off. If two toggles of a group that
  // forbids switching off are both loaded on, EnsureValidState keeps the first registered one when
  // the group starts.
  f.Field("isOn", &Toggle::isOn_);
}

void SliderFields::Read(FieldTable<Slider>& f) {
  SelectableFields(f);
  f.Field("fillRect", &Slider::fillRect);
  f.Field("handleRect", &Slider::handleRect);
  f.Field("direction", &Slider::direction);
  f.Field("wholeNumbers", &Slider::wholeNumbers);
  // The range and the value go straight into the members, so none is checked against the others
  // here: with maxValue 1, a value of 5 is stored as 5 until the slider is enabled.
  f.Field("minValue", &Slider::minValue_);
  f.Field("maxValue", &Slider::maxValue_);
  f.Field("value", &Slider::value_);
}

void RegisterUIContent(ComponentRegistry& registry) {
  RegisterTransformReader("rect", ReadRect);

  // ColorBlock is the value of the "colors" field that SelectableFields adds, and Padding that of
  // "padding" in LayoutFields.
  RegisterStruct<ColorBlock>([](FieldTable<ColorBlock>& f) {
    f.Field("normalColor", &ColorBlock::normalColor);
    f.Field("highlightedColor", &ColorBlock::highlightedColor);
    f.Field("pressedColor", &ColorBlock::pressedColor);
    f.Field("selectedColor", &ColorBlock::selectedColor);
    f.Field("disabledColor", &ColorBlock::disabledColor);
  });
  RegisterStruct<Padding>([](FieldTable<Padding>& f) {
    f.Field("left", &Padding::left);
    f.Field("right", &Padding::right);
    f.Field("top", &Padding::top);
    f.Field("bottom", &Padding::bottom);
  });

  RegisterComponent<Canvas>(registry, "Canvas", [](FieldTable<Canvas>& f) {
    f.Field("sortOrder", &Canvas::sortOrder);
    f.Field("worldCamera", &Canvas::worldCamera);
  });
  RegisterComponent<CanvasScaler>(registry, "CanvasScaler", [](FieldTable<CanvasScaler>& f) {
    f.Field("referenceResolution", &CanvasScaler::referenceResolution);
    f.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    f.Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
  });
  RegisterComponent<CanvasGroup>(registry, "CanvasGroup", [](FieldTable<CanvasGroup>& f) {
    f.Field("alpha", &CanvasGroup::alpha);
    f.Field("interactable", &CanvasGroup::interactable);
    f.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    f.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  });
  RegisterComponent<Image>(registry, "Image", [](FieldTable<Image>& f) {
    GraphicFields(f);
    // Content names a sprite asset while the image holds the sprite inside it, so the setter
    // unwraps the reference. An empty reference clears the sprite.
    f.Setter<AssetRef<SpriteAsset>>("sprite", [](Image& i, const AssetRef<SpriteAsset>& ref) { i.sprite = SpriteOf(ref); }, &Image::sprite);
    f.Field("imageType", &Image::type);  // "type" names the component itself
    f.Field("fillCenter", &Image::fillCenter);
    f.Field("fillMethod", &Image::fillMethod);
    f.Field("fillOrigin", &Image::fillOrigin);
    f.Field("fillAmount", &Image::fillAmount);
    f.Field("fillClockwise", &Image::fillClockwise);
    f.Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
  });
  RegisterComponent<RawImage>(registry, "RawImage", [](FieldTable<RawImage>& f) {
    GraphicFields(f);
    f.Setter<AssetRef<TextureAsset>>("texture", [](RawImage& i, const AssetRef<TextureAsset>& ref) {
      // Unwrapped like a sprite; an empty reference leaves the image without a texture.
      i.texture = ref ? ref.asset->texture : nullptr;
    }, &RawImage::texture);
    // Four numbers in the order x, y, width, height: [0.5, 0, 0.5, 1] takes the right half of the
    // texture.
    f.Setter<glm::vec4>("uvRect", [](RawImage& i, const glm::vec4& r) { i.uvRect = {r.x, r.y, r.z, r.w}; }, &RawImage::uvRect);
  });
  RegisterComponent<TextLabel>(registry, "TextLabel", [](FieldTable<TextLabel>& f) {
    GraphicFields(f);
    f.Field("text", &TextLabel::text);
    f.Field("fontSize", &TextLabel::fontSize);
    f.Field("alignment", &TextLabel::alignment);
    f.Field("wrap", &TextLabel::wrap);
    f.Field("richText", &TextLabel::richText);
    f.Field("lineSpacing", &TextLabel::lineSpacing);
    f.Setter<std::vector<AssetRef<SpriteAsset>>>("inlineSprites", [](TextLabel& t, const std::vector<AssetRef<SpriteAsset>>& refs) {
      // Cleared first, so that applying the field again replaces the list instead of adding to it.
      t.inlineSprites.clear();
      // An empty reference still takes a slot, which keeps later indices in step with the file: of
      // A, none, B, the last stays at index 2 for <sprite=2>.
      for (const auto& ref : refs) t.inlineSprites.push_back(SpriteOf(ref));
    }, &TextLabel::inlineSprites);
  });
  // Only the shared selectable fields can be authored; onClick listeners are added in code.
  RegisterComponent<Button>(registry, "Button", [](FieldTable<Button>& f) { SelectableFields(f); });
  RegisterComponent<InputField>(registry, "InputField", [](FieldTable<InputField>& f) {
    SelectableFields(f);
    f.Field("text", &InputField::text);
    f.Field("textComponent", &InputField::textComponent);
    f.Field("placeholder", &InputField::placeholder);
    f.Field("caretColor", &InputField::caretColor);
    f.Field("selectionColor", &InputField::selectionColor);
    f.Field("caretWidth", &InputField::caretWidth);
    f.Field("caretBlinkSec", &InputField::caretBlinkSec);
  });
  RegisterComponent<InputCaret>(registry, "InputCaret", [](FieldTable<InputCaret>& f) {
    GraphicFields(f);
    f.Field("field", &InputCaret::field);
  });
  // The table is filled by a member of the friend struct, since a lambda written here could not
  // name the private members.
  RegisterComponent<Toggle>(registry, "Toggle", &ToggleFields::Read);
  RegisterComponent<ToggleGroup>(registry, "ToggleGroup", [](FieldTable<ToggleGroup>& f) {
    f.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  });
  RegisterComponent<Slider>(registry, "Slider", &SliderFields::Read);
  RegisterComponent<ScrollRect>(registry, "ScrollRect", [](FieldTable<ScrollRect>& f) {
    f.Field("content", &ScrollRect::content);
    f.Field("viewport", &ScrollRect::viewport);
    f.Field("horizontal", &ScrollRect::horizontal);
    f.Field("vertical", &ScrollRect::vertical);
    f.Field("movementType", &ScrollRect::movementType);
  });
  // The empty table still makes the name known to content, with no fields to set.
  RegisterComponent<RectMask>(registry, "RectMask", [](FieldTable<RectMask>&) {});
  RegisterComponent<HorizontalLayoutGroup>(registry, "HorizontalLayoutGroup", [](FieldTable<HorizontalLayoutGroup>& f) { LayoutFields(f); });
  RegisterComponent<VerticalLayoutGroup>(registry, "VerticalLayoutGroup", [](FieldTable<VerticalLayoutGroup>& f) { LayoutFields(f); });
  // The shared layout fields come first, then those that only the grid has.
  RegisterComponent<GridLayoutGroup>(registry, "GridLayoutGroup", [](FieldTable<GridLayoutGroup>& f) {
    LayoutFields(f);
    f.Field("cellSize", &GridLayoutGroup::cellSize);
    f.Field("startCorner", &GridLayoutGroup::startCorner);
    f.Field("startAxis", &GridLayoutGroup::startAxis);
    f.Field("constraint", &GridLayoutGroup::constraint);
    f.Field("constraintCount", &GridLayoutGroup::constraintCount);
  });
  RegisterComponent<ContentSizeFitter>(registry, "ContentSizeFitter", [](FieldTable<ContentSizeFitter>& f) {
    f.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    f.Field("verticalFit", &ContentSizeFitter::verticalFit);
  });
}

}  // namespace engine
