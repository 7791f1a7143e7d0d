/*
 * Turns texts and single glyphs into textures, measures them, and finds the font files they are
 * drawn with. The constructor looks up one file per style, and ready() hangs on the regular one
 * alone. The drawing and measuring methods reach their face through FontFor, which opens it on
 * first use and keeps it by file and size. Each surface SDL_ttf draws passes through TextureOf,
 * which copies its pixels and frees it. With no font, or a size outside 1 to 1024, the results are
 * null, blank or zero, not errors.
 */
#include "engine/sdl/SdlTextRasterizer.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

// Searched in this order, and the first folder holding the file wins; subfolders are not looked
// into.
constexpr const char* kFolders[] = {
    "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
    "/usr/share/fonts/truetype", "/usr/local/share/fonts", "/usr/share/fonts/dejavu-sans-fonts",
    "/Library/Fonts", "/System/Library/Fonts/Supplemental",
};

// Open faces per (file, size); a few dozen at most.
constexpr size_t kMaxOpenFonts = 48;

// Encodes one code point as UTF-8: U+00E9 gives C3 A9, U+20AC gives E2 82 AC. The shifts bind
// tighter than the ors, so each lead byte is its marker plus the highest bits, and each later byte
// carries six more.
std::string Utf8(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 63));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 63));
        out += static_cast<char>(0x80 | (c & 63));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 63));
        out += static_cast<char>(0x80 | (c >> 6 & 63));
        out += static_cast<char>(0x80 | (c & 63));
    }
    return out;
}

} // namespace

// Looks in CRYSTAL_FONT_DIR first, so that a set folder overrides the system's. An empty variable
// counts as unset.
std::string SdlTextRasterizer::FindFontFile(const std::string& fileName)
{
    // With an error code the file checks do not throw: a missing or unreadable folder only means
    // looking further.
    std::error_code ec;
    if (const char* dir = std::getenv("CRYSTAL_FONT_DIR"); dir && *dir) {
        const std::filesystem::path p = std::filesystem::path(dir) / fileName;
        if (std::filesystem::is_regular_file(p, ec))
            return p.string();
    }
    for (const char* folder : kFolders) {
        const std::filesystem::path p = std::filesystem::path(folder) / fileName;
        if (std::filesystem::is_regular_file(p, ec))
            return p.string();
    }
    return {};
}

SdlTextRasterizer::SdlTextRasterizer()
{
    if (TTF_Init() != 0) {
        Debug::Log(std::string("SDL_ttf: cannot start: ") + TTF_GetError());
        // regular_ is still empty here, so ready() is false and FontFor is never reached.
        return;
    }
    regular_ = FindFontFile("DejaVuSans.ttf");
    if (regular_.empty()) {
        Debug::Log("SDL_ttf: no DejaVuSans.ttf found (install fonts-dejavu-core or set CRYSTAL_FONT_DIR); texts are not drawn");
        return;
    }
    bold_ = FindFontFile("DejaVuSans-Bold.ttf");
    italic_ = FindFontFile("DejaVuSans-Oblique.ttf");
    boldItalic_ = FindFontFile("DejaVuSans-BoldOblique.ttf");
    // A missing style falls back to one that was found. Bold is settled before bold italic, which
    // falls back to it and so may end up as the regular face.
    if (bold_.empty())
        bold_ = regular_;
    if (italic_.empty())
        italic_ = regular_;
    if (boldItalic_.empty())
        boldItalic_ = bold_;
}

SdlTextRasterizer::~SdlTextRasterizer()
{
    // The faces are closed before TTF_Quit, as they belong to the library it shuts down.
    // TTF_WasInit covers a start that failed.
    for (auto& [key, font] : open_)
        TTF_CloseFont(static_cast<TTF_Font*>(font));
    open_.clear();
    if (TTF_WasInit())
        TTF_Quit();
}

// The face returned stays owned by the cache and is good only until a later call empties it, so
// callers use it at once and do not store it.
void* SdlTextRasterizer::FontFor(FontStyle style, int pixelSize)
{
    const std::string& file = style == FontStyle::Bold ? bold_
                              : style == FontStyle::Italic ? italic_
                              : style == FontStyle::BoldAndItalic ? boldItalic_ : regular_;
    // The key holds the file, not the style, so styles that fell back to the same file share one
    // open face.
    const auto key = std::make_pair(file, pixelSize);
    if (auto it = open_.find(key); it != open_.end())
        return it->second;
    // A full cache is emptied whole rather than by age; faces still in use are opened again when
    // next asked for.
    if (open_.size() >= kMaxOpenFonts) {
        for (auto& [k, font] : open_)
            TTF_CloseFont(static_cast<TTF_Font*>(font));
        open_.clear();
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    // A failed opening is not remembered, so the next call tries again.
    if (!font)
        return nullptr;
    open_[key] = font;
    return font;
}

// Logs the characters the face cannot draw. NextCodepoint moves i past each one, so start to i are
// that character's bytes.
void SdlTextRasterizer::NoteMissingGlyphs(void* font, const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        const char32_t code = NextCodepoint(text, i);
        const std::string character = text.substr(start, i - start);
        // Control characters such as line breaks need no glyph. The insertion fails for a code
        // point met before, so each is looked up, and reported, once at most.
        if (code < 0x20 || !checked_.insert(code).second)
            continue;
        if (!TTF_GlyphIsProvided32(static_cast<TTF_Font*>(font), code)) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
            Debug::Log(std::string("The font has no glyph for ") + name + " (" + character + "), in \"" + text + "\"");
        }
    }
}

