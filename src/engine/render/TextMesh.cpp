/*
 * Draws a text as one textured quad. The rasterizer's cached picture is scaled to world units,
 * shifted so that the anchor lies on the object's origin, and added to the draw list in view
 * space.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture.h"

namespace engine {

void TextMesh::CollectGeometry(DrawList& list) const
{
    // The anchor's value is row * 3 + column: 5 gives column 2 and row 1, so the text ends at the
    // origin and is centred on it vertically.
    const int alignment = static_cast<int>(anchor_) % 3;
    const std::shared_ptr<Texture> texture = TextRasterizer::Get(font_.get(), text_, fontSize_, fontStyle_, alignment);
    if (!texture)
        return;
    // The texture's height holds the lines at their font size; scale so one line is characterSize.
    const float unitsPerPixel = characterSize_ / static_cast<float>(fontSize_ > 0 ? fontSize_ : 1);
    const float w = static_cast<float>(texture->width()) * unitsPerPixel;
    const float h = static_cast<float>(texture->height()) * unitsPerPixel;
    const int row = static_cast<int>(anchor_) / 3;
    const float x0 = -w * 0.5f * static_cast<float>(alignment);
    const float y1 = row == 0 ? 0 : (row == 1 ? h * 0.5f : h);
    const float y0 = y1 - h;

    const Transform* t = transform();
    const Matrix4x4 toView = list.view().worldToView * t->localToWorldMatrix();
    DrawState state = MaterialState();
    state.texture = texture.get();
    const Color c = color_ * MaterialColor();
    list.BeginItem(sortingOrder(), list.SortDepth(t->position()), state);
    // The draw state has only a bare pointer, and a later Get may push the texture out of the
    // cache, so the list is handed shared ownership too.
    list.Retain(texture);
    list.AddQuad({toView.MultiplyPoint3x4({x0, y0, 0}), 0, 1, c}, {toView.MultiplyPoint3x4({x0, y1, 0}), 0, 0, c},
                 {toView.MultiplyPoint3x4({x0 + w, y1, 0}), 1, 0, c}, {toView.MultiplyPoint3x4({x0 + w, y0, 0}), 1, 1, c});
}

} // namespace engine
