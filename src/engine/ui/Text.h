// A UI text: a font, a size in canvas units, a style and an alignment in its rectangle.
// Texts let presses pass through unless they are made raycast targets.
#pragma once

#include "engine/render/Font.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/MaskableGraphic.h"

#include <memory>
#include <string>

namespace engine {

class Text : public MaskableGraphic {
public:
    Text() { set_raycastTarget(false); }

    const std::string& text() const { return text_; }
    void set_text(std::string t) { text_ = std::move(t); }
    std::shared_ptr<Font> font() const { return font_; }
    void set_font(std::shared_ptr<Font> f) { font_ = std::move(f); }
    int fontSize() const { return fontSize_; }
    void set_fontSize(int s) { fontSize_ = s; }
    FontStyle fontStyle() const { return fontStyle_; }
    void set_fontStyle(FontStyle s) { fontStyle_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void set_alignment(TextAnchor a) { alignment_ = a; }
    // A text wider than its rectangle is drawn at the largest size that fits; off, it runs over.
    bool shrinkToFit() const { return shrinkToFit_; }
    void set_shrinkToFit(bool on) { shrinkToFit_ = on; }

    // The size the text needs, in canvas units (zero without a text rasterizer).
    Vector2 preferredSize() const;
    void SetNativeSize() override;

    void Draw(UIDraw& draw, const Rect& rect) const override;

private:
    // Frames a text stays the same before it is drawn from one picture of it.
    static constexpr long kSettleFrames = 30;
    // The glyphs at the size drawn, kept while the text, its look and its room stay.
    const TextRasterizer::GlyphLayout& Laid(int pixelSize, float room) const;

    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool shrinkToFit_ = false;
    struct LaidKey {
        std::string text, font;
        int pixelSize = 0, style = 0, alignment = 0;
        bool shrink = false;
        float room = 0;
        bool operator==(const LaidKey&) const = default;
    };
    mutable LaidKey laidKey_;
    mutable TextRasterizer::GlyphLayout laid_;
    mutable int laidSize_ = 0;     // the pixel size it fits at
    mutable long laidAtFrame_ = 0; // when the key last changed
};

} // namespace engine
