#include "engine/sdl/SdlBatcher.h"

#include "engine/render/Texture.h"
#include "engine/sdl/SdlGpuFault.h"
#include "engine/sdl/SdlGpuTuning.h"

#include <algorithm>
#include <cmath>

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

} // namespace

void SdlBatcher::Begin(int width, int height)
{
    width_ = width, height_ = height;
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
}

void SdlBatcher::Add(const RenderVertex* vertices, const std::uint32_t* indices, int indexCount, const DrawState& state,
                     const SdlTextureAtlas::Placement& place)
{
    const bool textured = state.texture != nullptr;
    if (open_ && (place.texture != texture_ || state.blend != blend_ || textured != textured_))
        Flush();
    texture_ = place.texture;
    blend_ = state.blend;
    textured_ = textured;
    open_ = true;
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

void SdlBatcher::AddTriangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, bool repeat)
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
    if (static_cast<long>(u1 - u0) * (v1 - v0) > gpu_tuning::kMostPieces)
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

void SdlBatcher::Flush()
{
    open_ = false;
    if (batch_.empty())
        return;
    const SDL_BlendMode blend = BlendOf(blend_);
    if (texture_)
        SDL_SetTextureBlendMode(texture_, blend);
    else
        SDL_SetRenderDrawBlendMode(renderer_, blend);
    // A texture that could not be uploaded leaves its triangles out.
    if (!textured_ || texture_)
        SdlGpuFailed(SDL_RenderGeometry(renderer_, texture_, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0),
                     "drawing triangles");
    batch_.clear();
}

void SdlBatcher::set_clip(int x0, int y0, int x1, int y1)
{
    Flush();
    clip_ = Clip{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    const SDL_Rect r{clip_->x, clip_->y, clip_->w, clip_->h};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlBatcher::ResetClip()
{
    Flush();
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

} // namespace engine
