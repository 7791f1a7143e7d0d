// Turns a line (or lines) of text into a texture of white glyphs on clear; the platform
// installs one. Results are cached per (font, text, size, style).
#pragma once

#include "engine/render/Font.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // Lines split at '\n', each aligned by `alignment` (0 left, 1 centre, 2 right); none on failure.
    virtual std::shared_ptr<Texture> Render(const std::string& font, const std::string& text, int pixelSize,
                                            FontStyle style, int alignment) = 0;

    // None until a platform installs one: texts then lay out but draw nothing.
    static TextRasterizer* Current();
    static void Install(std::unique_ptr<TextRasterizer> rasterizer);

    // The texture for a text, from the cache when it was drawn lately; none for empty text.
    static std::shared_ptr<Texture> Get(const Font* font, const std::string& text, int pixelSize, FontStyle style,
                                        int alignment = 0);
    static void ClearCache();
};

} // namespace engine
