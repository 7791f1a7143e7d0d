/*
 * Keeps engine textures on the GPU and tells the caller where their texels lie. Place is the way
 * in for each draw: it drops outdated copies, then answers with a slot on a shared page or with a
 * texture of its own, uploading when neither is there. Share fills the pages shelf by shelf, and a
 * round number tells current slots from those of an earlier filling. Textures given up go through
 * Release, which keeps some as spares for Upload. Before texels already drawn from may change,
 * beforeChange_ is called, so that pending draws still see the old ones.
 */
#include "engine/sdl/SdlTextureAtlas.h"

#include "engine/render/Texture.h"
#include "engine/sdl/SdlGpuFault.h"
#include "engine/sdl/SdlGpuTuning.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {

using namespace gpu_tuning;

SdlTextureAtlas::SdlTextureAtlas(SDL_Renderer* renderer, std::function<void(SDL_Texture*)> beforeChange)
    : renderer_(renderer), beforeChange_(std::move(beforeChange)), uploadFormat_(SDL_PIXELFORMAT_ARGB8888)
{
    // OpenGL takes texels as R, G, B, A bytes as they are, and may convert any other order
    // texel by texel on the CPU at each upload (five to seven times as long under Mesa).
    SDL_RendererInfo info{};
    // The prefix matches SDL's OpenGL ES renderers too. Other renderers, or one that cannot be
    // queried, keep ARGB8888.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == SDL_PIXELFORMAT_ABGR8888)
            uploadFormat_ = SDL_PIXELFORMAT_ABGR8888;
}

SdlTextureAtlas::~SdlTextureAtlas()
{
    for (auto& [serial, t] : textures_) {
        if (t.color)
            SDL_DestroyTexture(t.color);
        if (t.gray)
            SDL_DestroyTexture(t.gray);
    }
    for (const Spare& spare : spare_)
        SDL_DestroyTexture(spare.texture);
    for (const Page& page : pages_)
        SDL_DestroyTexture(page.texture);
}

// Returns the caller's own pixels when nothing has to change, else staging_, which holds good only
// until the next call. Callers hand the result straight to SDL_UpdateTexture.
const std::uint32_t* SdlTextureAtlas::Prepare(const std::uint32_t* pixels, int width, int height, bool gray, int border)
{
    const bool swap = uploadFormat_ == SDL_PIXELFORMAT_ABGR8888;
    if (!swap && !gray && border == 0)
        return pixels;
    const int w = width + 2 * border, h = height + 2 * border;
    staging_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    auto convert = [gray, swap](std::uint32_t p) {
        // The weights add up to 256, so white stays 255, and pure red becomes 255 * 77 >> 8 = 76.
        // Alpha is kept.
        if (gray) {
            // The same gray tones as the rasterizer's.
            const std::uint32_t l = (((p >> 16) & 255) * 77 + ((p >> 8) & 255) * 150 + (p & 255) * 29) >> 8;
            p = (p & 0xFF000000u) | l << 16 | l << 8 | l;
        }
        // Red and blue change places: the texture's bytes in memory become R, G, B, A.
        return swap ? (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16 : p;
    };
    // Rows above and below the picture repeat its first and last row, and the fills repeat each
    // row's end texels. Sampling that strays just over an edge then meets the texture's own
    // colour, not a neighbour's. With the swap, 0xFF112233 is stored as 0xFF332211.
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = pixels + static_cast<size_t>(std::clamp(y - border, 0, height - 1)) * width;
        std::uint32_t* out = staging_.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        std::transform(row, row + width, out + border, convert);
        std::fill(out, out + border, out[border]);
        std::fill(out + border + width, out + w, out[border + width - 1]);
    }
    return staging_.data();
}

SDL_Texture* SdlTextureAtlas::Upload(const std::uint32_t* pixels, int width, int height, bool gray)
{
    SDL_Texture* t = nullptr;
    // Only an exact size fits, as the whole texture is written over and its old content must not
    // show.
    const auto spare = std::find_if(spare_.begin(), spare_.end(),
                                    [&](const Spare& s) { return s.width == width && s.height == height; });
    if (spare != spare_.end()) {
        t = spare->texture;
        spare_.erase(spare);
    } else {
        t = SDL_CreateTexture(renderer_, uploadFormat_, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!t)
            return nullptr;
        // The rasterizer samples the nearest texel.
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    }
    if (SdlGpuFailed(SDL_UpdateTexture(t, nullptr, Prepare(pixels, width, height, gray, 0), width * 4),
                     "uploading a texture")) {
        // A texture whose upload failed has unknown content, so it is destroyed, not kept as a
        // spare.
        SDL_DestroyTexture(t);
        return nullptr;
    }
    return t;
}

