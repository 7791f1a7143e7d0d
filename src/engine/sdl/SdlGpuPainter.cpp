#include "engine/sdl/SdlGpuPainter.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

SDL_BlendMode BlendOf(BlendMode blend)
{
    switch (blend) {
    case BlendMode::Additive:
        return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
        return SDL_BLENDMODE_MOD;
    case BlendMode::Opaque:
        return SDL_BLENDMODE_NONE;
    case BlendMode::Alpha:
        break;
    }
    return SDL_BLENDMODE_BLEND;
}

SDL_Vertex ToSdl(const RenderVertex& v)
{
    return {{v.x, v.y}, {v.r, v.g, v.b, v.a}, {v.u, v.v}};
}

RenderVertex Between(const RenderVertex& a, const RenderVertex& b, float t)
{
    auto mix = [t](std::uint8_t p, std::uint8_t q) {
        return static_cast<std::uint8_t>(std::lround(p + (static_cast<float>(q) - p) * t));
    };
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t,
            mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

// Small textures drawn frame after frame share pages of one texture, so that the items
// between them draw at once; a page holds them with a border of their edge texels, as the
// GPU clamps at a texture's edge.
constexpr int kPageSize = 1024;
constexpr size_t kMostPages = 4;
constexpr int kMostShared = 256;   // the largest side of a texture on a page
constexpr long kSettleFrames = 30; // frames in a row a texture is drawn before it moves to a page

} // namespace

const std::uint32_t* SdlGpuPainter::Prepare(const std::uint32_t* pixels, int width, int height, bool gray, int border)
{
    const bool swap = uploadFormat_ == SDL_PIXELFORMAT_ABGR8888;
    if (!swap && !gray && border == 0)
        return pixels;
    const int w = width + 2 * border, h = height + 2 * border;
    staging_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    auto convert = [gray, swap](std::uint32_t p) {
        if (gray) {
            // The same gray tones as the rasterizer's.
            const std::uint32_t l = (((p >> 16) & 255) * 77 + ((p >> 8) & 255) * 150 + (p & 255) * 29) >> 8;
            p = (p & 0xFF000000u) | l << 16 | l << 8 | l;
        }
        // Red and blue change places: the texture's bytes in memory become R, G, B, A.
        return swap ? (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16 : p;
    };
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = pixels + static_cast<size_t>(std::clamp(y - border, 0, height - 1)) * width;
        std::uint32_t* out = staging_.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        std::transform(row, row + width, out + border, convert);
        std::fill(out, out + border, out[border]);
        std::fill(out + border + width, out + w, out[border + width - 1]);
    }
    return staging_.data();
}

SDL_Texture* SdlGpuPainter::Upload(const std::uint32_t* pixels, int width, int height, bool gray)
{
    SDL_Texture* t = nullptr;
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
    SDL_UpdateTexture(t, nullptr, Prepare(pixels, width, height, gray, 0), width * 4);
    return t;
}

bool SdlGpuPainter::Share(const Texture& texture, bool gray, Slot& slot)
{
    const int w = texture.width() + 2, h = texture.height() + 2;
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
        const bool nextShelf = page.x + w > kPageSize;
        const int x = nextShelf ? 0 : page.x, y = nextShelf ? page.y + page.shelf : page.y;
        if (y + h > kPageSize)
            continue;
        // What this batch has drawn from the page must be drawn before the page changes.
        if (batchOpen_ && batchTexture_ == page.texture)
            Flush();
        const SDL_Rect rect{x, y, w, h};
        SDL_UpdateTexture(page.texture, &rect, Prepare(texture.data(), texture.width(), texture.height(), gray, 1), w * 4);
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
        for (Page& page : pages_)
            page.x = page.y = page.shelf = 0;
        ++pagesRound_;
        sharedLive_ = 0;
    }
    return false;
}

void SdlGpuPainter::Unshare(std::optional<Slot>& slot)
{
    if (slot && slot->round == pagesRound_)
        sharedLive_ -= slot->area;
    slot.reset();
}

void SdlGpuPainter::Release(SDL_Texture*& texture)
{
    if (!texture)
        return;
    // A spare may be filled again at once: what this batch drew from it goes first.
    if (batchOpen_ && batchTexture_ == texture)
        Flush();
    int width = 0, height = 0;
    if (spare_.size() < kMostSpare && SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) == 0)
        spare_.push_back({texture, width, height});
    else
        SDL_DestroyTexture(texture);
    texture = nullptr;
}

