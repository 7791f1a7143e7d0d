/*
 * Gives text to the drawing code in two ways, both through the one installed rasterizer. Get
 * returns a whole picture for each text and keeps the latest in a least-recently-used cache.
 * Layout instead places quads over glyphs that are drawn once and packed onto shared pages, along
 * with cached kerning. Clearing the pages raises a round number, by which holders of a layout can
 * tell that it must be set again. The caches are plain statics without locks, so calls must not
 * overlap between threads.
 */
#include "engine/render/TextRasterizer.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <list>
#include <map>
#include <tuple>
#include <unordered_map>

namespace engine {

// The lead byte tells how many bytes follow, each adding six bits: E2 82 AC gives 2, then 0x82,
// then 0x20AC. A sequence cut off by the end of the text yields its lead byte alone. `i` moves by
// at least one each time, so a loop that runs while `i` is below the size ends.
char32_t NextCodepoint(const std::string& text, size_t& i)
{
    const auto byte = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(text[k])); };
    const char32_t lead = byte(i);
    const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (more == 0 || i + static_cast<size_t>(more) >= text.size()) {
        ++i;
        return lead;
    }
    char32_t c = more == 3 ? lead & 7 : more == 2 ? lead & 15 : more == 1 ? lead & 31 : lead;
    for (int k = 1; k <= more; ++k)
        c = c << 6 | (byte(i + static_cast<size_t>(k)) & 63);
    i += static_cast<size_t>(more) + 1;
    return c;
}

namespace {

using Key = std::tuple<std::string, std::string, int, int, int>;

std::unique_ptr<TextRasterizer> g_rasterizer;

// Recently drawn texts; the oldest go when it is full (a clock's text changes every frame).
struct Cache {
    static constexpr size_t kCapacity = 256;
    // Most recently used first. The textures are shared, so one that drops out lives on while
    // somebody still holds it.
    std::list<std::pair<Key, std::shared_ptr<Texture>>> entries;
    // List iterators stay valid when entries are moved or others are erased, which lets the index
    // keep them.
    std::map<Key, decltype(entries)::iterator> index;

    void Clear()
    {
        entries.clear();
        index.clear();
    }
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

// Glyphs at the sizes in use, each drawn once onto pages packed in shelves; when the pages
// run out they all start over with what is drawn from then on.
struct GlyphPages {
    static constexpr int kPageSize = 512;
    static constexpr size_t kMostPages = 8;
    struct Placed {
        bool inked = false;
        int page = 0;
        // May have a negative x, when the ink reaches left of the pen.
        Rect at; // pixels from the pen's place on the line's top
        Rect uv;
        int advance = 0;
    };
    // (font, style, size) and the codepoint, or a pair of codepoints for kerning.
    using GlyphKey = std::tuple<std::string, int, int, char32_t>;
    using PairKey = std::tuple<std::string, int, int, char32_t, char32_t>;
    std::map<GlyphKey, Placed> glyphs;
    std::map<PairKey, int> kerning;
    std::vector<std::shared_ptr<Texture>> pages;
    // x and y are the corner of the next free cell, and shelf is the height of the tallest cell in
    // the current row, by which y moves when the row is full.
    int x = 0, y = 0, shelf = 0; // where the next glyph goes on the last page
    // Starts at 1, so a layout that was never set, with round 0, counts as out of date.
    std::uint64_t round = 1;