bool SdlTextureAtlas::Share(const Texture& texture, bool gray, Slot& slot)
{
    // One border texel on each side: a 30 by 10 texture takes 32 by 12 on the page.
    const int w = texture.width() + 2, h = texture.height() + 2;
    // One step past the existing pages makes a new one, as long as the limit allows.
    for (size_t i = 0; i <= pages_.size() && i < kMostPages; ++i) {
        if (i == pages_.size()) {
            SDL_Texture* t = SDL_CreateTexture(renderer_, uploadFormat_, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
            if (!t)
                return false;
            SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
            pages_.push_back({t});
        }
        // On this shelf, else on the next; a page that has no room is left as it is, for
        // smaller textures to come.
        Page& page = pages_[i];
        // For example, a 32 by 12 piece on an empty page goes to (0, 0) and a 22 by 20 one beside
        // it to (32, 0). The shelf is then 20 high, so the next shelf starts at y 20.
        const bool nextShelf = page.x + w > kPageSize;
        const int x = nextShelf ? 0 : page.x, y = nextShelf ? page.y + page.shelf : page.y;
        if (y + h > kPageSize)
            continue;
        // In a later round this area may hold texels that draws are still waiting to use.
        beforeChange_(page.texture);
        const SDL_Rect rect{x, y, w, h};
        if (SdlGpuFailed(SDL_UpdateTexture(page.texture, &rect,
                                           Prepare(texture.data(), texture.width(), texture.height(), gray, 1), w * 4),
                         "uploading a texture onto a shared page"))
            return false;
        // The slot points inside the border. The page's pen moves only after the upload worked, so
        // a failure takes no room.
        slot = {static_cast<int>(i), x + 1, y + 1, w * h, pagesRound_};
        sharedLive_ += w * h;
        page.x = x + w;
        page.y = y;
        page.shelf = std::max(nextShelf ? 0 : page.shelf, h);
        return true;
    }
    // The pages are full. Mostly of textures no longer drawn, they fill again from the start
    // with what is drawn from now on; else what does not fit keeps a texture of its own.
    if (sharedLive_ * 2 < static_cast<long>(kMostPages) * kPageSize * kPageSize) {
        // Nothing is erased: slots of the earlier round are recognised by their number and
        // ignored. The texture at hand still gets no place in this call.
        for (Page& page : pages_)
            page.x = page.y = page.shelf = 0;
        ++pagesRound_;
        sharedLive_ = 0;
    }
    return false;
}

void SdlTextureAtlas::Unshare(std::optional<Slot>& slot)
{
    // Starting a new round already set the count to zero, so a slot from before it must not be
    // subtracted again.
    if (slot && slot->round == pagesRound_)
        sharedLive_ -= slot->area;
    slot.reset();
}

void SdlTextureAtlas::Release(SDL_Texture*& texture)
{
    if (!texture)
        return;
    // A spare may be filled again at once.
    beforeChange_(texture);
    // The size is read back from SDL, for Upload to match later.
    int width = 0, height = 0;
    if (spare_.size() < kMostSpare && SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) == 0)
        spare_.push_back({texture, width, height});
    else
        SDL_DestroyTexture(texture);
    // The caller's pointer is cleared by reference, so a second call does nothing.
    texture = nullptr;
}

void SdlTextureAtlas::Drop(Uploaded& up)
{
    Release(up.color);
    Release(up.gray);
    for (std::optional<Slot>& slot : up.slots)
        Unshare(slot);
}

void SdlTextureAtlas::Expire(long frame)
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Dropped once more than kKeepFrames frames have passed since the last use. Drop comes
        // before the erasing, which by itself would free no SDL texture.
        if (it->second.usedAt + kKeepFrames >= frame) {
            ++it;
            continue;
        }
        Drop(it->second);
        it = textures_.erase(it);
    }
}

SdlTextureAtlas::Placement SdlTextureAtlas::Place(const DrawState& state, long frame)
{
    const Texture* texture = state.texture;
    if (!texture)
        return {};
    Uploaded& up = textures_[texture->serial()];
    // Last used in frame 7, a texture drawn in frame 8 carries on its run, while one drawn in
    // frame 9 starts a new run there.
    if (up.usedAt + 1 < frame)
        up.drawnSince = frame; // drawn again after a pause
    up.usedAt = frame;
    // New pixels make both forms stale, and the wait for a shared page starts over, so a changing
    // texture does not keep using up page room.
    if (up.version != texture->version()) {
        Drop(up);
        up.drawnSince = frame;
    }
    up.version = texture->version();
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    SDL_Texture*& own = state.gray ? up.gray : up.color;
    std::optional<Slot>& slot = up.slots[state.gray ? 1 : 0];
    if (slot && slot->round != pagesRound_)
        slot.reset();
    // A repeating texture needs a holder to itself, since its coordinates run past its edges and
    // would reach its neighbours on a page.
    const bool shared = texture->wrapMode() != TextureWrapMode::Repeat && texture->width() <= kMostShared &&
                        texture->height() <= kMostShared && frame - up.drawnSince >= kSettleFrames;
    if (shared && !slot) {
        Slot placed;
        if (Share(*texture, state.gray, placed))
            slot = placed;
    }
    if (slot) {
        // Once on a page, the texture's own copy is no longer needed and may serve as a spare.
        Release(own);
        constexpr float page = kPageSize;
        return {pages_[static_cast<size_t>(slot->page)].texture, static_cast<float>(slot->x), static_cast<float>(slot->y),
                w, h, page, page};
    }
    // After a failed upload this stays null, the placement has no texture, and the next call tries
    // again.
    if (!own)
        own = Upload(texture->data(), texture->width(), texture->height(), state.gray);
    return {own, 0, 0, w, h, w, h};
}

} // namespace engine