std::unique_ptr<SdlGpuPainter> SdlGpuPainter::Create(SDL_Renderer* renderer)
{
    if (!renderer || !SDL_RenderTargetSupported(renderer))
        return nullptr;
    return std::unique_ptr<SdlGpuPainter>(new SdlGpuPainter(renderer));
}

SdlGpuPainter::SdlGpuPainter(SDL_Renderer* renderer) : renderer_(renderer), uploadFormat_(SDL_PIXELFORMAT_ARGB8888)
{
    // OpenGL takes texels as R, G, B, A bytes as they are, and may convert any other order
    // texel by texel on the CPU at each upload (five to seven times as long under Mesa).
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == SDL_PIXELFORMAT_ABGR8888)
            uploadFormat_ = SDL_PIXELFORMAT_ABGR8888;
}

SdlGpuPainter::~SdlGpuPainter()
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
    if (maskTexture_)
        SDL_DestroyTexture(maskTexture_);
    for (SDL_Texture* frame : frames_)
        if (frame)
            SDL_DestroyTexture(frame);
}

bool SdlGpuPainter::BeginFrame(int width, int height, const SDL_Rect* into)
{
    if (width != width_ || height != height_) {
        for (SDL_Texture*& frame : frames_)
            if (frame)
                SDL_DestroyTexture(frame), frame = nullptr;
        width_ = width, height_ = height;
    }
    intoWindow_ = into != nullptr;
    if (intoWindow_) {
        // The window's own buffers take the place of the frame texture: a frame less to fill
        // and to copy.
        ++frameCount_;
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetViewport(renderer_, into);
        SDL_RenderSetClipRect(renderer_, nullptr);
        clip_.reset();
        return true;
    }
    current_ = 1 - current_;
    SDL_Texture*& frame = frames_[current_];
    if (!frame) {
        frame = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!frame) {
            Debug::Log(std::string("GPU frame: ") + SDL_GetError());
            return false;
        }
        // The window shows the frame scaled, smoothly, and as it is (no blending).
        SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    }
    ++frameCount_;
    SDL_SetRenderTarget(renderer_, frame);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
    return true;
}

void SdlGpuPainter::EndFrame()
{
    Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    // Textures not drawn for two seconds (texts of a clock that has moved on) go, to be
    // filled again by the next texts of their size.
    constexpr long kKeepFrames = 120;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.usedAt + kKeepFrames >= frameCount_) {
            ++it;
            continue;
        }
        Release(it->second.color);
        Release(it->second.gray);
        for (std::optional<Slot>& slot : it->second.slots)
            Unshare(slot);
        it = textures_.erase(it);
    }
}

bool SdlGpuPainter::ReadFrame(std::uint32_t* pixels, int pitchBytes)
{
    if (!frameTexture())
        return false;
    SDL_Texture* was = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frameTexture());
    const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, pitchBytes) == 0;
    SDL_SetRenderTarget(renderer_, was);
    return ok;
}

SdlGpuPainter::Placement SdlGpuPainter::Place(const DrawState& state)
{
    const Texture* texture = state.texture;
    if (!texture)
        return {};
    Uploaded& up = textures_[texture->serial()];
    if (up.usedAt + 1 < frameCount_)
        up.drawnSince = frameCount_; // drawn again after a pause
    up.usedAt = frameCount_;
    if (up.version != texture->version()) {
        Release(up.color);
        Release(up.gray);
        for (std::optional<Slot>& slot : up.slots)
            Unshare(slot);
        up.drawnSince = frameCount_;
    }
    up.version = texture->version();
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    SDL_Texture*& own = state.gray ? up.gray : up.color;
    std::optional<Slot>& slot = up.slots[state.gray ? 1 : 0];
    if (slot && slot->round != pagesRound_)
        slot.reset();
    const bool shared = texture->wrapMode() != TextureWrapMode::Repeat && texture->width() <= kMostShared &&
                        texture->height() <= kMostShared && frameCount_ - up.drawnSince >= kSettleFrames;
    if (shared && !slot) {
        Slot placed;
        if (Share(*texture, state.gray, placed))
            slot = placed;
    }
    if (slot) {
        Release(own);
        constexpr float page = kPageSize;
        return {pages_[static_cast<size_t>(slot->page)].texture, static_cast<float>(slot->x), static_cast<float>(slot->y),
                w, h, page, page};
    }
    if (!own)
        own = Upload(texture->data(), texture->width(), texture->height(), state.gray);
    return {own, 0, 0, w, h, w, h};
}

