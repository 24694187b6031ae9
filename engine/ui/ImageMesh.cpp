#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/Sprite.h"

namespace engine {
namespace {

// Trimmed atlas sprites carry transparent padding around their texture rect; a sprite
// type without that field has none.
template <class S>
glm::vec4 PaddingOf(const S& sprite) {
  if constexpr (requires { sprite.padding; })
    return glm::vec4(sprite.padding);
  else
    return glm::vec4(0.0f);
}

void AddQuad(std::vector<UIVertex>& out, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color) {
  const UIVertex bl{{p0.x, p0.y, 0.0f}, color, {uv0.x, uv0.y}};
  const UIVertex tl{{p0.x, p1.y, 0.0f}, color, {uv0.x, uv1.y}};
  const UIVertex tr{{p1.x, p1.y, 0.0f}, color, {uv1.x, uv1.y}};
  const UIVertex br{{p1.x, p0.y, 0.0f}, color, {uv1.x, uv0.y}};
  out.insert(out.end(), {bl, tl, tr, tr, br, bl});
}

// The part of the rectangle the sprite's visible pixels cover (all of it without padding).
Rect DrawingRect(const ImageMeshInput& in) {
  if (!in.sprite) return in.rect;
  const glm::vec2 size = SpriteSize(in.sprite);
  if (size.x <= 0.0f || size.y <= 0.0f) return in.rect;
  const glm::vec4 pad = SpritePadding(in.sprite);
  const glm::vec2 lo = in.rect.min() + in.rect.size() * glm::vec2(pad.x / size.x, pad.y / size.y);
  const glm::vec2 hi = in.rect.max() - in.rect.size() * glm::vec2(pad.z / size.x, pad.w / size.y);
  return Rect::FromMinMax(lo, hi);
}

float PixelsPerUnit(const ImageMeshInput& in) { return std::max(in.pixelsPerUnit, 0.01f); }

void BuildSimple(const ImageMeshInput& in, std::vector<UIVertex>& out) {
  const Rect r = DrawingRect(in);
  const glm::vec4 uv = SpriteOuterUV(in.sprite);
  AddQuad(out, r.min(), r.max(), {uv.x, uv.y}, {uv.z, uv.w}, in.color);
}

void BuildSliced(const ImageMeshInput& in, std::vector<UIVertex>& out) {
  if (!in.sprite || in.sprite->border == glm::vec4(0.0f)) return BuildSimple(in, out);
  const SliceLines lines = SlicedLines(in);
  const glm::vec4 outer = SpriteOuterUV(in.sprite);
  const glm::vec4 inner = SpriteInnerUV(in.sprite);
  const float us[4] = {outer.x, inner.x, inner.z, outer.z};
  const float vs[4] = {outer.y, inner.y, inner.w, outer.w};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      if (!in.fillCenter && x == 1 && y == 1) continue;
      AddQuad(out, {lines.x[x], lines.y[y]}, {lines.x[x + 1], lines.y[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, in.color);
    }
}

// How many tiles of `tile` cover `length`; a float error never adds a sliver tile.
int TileCount(float length, float tile) {
  if (length <= 0.0f || tile <= 0.0f) return 0;
  return std::max(1, static_cast<int>(std::ceil(length / tile - 1e-4f)));
}

void BuildTiled(const ImageMeshInput& in, std::vector<UIVertex>& out) {
  if (!in.sprite) return BuildSimple(in, out);
  const Sprite& s = *in.sprite;
  const Rect& r = in.rect;
  const float ppu = PixelsPerUnit(in);
  const glm::vec4 b = AdjustBorders(s.border / ppu, r.size());
  const glm::vec4 outer = SpriteOuterUV(in.sprite);
  const glm::vec4 inner = SpriteInnerUV(in.sprite);
  const glm::vec4 inset = glm::max(s.border - SpritePadding(in.sprite), glm::vec4(0.0f));
  const float xMin = r.xMin() + b.x, xMax = r.xMax() - b.z;
  const float yMin = r.yMin() + b.y, yMax = r.yMax() - b.w;
  glm::vec2 tile(std::max(s.rect.z - inset.x - inset.z, 0.0f) / ppu, std::max(s.rect.w - inset.y - inset.w, 0.0f) / ppu);
  if (tile.x <= 0.0f) tile.x = xMax - xMin;
  if (tile.y <= 0.0f) tile.y = yMax - yMin;
  int nx = TileCount(xMax - xMin, tile.x);
  int ny = TileCount(yMax - yMin, tile.y);
  // Partial tiles round the counts up, so the scale may need a few small steps more.
  for (float k = std::sqrt(static_cast<float>(nx) * static_cast<float>(ny) / static_cast<float>(kMaxTiledQuads));
       static_cast<long long>(nx) * ny > kMaxTiledQuads; k = 1.02f) {
    tile *= k;
    nx = TileCount(xMax - xMin, tile.x);
    ny = TileCount(yMax - yMin, tile.y);
  }
  // The span of tile i along an axis, and how far into the tile's texture it reaches.
  auto span = [](float start, float end, float size, int i, float& a, float& z) {
    a = start + static_cast<float>(i) * size;
    z = std::min(a + size, end);
    return (z - a) / size;
  };
  const glm::vec4& c = in.color;
  float x0, x1, y0, y1;
  if (in.fillCenter)
    for (int j = 0; j < ny; ++j) {
      const float v1 = inner.y + (inner.w - inner.y) * span(yMin, yMax, tile.y, j, y0, y1);
      for (int i = 0; i < nx; ++i) {
        const float u1 = inner.x + (inner.z - inner.x) * span(xMin, xMax, tile.x, i, x0, x1);
        AddQuad(out, {x0, y0}, {x1, y1}, {inner.x, inner.y}, {u1, v1}, c);
      }
    }
  for (int j = 0; j < ny; ++j) {
    const float v1 = inner.y + (inner.w - inner.y) * span(yMin, yMax, tile.y, j, y0, y1);
    if (b.x > 0.0f) AddQuad(out, {r.xMin(), y0}, {xMin, y1}, {outer.x, inner.y}, {inner.x, v1}, c);
    if (b.z > 0.0f) AddQuad(out, {xMax, y0}, {r.xMax(), y1}, {inner.z, inner.y}, {outer.z, v1}, c);
  }
  for (int i = 0; i < nx; ++i) {
    const float u1 = inner.x + (inner.z - inner.x) * span(xMin, xMax, tile.x, i, x0, x1);
    if (b.y > 0.0f) AddQuad(out, {x0, r.yMin()}, {x1, yMin}, {inner.x, outer.y}, {u1, inner.y}, c);
    if (b.w > 0.0f) AddQuad(out, {x0, yMax}, {x1, r.yMax()}, {inner.x, inner.w}, {u1, outer.w}, c);
  }
  if (b.x > 0.0f && b.y > 0.0f) AddQuad(out, {r.xMin(), r.yMin()}, {xMin, yMin}, {outer.x, outer.y}, {inner.x, inner.y}, c);
  if (b.x > 0.0f && b.w > 0.0f) AddQuad(out, {r.xMin(), yMax}, {xMin, r.yMax()}, {outer.x, inner.w}, {inner.x, outer.w}, c);
  if (b.z > 0.0f && b.w > 0.0f) AddQuad(out, {xMax, yMax}, {r.xMax(), r.yMax()}, {inner.z, inner.w}, {outer.z, outer.w}, c);
  if (b.z > 0.0f && b.y > 0.0f) AddQuad(out, {xMax, r.yMin()}, {r.xMax(), yMin}, {inner.z, outer.y}, {outer.z, inner.y}, c);
}

// Directions in clockwise order (y up): down, left, up, right.
constexpr glm::vec2 kDirections[4] = {{0.0f, -1.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}};

// How far the unit square reaches from `c` in direction `d`.
float ExtentFrom(glm::vec2 c, glm::vec2 d) {
  if (d.x < 0.0f) return c.x;
  if (d.x > 0.0f) return 1.0f - c.x;
  return d.y < 0.0f ? c.y : 1.0f - c.y;
}

// One quarter of a radial fill: the part of the image between corner `c` (in the unit
// square of the image) and the image's edges along directions d1 and d2, filled from d1
// towards d2 by `fraction` of a right angle. The cut is made in that quarter's own unit
// square, so half a quarter always reaches its diagonal whatever the image's shape.
void AddRadialQuarter(std::vector<UIVertex>& out, const Rect& r, const glm::vec4& uv, const glm::vec4& color, glm::vec2 c,
                      int d1, int d2, float fraction) {
  if (fraction <= 0.0f) return;
  const glm::vec2 e1 = kDirections[d1] * ExtentFrom(c, kDirections[d1]);
  const glm::vec2 e2 = kDirections[d2] * ExtentFrom(c, kDirections[d2]);
  auto at = [&](float s, float t) {
    const glm::vec2 n = c + s * e1 + t * e2;
    return UIVertex{glm::vec3(r.min() + n * r.size(), 0.0f), color, glm::mix(glm::vec2(uv.x, uv.y), glm::vec2(uv.z, uv.w), n)};
  };
  const float angle = std::min(fraction, 1.0f) * glm::half_pi<float>();
  if (fraction >= 1.0f) {
    const UIVertex p[4] = {at(0, 0), at(1, 0), at(1, 1), at(0, 1)};
    out.insert(out.end(), {p[0], p[1], p[2], p[2], p[3], p[0]});
  } else if (fraction <= 0.5f) {
    out.insert(out.end(), {at(0, 0), at(1, 0), at(1, std::tan(angle))});
  } else {
    const UIVertex p[4] = {at(0, 0), at(1, 0), at(1, 1), at(std::tan(glm::half_pi<float>() - angle), 1)};
    out.insert(out.end(), {p[0], p[1], p[2], p[2], p[3], p[0]});
  }
}

void BuildFilled(const ImageMeshInput& in, std::vector<UIVertex>& out) {
  const float amount = std::min(in.fillAmount, 1.0f);
  if (!(amount > 0.0f)) return;
  Rect r = DrawingRect(in);
  glm::vec4 uv = SpriteOuterUV(in.sprite);
  const auto origin = [&](int count) { return ((in.fillOrigin % count) + count) % count; };
  switch (in.fillMethod) {
    case FillMethod::Horizontal: {
      const float w = r.width * amount, du = (uv.z - uv.x) * amount;
      if (origin(2) == static_cast<int>(OriginHorizontal::Left)) {
        r.width = w;
        uv.z = uv.x + du;
      } else {
        r.x = r.xMax() - w;
        r.width = w;
        uv.x = uv.z - du;
      }
      AddQuad(out, r.min(), r.max(), {uv.x, uv.y}, {uv.z, uv.w}, in.color);
      return;
    }
    case FillMethod::Vertical: {
      const float h = r.height * amount, dv = (uv.w - uv.y) * amount;
      if (origin(2) == static_cast<int>(OriginVertical::Bottom)) {
        r.height = h;
        uv.w = uv.y + dv;
      } else {
        r.y = r.yMax() - h;
        r.height = h;
        uv.y = uv.w - dv;
      }
      AddQuad(out, r.min(), r.max(), {uv.x, uv.y}, {uv.z, uv.w}, in.color);
      return;
    }
    case FillMethod::Radial90:
    case FillMethod::Radial180:
    case FillMethod::Radial360:
      break;
  }
  // The fill turns about a corner (90), an edge's midpoint (180) or the centre (360),
  // starting from one edge; clockwise starts at the edge from which a clockwise turn
  // sweeps over the image, counter-clockwise at the other one.
  glm::vec2 center(0.5f);
  int start = 0;
  int quarters = 4;
  if (in.fillMethod == FillMethod::Radial90) {
    static constexpr glm::vec2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const int o = origin(4);
    center = kCorners[o];
    start = in.fillClockwise ? (o + 2) % 4 : (o + 3) % 4;
    quarters = 1;
  } else if (in.fillMethod == FillMethod::Radial180) {
    static constexpr glm::vec2 kEdges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    const int o = origin(4);
    center = kEdges[o];
    start = in.fillClockwise ? (o + 1) % 4 : (o + 3) % 4;
    quarters = 2;
  } else {
    static constexpr int kStart[4] = {0, 3, 2, 1};  // Bottom, Right, Top, Left
    start = kStart[origin(4)];
  }
  const int step = in.fillClockwise ? 1 : 3;  // +1 or -1, modulo 4
  for (int i = 0; i < quarters; ++i) {
    const int d1 = (start + step * i) % 4;
    const int d2 = (d1 + step) % 4;
    const float fraction = std::clamp(amount * static_cast<float>(quarters) - static_cast<float>(i), 0.0f, 1.0f);
    AddRadialQuarter(out, r, uv, in.color, center, d1, d2, fraction);
  }
}

}  // namespace

glm::vec4 SpriteOuterUV(const Sprite* sprite) { return sprite ? sprite->UvRect() : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f); }

glm::vec4 SpriteInnerUV(const Sprite* sprite) {
  const glm::vec4 outer = SpriteOuterUV(sprite);
  if (!sprite || sprite->rect.z <= 0.0f || sprite->rect.w <= 0.0f) return outer;
  // The border is measured on the whole sprite; the texture rect lacks the padding.
  const glm::vec4 inset = glm::max(sprite->border - SpritePadding(sprite), glm::vec4(0.0f));
  const float du = (outer.z - outer.x) / sprite->rect.z;
  const float dv = (outer.w - outer.y) / sprite->rect.w;
  return {outer.x + inset.x * du, outer.y + inset.y * dv, outer.z - inset.z * du, outer.w - inset.w * dv};
}

glm::vec4 SpritePadding(const Sprite* sprite) { return sprite ? PaddingOf(*sprite) : glm::vec4(0.0f); }

glm::vec2 SpriteSize(const Sprite* sprite) {
  if (!sprite) return glm::vec2(0.0f);
  const glm::vec4 pad = SpritePadding(sprite);
  return {sprite->rect.z + pad.x + pad.z, sprite->rect.w + pad.y + pad.w};
}

SliceLines SlicedLines(const ImageMeshInput& input) {
  const Rect& r = input.rect;
  const float ppu = PixelsPerUnit(input);
  const glm::vec4 pad = input.sprite ? SpritePadding(input.sprite) / ppu : glm::vec4(0.0f);
  const glm::vec4 b = input.sprite ? AdjustBorders(input.sprite->border / ppu, r.size()) : glm::vec4(0.0f);
  return {{pad.x + r.x, b.x + r.x, (r.width - b.z) + r.x, (r.width - pad.z) + r.x},
          {pad.y + r.y, b.y + r.y, (r.height - b.w) + r.y, (r.height - pad.w) + r.y}};
}

glm::vec4 AdjustBorders(glm::vec4 border, glm::vec2 size) {
  for (int axis = 0; axis < 2; ++axis) {
    const float sum = border[axis] + border[axis + 2];
    if (sum != 0.0f && size[axis] < sum) {
      const float k = std::max(size[axis], 0.0f) / sum;
      border[axis] *= k;
      border[axis + 2] *= k;
    }
  }
  return border;
}

void BuildImageMesh(const ImageMeshInput& input, std::vector<UIVertex>& out) {
  out.clear();
  switch (input.type) {
    case ImageType::Simple: return BuildSimple(input, out);
    case ImageType::Sliced: return BuildSliced(input, out);
    case ImageType::Tiled: return BuildTiled(input, out);
    case ImageType::Filled: return BuildFilled(input, out);
  }
}

}  // namespace engine
