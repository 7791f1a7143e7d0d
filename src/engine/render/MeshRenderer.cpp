/*
 * Turns the mesh of the object's filter into view-space triangles and quads in the draw list. One
 * item is opened with the material's state and the object's depth, then every usable triangle is
 * added to it, its vertices transformed, tinted and given texture coordinates on the way.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshRenderer::CollectGeometry(DrawList& list) const
{
    const MeshFilter* filter = GetComponent<MeshFilter>();
    // The bare pointer outlives the temporary shared_ptr because the filter keeps its own
    // reference.
    const Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
    if (!mesh || mesh->vertices.empty())
        return;
    const Transform* t = transform();
    const Matrix4x4 toView = list.view().worldToView * t->localToWorldMatrix();
    const DrawState state = MaterialState();
    const Color tint = MaterialColor();
    const std::shared_ptr<Material> material = sharedMaterial();
    const Vector2 offset = material ? material->mainTextureOffset() : Vector2{};
    const Vector2 scale = material ? material->mainTextureScale() : Vector2{1, 1};
    list.BeginItem(sortingOrder(), list.SortDepth(t->position()), state);

    const size_t count = mesh->vertices.size();
    auto vertex = [&](int i) {
        const size_t k = static_cast<size_t>(i);
        const Vector2 uv = k < mesh->uv.size() ? mesh->uv[k] : Vector2{};
        const Color c = k < mesh->colors.size() ? mesh->colors[k] * tint : tint;
        // Mesh v counts from the bottom and the list's v from the top, so the flip comes after
        // scale and offset: v 0.25 with scale 1 and offset 0.5 gives 1 − 0.75 = 0.25.
        return ViewVertex{toView.MultiplyPoint3x4(mesh->vertices[k]), uv.x * scale.x + offset.x,
                          1 - (uv.y * scale.y + offset.y), c};
    };
    const auto& tris = mesh->triangles;
    auto valid = [&](size_t i) { return tris[i] >= 0 && static_cast<size_t>(tris[i]) < count; };
    // Leftover indices that make no full triangle are ignored, and a triangle with an index out of
    // range is skipped alone.
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        if (!valid(i) || !valid(i + 1) || !valid(i + 2))
            continue;
        // Two-sided, a pair fanned from one corner goes as a quad: what is drawn is exactly its
        // two triangles, but a flat one fills as one polygon.
        if (twoSided_ && i + 5 < tris.size() && FansFromOneCorner(tris.data() + i) && valid(i + 5)) {
            list.AddQuad(vertex(tris[i]), vertex(tris[i + 1]), vertex(tris[i + 2]), vertex(tris[i + 5]));
            // Together with the loop's own step this passes all six indices of the pair.
            i += 3;
            continue;
        }
        list.AddTriangle(vertex(tris[i]), vertex(tris[i + 1]), vertex(tris[i + 2]), !twoSided_);
    }
}

} // namespace engine