std::shared_ptr<Texture> SdlTextRasterizer::Render(const std::string& /*font*/, const std::string& text, int pixelSize,
                                                   FontStyle style, int alignment)
{
    // The size is bounded at both ends: zero or less has no face, and the upper limit keeps one
    // text from asking for a huge surface.
    if (!ready() || text.empty() || pixelSize <= 0 || pixelSize > 1024)
        return nullptr;
    auto* font = static_cast<TTF_Font*>(FontFor(style, pixelSize));
    if (!font)
        return nullptr;
    // The alignment is a setting of the open face, which texts of other alignments share, so it is
    // set before every drawing.
    TTF_SetFontWrappedAlign(font, alignment == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                  : alignment == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_LEFT);
    NoteMissingGlyphs(font, text);
    // White leaves the letters' shape to the alpha alone. A wrap width of 0 breaks lines only at
    // the text's own line breaks.
    auto texture = TextureOf(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0));
    if (texture)
        texture->set_name(text);
    return texture;
}

// Takes ownership of the surface on every path, so callers must not free it. Null, from a failed
// drawing, passes through as a null texture.
std::shared_ptr<Texture> SdlTextRasterizer::TextureOf(void* surface)
{
    auto* rendered = static_cast<SDL_Surface*>(surface);
    if (!rendered)
        return nullptr;
    // Blended text comes as ARGB8888, the texture's own order, as a rule.
    SDL_Surface* argb = rendered;
    if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        // The conversion made a new surface, so the first one goes whether it worked or not.
        SDL_FreeSurface(rendered);
        if (!argb)
            return nullptr;
    }
    auto texture = std::make_shared<Texture>(argb->w, argb->h);
    SDL_LockSurface(argb);
    // Copied row by row, since a surface's pitch may be wider than its width times 4 bytes while
    // the texture's rows are packed tight.
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(texture->mutableData() + static_cast<size_t>(y) * static_cast<size_t>(argb->w),
                    static_cast<const unsigned char*>(argb->pixels) + static_cast<size_t>(y) * static_cast<size_t>(argb->pitch),
                    static_cast<size_t>(argb->w) * 4);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return texture;
}

TextRasterizer::Glyph SdlTextRasterizer::RenderGlyph(const std::string& /*font*/, char32_t codepoint, int pixelSize,
                                                     FontStyle style)
{
    Glyph glyph;
    auto* font = ready() && pixelSize > 0 && pixelSize <= 1024 ? static_cast<TTF_Font*>(FontFor(style, pixelSize)) : nullptr;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (!font || TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &glyph.advance) != 0)
        return glyph;
    // A glyph reaching left of its pen or above the line's top is drawn shifted by as much.
    glyph.penX = std::max(0, -minX);
    // For example, a glyph starting 2 pixels left of the pen gives penX 2, and one rising to 30
    // over an ascent of 28 gives penY 2.
    glyph.penY = std::max(0, maxY - TTF_FontAscent(font));
    // A glyph without ink, such as a space, keeps its advance but gets no image.
    if (maxX > minX)
        glyph.image = TextureOf(TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255}));
    return glyph;
}

// Finds the kerning as the measured width of the pair less the width it would have unkerned.
int SdlTextRasterizer::Kerning(const std::string& font, char32_t first, char32_t second, int pixelSize, FontStyle style)
{
    auto* ttf = ready() && pixelSize > 0 && pixelSize <= 1024 ? static_cast<TTF_Font*>(FontFor(style, pixelSize)) : nullptr;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0, secondMinX = 0;
    if (!ttf || TTF_GlyphMetrics32(ttf, first, &minX, &maxX, &minY, &maxY, &advance) != 0 ||
        TTF_GlyphMetrics32(ttf, second, &secondMinX, &maxX, &minY, &maxY, nullptr) != 0)
        return 0;
    // SDL_ttf keeps its shaper's positions to itself: the pair's width tells, when the second
    // glyph ends the pair on the right.
    int pair = 0, alone = 0, secondAlone = 0, height = 0;
    MeasureLine(font, Utf8(first) + Utf8(second), pixelSize, style, pair, height);
    MeasureLine(font, Utf8(first), pixelSize, style, alone, height);
    MeasureLine(font, Utf8(second), pixelSize, style, secondAlone, height);
    // The unkerned width is the first glyph's left overhang, its advance, and the second's width
    // without its own overhang. With an overhang of 1, an advance of 10, a second width of 9 and
    // its overhang of 2 that is 18; a pair measuring 17 gives -1.
    const int unkerned = std::max(0, -minX) + advance + secondAlone - std::max(0, -secondMinX);
    // If the second glyph does not reach past the first, the pair's width says nothing about the
    // gap, and 0 is returned.
    return unkerned > alone ? pair - unkerned : 0;
}

void SdlTextRasterizer::MeasureLine(const std::string& /*font*/, const std::string& line, int pixelSize,
                                    FontStyle style, int& width, int& height)
{
    // Both are set first, and cleared again if measuring fails, so the caller never reads stale
    // sizes.
    width = height = 0;
    auto* font = ready() && pixelSize > 0 && pixelSize <= 1024 ? static_cast<TTF_Font*>(FontFor(style, pixelSize)) : nullptr;
    if (font && TTF_SizeUTF8(font, line.c_str(), &width, &height) != 0)
        width = height = 0;
}

int SdlTextRasterizer::LineSkip(const std::string& /*font*/, int pixelSize, FontStyle style)
{
    auto* font = ready() && pixelSize > 0 && pixelSize <= 1024 ? static_cast<TTF_Font*>(FontFor(style, pixelSize)) : nullptr;
    return font ? TTF_FontLineSkip(font) : 0;
}

} // namespace engine
