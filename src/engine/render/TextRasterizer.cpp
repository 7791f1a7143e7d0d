#include "engine/render/TextRasterizer.h"

#include "engine/render/Texture.h"

#include <list>
#include <map>
#include <tuple>

namespace engine {

namespace {

using Key = std::tuple<std::string, std::string, int, int, int>;

std::unique_ptr<TextRasterizer> g_rasterizer;

// Recently drawn texts; the oldest go when it is full (a clock's text changes every frame).
struct Cache {
    static constexpr size_t kCapacity = 256;
    std::list<std::pair<Key, std::shared_ptr<Texture>>> entries;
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

} // namespace

std::shared_ptr<Font> Font::Default()
{
    static const std::shared_ptr<Font> font = std::make_shared<Font>("DejaVuSans");
    return font;
}

TextRasterizer* TextRasterizer::Current() { return g_rasterizer.get(); }

void TextRasterizer::Install(std::unique_ptr<TextRasterizer> rasterizer)
{
    TheCache().Clear();
    g_rasterizer = std::move(rasterizer);
}

void TextRasterizer::ClearCache() { TheCache().Clear(); }

std::shared_ptr<Texture> TextRasterizer::Get(const Font* font, const std::string& text, int pixelSize,
                                             FontStyle style, int alignment)
{
    if (!g_rasterizer || text.empty() || pixelSize <= 0)
        return nullptr;
    const std::string& name = font ? font->name() : Font::Default()->name();
    Cache& cache = TheCache();
    Key key{name, text, pixelSize, static_cast<int>(style), alignment};
    if (auto it = cache.index.find(key); it != cache.index.end()) {
        cache.entries.splice(cache.entries.begin(), cache.entries, it->second);
        return it->second->second;
    }
    std::shared_ptr<Texture> texture = g_rasterizer->Render(name, text, pixelSize, style, alignment);
    if (!texture)
        return nullptr;
    cache.entries.emplace_front(key, texture);
    cache.index[key] = cache.entries.begin();
    if (cache.entries.size() > Cache::kCapacity) {
        cache.index.erase(cache.entries.back().first);
        cache.entries.pop_back();
    }
    return texture;
}

} // namespace engine
