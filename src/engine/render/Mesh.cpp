/*
 * Builds the two stock shapes, each call returning a new mesh that the caller may change freely.
 * Both list four corners per face in the same order and join them with the same index pattern.
 */
#include "engine/render/Mesh.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::Quad()
{
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    m->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
    m->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // Bottom left, top left, top right, then bottom left, top right, bottom right: both triangles
    // run clockwise seen from −z and share the diagonal 0–3.
    m->triangles = {0, 2, 3, 0, 3, 1};
    return m;
}

std::shared_ptr<Mesh> Mesh::Box()
{
    auto m = std::make_shared<Mesh>();
    m->name = "Box";
    // Each face: its outward normal and two axes such that (a × b) points inwards, which
    // makes the corners run clockwise seen from outside.
    struct Face {
        Vector3 normal, a, b;
    };
    const Face faces[6] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Face& f : faces) {
        // Faces share no vertices, so each can carry the full texture square. The second face
        // starts at 4 and gets 4, 6, 7, 4, 7, 5.
        const int base = static_cast<int>(m->vertices.size());
        const Vector3 c = f.normal * 0.5f;
        m->vertices.push_back(c - f.a * 0.5f - f.b * 0.5f);
        m->vertices.push_back(c + f.a * 0.5f - f.b * 0.5f);
        m->vertices.push_back(c - f.a * 0.5f + f.b * 0.5f);
        m->vertices.push_back(c + f.a * 0.5f + f.b * 0.5f);
        m->uv.insert(m->uv.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        m->triangles.insert(m->triangles.end(), {base, base + 2, base + 3, base, base + 3, base + 1});
    }
    return m;
}

} // namespace engine
