// Draws a sprite (or plain colour) over its rectangle: stretched (simple),
// nine-sliced, tiled, or filled part way (horizontal, vertical, radial). Its
// fields can be written directly; the mesh follows on the next draw.
#pragma once
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageMesh.h"

namespace engine {

struct Sprite;

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;  // an OriginHorizontal, OriginVertical, Origin90, Origin180 or Origin360 by fillMethod
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  float pixelsPerUnitMultiplier = 1.0f;  // larger: sliced borders and tiles get smaller

  // The sprite's pixels per canvas unit (its pixels per unit over the canvas's reference).
  float pixelsPerUnit() const;
  float multipliedPixelsPerUnit() const;
  const Texture* mainTexture() const override;

 protected:
  void PopulateMesh(std::vector<UIVertex>& out) override;
  bool MeshInputsChanged() override;

 private:
  ImageMeshInput Inputs() const;

  ImageMeshInput built_;
  std::shared_ptr<Sprite> builtSprite_;  // keeps the compared sprite alive so its address stays unique
  glm::vec4 spriteRect_{0.0f};
  glm::vec4 spriteBorder_{0.0f};
};

// Shows a whole texture, such as a render texture a camera draws into.
class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // the part of the texture shown

  const Texture* mainTexture() const override { return texture.get(); }

 protected:
  void PopulateMesh(std::vector<UIVertex>& out) override;
  bool MeshInputsChanged() override;

 private:
  Rect builtUv_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
