// Holds the mesh that the mesh renderer on the same object draws.
#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {

class Mesh;

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh() const { return mesh_; }
    void set_sharedMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
    std::shared_ptr<Mesh> mesh() const { return mesh_; }

private:
    std::shared_ptr<Mesh> mesh_;
};

} // namespace engine
