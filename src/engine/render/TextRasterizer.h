// Turns a line (or lines) of text into a texture of white glyphs on clear, or gives the
// glyphs one at a time with what is needed to set them as that texture would; the platform
// installs one. Results are cached per (font, text, size, style).
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Font.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The next codepoint of UTF-8 text at `i`, moving `i` past it; a stray byte stands for itself.
char32_t NextCodepoint(const std::string& text, size_t& i);

class Texture;

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // Lines split at '\n', each aligned by `alignment` (0 left, 1 centre, 2 right); none on failure.
    virtual std::shared_ptr<Texture> Render(const std::string& font, const std::string& text, int pixelSize,
                                            FontStyle style, int alignment) = 0;

    // One glyph as Render draws it: white with its cover in alpha, where the pen stands in
    // that picture (pixels from its top-left) and how far the pen then moves. No image for a
    // glyph without ink.
    struct Glyph {
        std::shared_ptr<Texture> image;
        int penX = 0, penY = 0;
        int advance = 0;
    };
    virtual Glyph RenderGlyph(const std::string& font, char32_t codepoint, int pixelSize, FontStyle style) = 0;
    // How much closer (negative) or further the pen puts `second` after `first`.
    virtual int Kerning(const std::string& font, char32_t first, char32_t second, int pixelSize, FontStyle style) = 0;
    // The size Render gives one line, and the distance from one line to the next.
    virtual void MeasureLine(const std::string& font, const std::string& line, int pixelSize, FontStyle style,
                             int& width, int& height) = 0;
    virtual int LineSkip(const std::string& font, int pixelSize, FontStyle style) = 0;

    // None until a platform installs one: texts then lay out but draw nothing.
    static TextRasterizer* Current();
    static void Install(std::unique_ptr<TextRasterizer> rasterizer);

    // The texture for a text, from the cache when it was drawn lately; none for empty text.
    static std::shared_ptr<Texture> Get(const Font* font, const std::string& text, int pixelSize, FontStyle style,
                                        int alignment = 0);

    // A text set from glyphs drawn once onto shared pages, in the places Get's texture has
    // them: a text that changes every frame costs look-ups, not a picture and its upload.
    struct GlyphQuad {
        Rect at; // pixels from the text's top-left, y down
        Rect uv; // on the page, from its top-left
        std::shared_ptr<Texture> page;
    };
    struct GlyphLayout {
        int width = 0, height = 0; // as Get's texture
        std::vector<GlyphQuad> quads;
        // The pages' round it was set in: when they fill up they start over, and every layout
        // of an earlier round must be set again.
        std::uint64_t round = 0;
    };
    static GlyphLayout Layout(const Font* font, const std::string& text, int pixelSize, FontStyle style,
                              int alignment = 0);
    static std::uint64_t glyphRound();
    static void ClearCache();
};

} // namespace engine
