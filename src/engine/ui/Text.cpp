#include "engine/ui/Text.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDraw.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector2 Text::preferredSize() const
{
    const int alignment = static_cast<int>(alignment_) % 3;
    const auto layout = TextRasterizer::Layout(font_.get(), text_, fontSize_, fontStyle_, alignment);
    return {static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

void Text::SetNativeSize()
{
    RectTransform* rt = rectTransform();
    if (!rt)
        return;
    rt->SetSize(preferredSize());
}

const TextRasterizer::GlyphLayout& Text::Laid(int pixelSize, float room) const
{
    const int column = static_cast<int>(alignment_) % 3;
    LaidKey key{text_, font_ ? font_->name() : std::string(), pixelSize, static_cast<int>(fontStyle_), column,
                shrinkToFit_, shrinkToFit_ ? room : 0};
    if (key == laidKey_ && laid_.round == TextRasterizer::glyphRound())
        return laid_;
    laidAtFrame_ = Time::frameCount();
    laid_ = TextRasterizer::Layout(font_.get(), text_, pixelSize, fontStyle_, column);
    // The width grows with the size almost in proportion; glyph rounding may take a step more.
    while (shrinkToFit_ && static_cast<float>(laid_.width) > room && pixelSize > 1) {
        const float fits = static_cast<float>(pixelSize) * room / static_cast<float>(laid_.width);
        pixelSize = std::max(1, std::min(pixelSize - 1, static_cast<int>(fits)));
        laid_ = TextRasterizer::Layout(font_.get(), text_, pixelSize, fontStyle_, column);
    }
    laidSize_ = pixelSize;
    laidKey_ = std::move(key);
    return laid_;
}

void Text::Draw(UIDraw& draw, const Rect& rect) const
{
    // Glyphs are drawn at the screen's pixel size so that they stay sharp.
    const float scale = draw.scaleFactor();
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize_) * scale));
    if (pixelSize <= 0)
        return;
    const TextRasterizer::GlyphLayout& layout = Laid(pixelSize, rect.width * scale);
    if (layout.quads.empty())
        return;
    const int column = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
    const float w = static_cast<float>(layout.width) / scale, h = static_cast<float>(layout.height) / scale;
    // On whole pixels, so that every painter samples the glyphs alike wherever the layout
    // area puts the canvas.
    const auto onPixel = [scale](float v) { return std::round(v * scale) / scale; };
    const float x = onPixel(rect.x + (rect.width - w) * 0.5f * static_cast<float>(column));
    const float top = onPixel(rect.yMax() - h - (rect.height - h) * 0.5f * static_cast<float>(row)) + h;
    DrawState state;
    if (material() && material()->shader() == "Gray")
        state.gray = true;
    const Color color = DrawColor();
    // A text that stays as it is settles into one picture of it, made once: one quad, which
    // the GPU batches with the other pictures on its shared pages. One that changes stays
    // glyphs, and makes no picture.
    if (Time::frameCount() - laidAtFrame_ >= kSettleFrames) {
        if (const auto whole = TextRasterizer::Get(font_.get(), text_, laidSize_, fontStyle_, column)) {
            state.texture = whole.get();
            draw.Quad({x, top - h, w, h}, {0, 0, 1, 1}, color, state);
            return;
        }
    }
    for (const TextRasterizer::GlyphQuad& quad : layout.quads) {
        state.texture = quad.page.get();
        draw.Quad({x + quad.at.x / scale, top - (quad.at.y + quad.at.height) / scale, quad.at.width / scale,
                   quad.at.height / scale},
                  quad.uv, color, state);
    }
}

} // namespace engine
