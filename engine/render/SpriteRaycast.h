// Pointer hits on world sprites: the sprite renderer drawn topmost at a screen
// point, through the cameras that draw to the screen. Cameras of higher depth
// draw over lower ones; within a camera a sprite draws over another by material
// order, then sorting order, then nearness, as the render system orders them.
// A sprite is hit where its quad is (the bend of the curved world aside).
// Walks the render system's lists; allocates nothing.
#pragma once
#include <glm/glm.hpp>

namespace engine {

class RenderSystem;
class SpriteRenderer;

// The topmost sprite renderer of the render system's engine under the point (window
// pixels, y up), or nullptr.
SpriteRenderer* RaycastSprites(const RenderSystem& render, glm::vec2 screenPointPx, glm::ivec2 screenSize);

}  // namespace engine
