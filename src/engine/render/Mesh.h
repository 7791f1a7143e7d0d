// Triangle meshes: positions, texture coordinates, optional colours. Front faces turn
// clockwise as seen by the camera; back faces are not drawn.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;     // one per vertex, origin at the texture's bottom-left; may be empty
    std::vector<Color> colors;   // one per vertex; may be empty (white)
    std::vector<int> triangles;  // three vertex indices per triangle

    // A 1 × 1 square in the x-y plane, centred, facing −z.
    static std::shared_ptr<Mesh> Quad();
    // A 1 × 1 × 1 cube, centred, facing outwards.
    static std::shared_ptr<Mesh> Box();
};

} // namespace engine
