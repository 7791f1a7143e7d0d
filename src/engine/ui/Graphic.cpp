/*
 * Draws a plain graphic as one quad with the default draw state, and finds its canvas by walking
 * up the parents.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDraw.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const
{
    for (GameObject* o = gameObject(); o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>())
            return c;
    return nullptr;
}

Color Graphic::DrawColor() const
{
    // The colours multiply, so a white tint changes nothing; a material without "_Color" takes no
    // part.
    Color c = color_ * tint_;
    if (material_ && material_->HasProperty("_Color"))
        c = c * material_->color();
    return c;
}

void Graphic::Draw(UIDraw& draw, const Rect& rect) const
{
    draw.Quad(rect, {0, 0, 1, 1}, DrawColor(), {});
}

} // namespace engine