    // Layouts already handed out share ownership of their pages and can still be drawn; the raised
    // round tells their holders to set them again.
    void Clear()
    {
        glyphs.clear();
        kerning.clear();
        pages.clear();
        x = y = shelf = 0;
        ++round;
    }
    // A place for a w × h picture, with a clear texel around it; false when the pages are full.
    bool Room(int w, int h, int& page, int& px, int& py)
    {
        if (w + 2 > kPageSize || h + 2 > kPageSize)
            return false;
        // The row is full: the next one starts below its tallest cell. Whether that row still fits
        // on the page is checked after this, so the order of the two tests matters.
        if (!pages.empty() && x + w + 2 > kPageSize) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (pages.empty() || y + h + 2 > kPageSize) {
            if (pages.size() == kMostPages)
                return false;
            pages.push_back(std::make_shared<Texture>(kPageSize, kPageSize));
            pages.back()->set_name("glyphs");
            x = y = shelf = 0;
        }
        page = static_cast<int>(pages.size()) - 1;
        // A 10 × 12 picture on a fresh page goes to (1, 1) and takes a 12 × 14 cell, so the next
        // one in the row starts at x = 13. The clear border keeps filtered sampling from picking
        // up a neighbour's ink.
        px = x + 1;
        py = y + 1;
        x += w + 2;
        shelf = std::max(shelf, h + 2);
        return true;
    }
};

GlyphPages& ThePages()
{
    static GlyphPages pages;
    return pages;
}

// Needs an installed rasterizer, which Layout checks beforehand. The returned reference points
// into a map node, so it holds while other glyphs are added but not past a Clear of the pages.
const GlyphPages::Placed& PlaceGlyph(GlyphPages& pages, const std::string& font, char32_t c, int pixelSize, FontStyle style)
{
    const GlyphPages::GlyphKey key{font, static_cast<int>(style), pixelSize, c};
    if (auto it = pages.glyphs.find(key); it != pages.glyphs.end())
        return it->second;
    GlyphPages::Placed placed;
    const TextRasterizer::Glyph glyph = g_rasterizer->RenderGlyph(font, c, pixelSize, style);
    placed.advance = glyph.advance;
    if (const Texture* image = glyph.image.get()) {
        // Only the inked part goes onto the page.
        const int w = image->width(), h = image->height();
        // The bounds start inside out. A picture whose alpha is zero throughout leaves right below
        // left, and the glyph is then stored with its advance only, like one without an image.
        int left = w, right = -1, top = h, bottom = -1;
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                if (image->data()[static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col)] >> 24) {
                    left = std::min(left, col), right = std::max(right, col);
                    top = std::min(top, row), bottom = std::max(bottom, row);
                }
        int px = 0, py = 0;
        if (right >= left && pages.Room(right - left + 1, bottom - top + 1, placed.page, px, py)) {
            const int iw = right - left + 1, ih = bottom - top + 1;
            Texture& page = *pages.pages[static_cast<size_t>(placed.page)];
            // Asking for the mutable pixels raises the page's version, so a copy of the page on
            // the GPU is known to be stale.
            std::uint32_t* texels = page.mutableData();
            // The two pictures have different row lengths: the source advances by its own width,
            // the page by kPageSize.
            for (int row = 0; row < ih; ++row)
                std::copy_n(image->data() + static_cast<size_t>(top + row) * static_cast<size_t>(w) + static_cast<size_t>(left),
                            iw, texels + static_cast<size_t>(py + row) * GlyphPages::kPageSize + static_cast<size_t>(px));
            placed.inked = true;
            // Stored relative to the pen: ink starting at column 3 with the pen at 5 gives x = -2.
            placed.at = {static_cast<float>(left - glyph.penX), static_cast<float>(top - glyph.penY), static_cast<float>(iw),
                         static_cast<float>(ih)};
            constexpr float size = GlyphPages::kPageSize;
            placed.uv = {static_cast<float>(px) / size, static_cast<float>(py) / size, static_cast<float>(iw) / size,
                         static_cast<float>(ih) / size};
        } else if (right >= left) {
            // The pages are full: they start over, and this glyph with them.
            pages.Clear();
            return PlaceGlyph(pages, font, c, pixelSize, style);
        }
    }
    return pages.glyphs.emplace(key, placed).first->second;
}

// Pairs without kerning are remembered as well, so the rasterizer is asked once for each pair
// until the pages are cleared.
int PairKerning(GlyphPages& pages, const std::string& font, char32_t first, char32_t second, int pixelSize, FontStyle style)
{
    const GlyphPages::PairKey key{font, static_cast<int>(style), pixelSize, first, second};
    if (auto it = pages.kerning.find(key); it != pages.kerning.end())
        return it->second;
    return pages.kerning[key] = g_rasterizer->Kerning(font, first, second, pixelSize, style);
}

} // namespace

std::shared_ptr<Font> Font::Default()
{
    static const std::shared_ptr<Font> font = std::make_shared<Font>("DejaVuSans");
    return font;
}

TextRasterizer* TextRasterizer::Current() { return g_rasterizer.get(); }

// The cached textures, glyphs and kerning came from the previous rasterizer, so they go before the
// new one takes over. After installing null, Get returns none and Layout an empty result.
void TextRasterizer::Install(std::unique_ptr<TextRasterizer> rasterizer)
{
    ClearCache();
    g_rasterizer = std::move(rasterizer);
}

void TextRasterizer::ClearCache()
{
    TheCache().Clear();
    ThePages().Clear();
}

std::uint64_t TextRasterizer::glyphRound() { return ThePages().round; }

