// The UI module's part in content: the "rect" member of template and scene
// nodes (a rect transform) and the fields of its components, registered by
// RegisterUIContent at start-up, after the render module's (the sprite and texture
// assets its fields name).
//
// Node member "rect": {"anchorMin": [x, y], "anchorMax", "pivot", "sizeDelta",
// "anchoredPosition", "offsetMin", "offsetMax"}, applied in that order whatever
// the order in the file, so a position is always taken against the final anchors.
// Component fields are the C++ member names; beyond them:
//   Image "imageType" (the member `type`; "type" names the component), "sprite",
//   TextLabel "inlineSprites": sprite asset keys;
//   RawImage "texture": a texture asset key, "uvRect": [x, y, width, height];
//   Toggle "isOn", "group"; Slider "minValue", "maxValue", "value" (clamped when enabled).
#pragma once

namespace engine {

class ComponentRegistry;

// Registers the transform reader and the component types; running it again changes nothing.
void RegisterUIContent(ComponentRegistry& registry);

}  // namespace engine