void SdlGpuPainter::Clear(Color c)
{
    Flush();
    SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), 255);
    if (!intoWindow_) {
        SDL_RenderClear(renderer_);
        return;
    }
    // A clear would take the whole window: fill the frame's area, clip or none.
    if (clip_)
        SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, nullptr);
    if (clip_) {
        const SDL_Rect r{clip_->x, clip_->y, clip_->w, clip_->h};
        SDL_RenderSetClipRect(renderer_, &r);
    }
}

void SdlGpuPainter::DrawItems(DrawList& list, std::optional<Color> background)
{
    if (background)
        Clear(*background);
    const std::vector<RenderVertex>& vertices = list.vertices();
    const std::vector<std::uint32_t>& indices = list.indices();
    for (const std::uint32_t i : list.Sort()) {
        const DrawItem& item = list.items()[i];
        if (item.indexCount)
            Add(vertices.data(), indices.data() + item.firstIndex, static_cast<int>(item.indexCount), item.state);
    }
}

void SdlGpuPainter::DrawTriangles(const RenderVertex* vertices, const std::uint32_t* indices, int indexCount,
                                  const DrawState& state)
{
    Add(vertices, indices, indexCount, state);
}

void SdlGpuPainter::Add(const RenderVertex* vertices, const std::uint32_t* indices, int indexCount,
                        const DrawState& state)
{
    const Placement place = Place(state);
    const bool textured = state.texture != nullptr;
    if (batchOpen_ && (place.texture != batchTexture_ || state.blend != batchBlend_ || textured != batchTextured_))
        Flush();
    batchTexture_ = place.texture;
    batchBlend_ = state.blend;
    batchTextured_ = textured;
    batchOpen_ = true;
    const size_t first = batch_.size();
    const bool repeat = textured && state.texture->wrapMode() == TextureWrapMode::Repeat;
    for (int i = 0; i + 2 < indexCount; i += 3)
        AddTriangle(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], repeat);
    if (!textured)
        return;
    // Into the texture's place in what holds it. A pixel centre that falls exactly on a texel
    // edge (a text drawn at its own size from half a pixel) takes the texel after it, as in
    // the rasterizer's fixed point; the GPU's rounding could go either way.
    for (size_t i = first; i < batch_.size(); ++i) {
        SDL_FPoint& uv = batch_[i].tex_coord;
        uv.x = (place.x + std::min(uv.x * place.width + 1.0f / 128, place.width)) / place.holderWidth;
        uv.y = (place.y + std::min(uv.y * place.height + 1.0f / 128, place.height)) / place.holderHeight;
    }
}

