/*
 * Gathers an image's settings into one input record, from which the mesh is built, and remembers
 * the record last seen so that direct field writes are found by comparison. One function fills the
 * record for both uses, so the check and the build work from the same derived scale. The raw
 * variant needs no sprite and writes its single textured quad itself.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"

namespace engine {

float Image::pixelsPerUnit() const {
  const Canvas* c = canvas();
  // With no canvas the reference is 100. A sprite of 200 over a reference of 100 gives 2, so a
  // border of 20 pixels takes 10 canvas units.
  const float reference = c ? c->referencePixelsPerUnit() : 100.0f;
  return sprite ? sprite->pixelsPerUnit / reference : 1.0f;
}

// Borders and tile sizes are divided by this, so a multiplier of zero or below is raised to 0.01.
float Image::multipliedPixelsPerUnit() const { return pixelsPerUnit() * std::max(pixelsPerUnitMultiplier, 0.01f); }

const Texture* Image::mainTexture() const { return sprite ? sprite->texture.get() : nullptr; }

ImageMeshInput Image::Inputs() const {
  ImageMeshInput in;
  in.rect = GetPixelAdjustedRect();
  in.color = color;
  in.sprite = sprite.get();
  in.type = type;
  in.fillCenter = fillCenter;
  in.fillMethod = fillMethod;
  in.fillOrigin = fillOrigin;
  in.fillAmount = fillAmount;
  in.fillClockwise = fillClockwise;
  in.pixelsPerUnit = multipliedPixelsPerUnit();
  return in;
}

bool Image::MeshInputsChanged() {
  const ImageMeshInput now = Inputs();
  // A sprite's own fields (rect, border) are compared too: sprites are shared data that may be edited.
  const bool same = now.sprite == built_.sprite && now.type == built_.type && now.fillCenter == built_.fillCenter &&
                    now.fillMethod == built_.fillMethod && now.fillOrigin == built_.fillOrigin &&
                    now.fillAmount == built_.fillAmount && now.fillClockwise == built_.fillClockwise &&
                    now.pixelsPerUnit == built_.pixelsPerUnit &&
                    (!sprite || (builtSprite_ && sprite->rect == spriteRect_ && sprite->border == spriteBorder_));
  if (same) return false;
  // The snapshot moves forward here, so asking again without another edit returns false.
  built_ = now;
  builtSprite_ = sprite;
  if (sprite) {
    spriteRect_ = sprite->rect;
    spriteBorder_ = sprite->border;
  }
  return true;
}

void Image::PopulateMesh(std::vector<UIVertex>& out) { BuildImageMesh(Inputs(), out); }

void RawImage::PopulateMesh(std::vector<UIVertex>& out) {
  const Rect r = GetPixelAdjustedRect();
  const glm::vec2 uv0 = uvRect.min(), uv1 = uvRect.max();
  const UIVertex bl{{r.xMin(), r.yMin(), 0.0f}, color, {uv0.x, uv0.y}};
  const UIVertex tl{{r.xMin(), r.yMax(), 0.0f}, color, {uv0.x, uv1.y}};
  const UIVertex tr{{r.xMax(), r.yMax(), 0.0f}, color, {uv1.x, uv1.y}};
  const UIVertex br{{r.xMax(), r.yMin(), 0.0f}, color, {uv1.x, uv0.y}};
  // Two triangles that share the diagonal from bottom-left to top-right, appended to what `out`
  // already holds.
  out.insert(out.end(), {bl, tl, tr, tr, br, bl});
}

bool RawImage::MeshInputsChanged() {
  if (uvRect == builtUv_) return false;
  builtUv_ = uvRect;
  return true;
}

}  // namespace engine
