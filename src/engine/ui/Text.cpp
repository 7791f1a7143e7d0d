#include "engine/ui/Text.h"

#include "engine/render/Material.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDraw.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector2 Text::preferredSize() const
{
    const int alignment = static_cast<int>(alignment_) % 3;
    const auto texture = TextRasterizer::Get(font_.get(), text_, fontSize_, fontStyle_, alignment);
    return texture ? Vector2{static_cast<float>(texture->width()), static_cast<float>(texture->height())} : Vector2{};
}

void Text::SetNativeSize()
{
    RectTransform* rt = rectTransform();
    if (!rt)
        return;
    rt->SetSize(preferredSize());
}

void Text::Draw(UIDraw& draw, const Rect& rect) const
{
    // Glyphs are drawn at the screen's pixel size so that they stay sharp.
    const float scale = draw.scaleFactor();
    int pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize_) * scale));
    const int column = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
    auto texture = TextRasterizer::Get(font_.get(), text_, pixelSize, fontStyle_, column);
    if (!texture || pixelSize <= 0)
        return;
    // The width grows with the size almost in proportion; glyph rounding may take a step more.
    const float room = rect.width * scale;
    while (shrinkToFit_ && static_cast<float>(texture->width()) > room && pixelSize > 1) {
        const float fits = static_cast<float>(pixelSize) * room / static_cast<float>(texture->width());
        pixelSize = std::max(1, std::min(pixelSize - 1, static_cast<int>(fits)));
        texture = TextRasterizer::Get(font_.get(), text_, pixelSize, fontStyle_, column);
        if (!texture)
            return;
    }
    const float w = static_cast<float>(texture->width()) / scale, h = static_cast<float>(texture->height()) / scale;
    // On whole pixels, so that every painter samples the glyphs alike wherever the layout
    // area puts the canvas.
    const auto onPixel = [scale](float v) { return std::round(v * scale) / scale; };
    const float x = onPixel(rect.x + (rect.width - w) * 0.5f * static_cast<float>(column));
    const float y = onPixel(rect.yMax() - h - (rect.height - h) * 0.5f * static_cast<float>(row));
    DrawState state;
    state.texture = texture.get();
    if (material() && material()->shader() == "Gray")
        state.gray = true;
    draw.Quad({x, y, w, h}, {0, 0, 1, 1}, DrawColor(), state);
}

} // namespace engine
