// Texts through SDL2_ttf with the DejaVu faces, found at run time.
#pragma once

#include "engine/render/TextRasterizer.h"

#include <map>
#include <string>
#include <tuple>

namespace engine {

class SdlTextRasterizer : public TextRasterizer {
public:
    SdlTextRasterizer();
    ~SdlTextRasterizer() override;

    // False when no font file was found (texts then draw nothing).
    bool ready() const { return !regular_.empty(); }
    std::shared_ptr<Texture> Render(const std::string& font, const std::string& text, int pixelSize, FontStyle style,
                                    int alignment) override;
    Glyph RenderGlyph(const std::string& font, char32_t codepoint, int pixelSize, FontStyle style) override;
    int Kerning(const std::string& font, char32_t first, char32_t second, int pixelSize, FontStyle style) override;
    void MeasureLine(const std::string& font, const std::string& line, int pixelSize, FontStyle style, int& width,
                     int& height) override;
    int LineSkip(const std::string& font, int pixelSize, FontStyle style) override;

    // The first existing file of a face among the usual font folders; empty when none.
    static std::string FindFontFile(const std::string& fileName);

private:
    void* FontFor(FontStyle style, int pixelSize);
    // A surface's pixels as a texture, and the surface freed.
    static std::shared_ptr<Texture> TextureOf(void* surface);

    std::string regular_, bold_, italic_, boldItalic_;
    std::map<std::pair<std::string, int>, void*> open_; // TTF_Font* by (file, size)
};

} // namespace engine