void SdlGpuPainter::AddTriangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, bool repeat)
{
    // Out of the clip (a list scrolled past its view, a panel parked off the frame) a
    // triangle covers no pixel, yet the GPU would still take it in.
    const float x0 = clip_ ? static_cast<float>(clip_->x) : 0.0f, y0 = clip_ ? static_cast<float>(clip_->y) : 0.0f;
    const float x1 = clip_ ? static_cast<float>(clip_->x + clip_->w) : static_cast<float>(width_);
    const float y1 = clip_ ? static_cast<float>(clip_->y + clip_->h) : static_cast<float>(height_);
    if (std::max({a.x, b.x, c.x}) <= x0 || std::min({a.x, b.x, c.x}) >= x1 || std::max({a.y, b.y, c.y}) <= y0 ||
        std::min({a.y, b.y, c.y}) >= y1)
        return;
    const float minU = std::min({a.u, b.u, c.u}), maxU = std::max({a.u, b.u, c.u});
    const float minV = std::min({a.v, b.v, c.v}), maxV = std::max({a.v, b.v, c.v});
    if (minU >= 0 && minV >= 0 && maxU <= 1 && maxV <= 1) {
        batch_.push_back(ToSdl(a)), batch_.push_back(ToSdl(b)), batch_.push_back(ToSdl(c));
        return;
    }
    if (!repeat) {
        // Past a clamped texture's edge the edge texels go on.
        for (const RenderVertex* v : {&a, &b, &c}) {
            SDL_Vertex s = ToSdl(*v);
            s.tex_coord.x = std::clamp(s.tex_coord.x, 0.0f, 1.0f);
            s.tex_coord.y = std::clamp(s.tex_coord.y, 0.0f, 1.0f);
            batch_.push_back(s);
        }
        return;
    }
    // Cut the triangle at each whole texture coordinate it crosses; each piece lies in one
    // repeat of the texture and is drawn with its coordinates moved into it.
    const int u0 = static_cast<int>(std::floor(minU)), u1 = static_cast<int>(std::ceil(maxU));
    const int v0 = static_cast<int>(std::floor(minV)), v1 = static_cast<int>(std::ceil(maxV));
    // A texture repeated thousands of times over one triangle is left out rather than cut.
    constexpr int kMostPieces = 4096;
    if (static_cast<long>(u1 - u0) * (v1 - v0) > kMostPieces)
        return;
    for (int iu = u0; iu < std::max(u1, u0 + 1); ++iu)
        for (int iv = v0; iv < std::max(v1, v0 + 1); ++iv) {
            RenderVertex poly[10] = {a, b, c}, next[10];
            int n = 3;
            // Keeps the part of the polygon where `inside` (a signed distance) is not negative.
            auto cut = [&](auto inside) {
                int m = 0;
                for (int k = 0; k < n && m < 9; ++k) {
                    const RenderVertex& p = poly[k];
                    const RenderVertex& q = poly[(k + 1) % n];
                    const float dp = inside(p), dq = inside(q);
                    if (dp >= 0)
                        next[m++] = p;
                    if ((dp >= 0) != (dq >= 0))
                        next[m++] = Between(p, q, dp / (dp - dq));
                }
                std::copy(next, next + m, poly);
                n = m;
            };
            const float lu = static_cast<float>(iu), lv = static_cast<float>(iv);
            cut([lu](const RenderVertex& p) { return p.u - lu; });
            cut([lu](const RenderVertex& p) { return lu + 1 - p.u; });
            cut([lv](const RenderVertex& p) { return p.v - lv; });
            cut([lv](const RenderVertex& p) { return lv + 1 - p.v; });
            for (int k = 0; k < n; ++k) {
                poly[k].u = std::clamp(poly[k].u - lu, 0.0f, 1.0f);
                poly[k].v = std::clamp(poly[k].v - lv, 0.0f, 1.0f);
            }
            for (int k = 1; k + 1 < n; ++k) {
                batch_.push_back(ToSdl(poly[0]));
                batch_.push_back(ToSdl(poly[k]));
                batch_.push_back(ToSdl(poly[k + 1]));
            }
        }
}

void SdlGpuPainter::Flush()
{
    batchOpen_ = false;
    if (batch_.empty())
        return;
    const SDL_BlendMode blend = BlendOf(batchBlend_);
    if (batchTexture_)
        SDL_SetTextureBlendMode(batchTexture_, blend);
    else
        SDL_SetRenderDrawBlendMode(renderer_, blend);
    // A texture that could not be uploaded leaves its triangles out.
    if (!batchTextured_ || batchTexture_)
        SDL_RenderGeometry(renderer_, batchTexture_, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
    batch_.clear();
}

void SdlGpuPainter::set_clip(int x0, int y0, int x1, int y1)
{
    Flush();
    clip_ = Clip{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    const SDL_Rect r{clip_->x, clip_->y, clip_->w, clip_->h};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlGpuPainter::ResetClip()
{
    Flush();
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlGpuPainter::Pass(const ImagePass& pass)
{
    Flush();
    if (pass.kind == ImagePass::Kind::Multiply) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_MOD);
        SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(pass.r), static_cast<Uint8>(pass.g),
                               static_cast<Uint8>(pass.b), 255);
        SDL_RenderFillRect(renderer_, nullptr);
        return;
    }
    // The vignette: the edge colour over the frame, as opaque as the rasterizer darkens there.
    const std::uint32_t edge = pass.r << 16 | pass.g << 8 | pass.b;
    const bool stale = mask_.width != width_ || mask_.height != height_ || mask_.intensity != pass.intensity ||
                       mask_.radius != pass.radius || maskEdge_ != edge;
    if (!maskTexture_ || stale) {
        mask_.For(width_, height_, pass.intensity, pass.radius);
        maskEdge_ = edge;
        std::vector<std::uint32_t> pixels(mask_.keep.size());
        for (size_t i = 0; i < pixels.size(); ++i) {
            const std::uint32_t alpha = ((256u - mask_.keep[i]) * 255u + 128u) >> 8;
            pixels[i] = alpha << 24 | edge;
        }
        Release(maskTexture_);
        maskTexture_ = Upload(pixels.data(), width_, height_, false);
        if (!maskTexture_)
            return;
        SDL_SetTextureBlendMode(maskTexture_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderCopy(renderer_, maskTexture_, nullptr, nullptr);
}

} // namespace engine