// Measures every line first, because alignment needs the widest one, then walks each line with a
// pen that advances by kerning and glyph widths. Without a rasterizer, with empty text or with a
// size of zero or less, the layout comes back empty with round 0.
TextRasterizer::GlyphLayout TextRasterizer::Layout(const Font* font, const std::string& text, int pixelSize,
                                                   FontStyle style, int alignment)
{
    GlyphPages& pages = ThePages();
    GlyphLayout layout;
    if (!g_rasterizer || text.empty() || pixelSize <= 0)
        return layout;
    const std::string& name = font ? font->name() : Font::Default()->name();
    // Lines one under the other, each aligned in the widest.
    std::vector<std::string> lines;
    // A newline at the end adds an empty last line: "A\n" becomes "A" and "", and the height
    // counts both.
    for (size_t start = 0;;) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    std::vector<int> widths(lines.size());
    int lineHeight = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        int h = 0;
        g_rasterizer->MeasureLine(name, lines[i], pixelSize, style, widths[i], h);
        lineHeight = std::max(lineHeight, h);
        layout.width = std::max(layout.width, widths[i]);
    }
    const int skip = g_rasterizer->LineSkip(name, pixelSize, style);
    // With a line height of 20 and a skip of 24, one line is 20 high and three are 24 + 2 * 24 =
    // 72.
    layout.height = lines.size() == 1 ? lineHeight
                                      : std::max(lineHeight, skip) + skip * static_cast<int>(lines.size() - 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // The halving is in whole pixels: a line of 71 in a width of 100 has 29 to spare and
        // starts at 14 when centred.
        const int spare = layout.width - widths[i];
        const float lineX = static_cast<float>(alignment == 1 ? spare / 2 : alignment == 2 ? spare : 0);
        const float lineY = static_cast<float>(skip * static_cast<int>(i));
        // If the first glyph's ink starts at -2, the pen moves to 2 and the ink begins exactly at
        // lineX; ink starting at 3 leaves the pen at 0.
        float pen = 0;
        // Zero means that no glyph has been set on this line yet, so kerning never reaches across
        // a line break.
        char32_t previous = 0;
        for (size_t at = 0; at < line.size();) {
            const char32_t c = NextCodepoint(line, at);
            if (previous)
                pen += static_cast<float>(PairKerning(pages, name, previous, c, pixelSize, style));
            // Taken before placing the glyph, which may clear the pages. Quads collected so far
            // would then belong to the earlier round, so the text is set again from its start.
            const std::uint64_t round = pages.round;
            const GlyphPages::Placed& glyph = PlaceGlyph(pages, name, c, pixelSize, style);
            if (pages.round != round)
                return Layout(font, text, pixelSize, style, alignment); // the pages started over
            // A line starts where its first glyph's ink does when that reaches left of the pen.
            if (!previous && glyph.inked)
                pen = std::max(0.0f, -glyph.at.x);
            // A glyph without ink, such as a space, adds no quad but still moves the pen below.
            if (glyph.inked)
                layout.quads.push_back({{lineX + pen + glyph.at.x, lineY + glyph.at.y, glyph.at.width, glyph.at.height},
                                        glyph.uv, pages.pages[static_cast<size_t>(glyph.page)]});
            pen += static_cast<float>(glyph.advance);
            previous = c;
        }
    }
    layout.round = pages.round;
    return layout;
}

std::shared_ptr<Texture> TextRasterizer::Get(const Font* font, const std::string& text, int pixelSize,
                                             FontStyle style, int alignment)
{
    if (!g_rasterizer || text.empty() || pixelSize <= 0)
        return nullptr;
    const std::string& name = font ? font->name() : Font::Default()->name();
    Cache& cache = TheCache();
    Key key{name, text, pixelSize, static_cast<int>(style), alignment};
    if (auto it = cache.index.find(key); it != cache.index.end()) {
        // A hit moves to the front without copying, and the iterator in the index stays good.
        cache.entries.splice(cache.entries.begin(), cache.entries, it->second);
        return it->second->second;
    }
    std::shared_ptr<Texture> texture = g_rasterizer->Render(name, text, pixelSize, style, alignment);
    // A failure is not cached, so the next call for this text tries again.
    if (!texture)
        return nullptr;
    cache.entries.emplace_front(key, texture);
    cache.index[key] = cache.entries.begin();
    if (cache.entries.size() > Cache::kCapacity) {
        // The index entry goes first, because its key is read from the list entry that the next
        // line destroys.
        cache.index.erase(cache.entries.back().first);
        cache.entries.pop_back();
    }
    return texture;
}

} // namespace engine
