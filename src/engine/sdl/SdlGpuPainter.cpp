#include "engine/sdl/SdlGpuPainter.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"

#include <SDL.h>

#include <vector>

namespace engine {

std::unique_ptr<SdlGpuPainter> SdlGpuPainter::Create(SDL_Renderer* renderer)
{
    if (!renderer || !SDL_RenderTargetSupported(renderer))
        return nullptr;
    return std::unique_ptr<SdlGpuPainter>(new SdlGpuPainter(renderer));
}

SdlGpuPainter::SdlGpuPainter(SDL_Renderer* renderer)
    : renderer_(renderer), batch_(renderer), atlas_(renderer, [this](SDL_Texture* t) { batch_.FlushIfDrawing(t); })
{
}

SdlGpuPainter::~SdlGpuPainter()
{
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
        // and to copy, and no framebuffer to switch to. The renderer's scale maps the frame's
        // pixels onto the area's (the viewport is given in the area's own pixels, at scale 1).
        ++frameCount_;
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetScale(renderer_, 1, 1);
        SDL_RenderSetViewport(renderer_, into);
        SDL_RenderSetScale(renderer_, static_cast<float>(into->w) / static_cast<float>(width),
                           static_cast<float>(into->h) / static_cast<float>(height));
        batch_.Begin(width, height);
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
    batch_.Begin(width, height);
    return true;
}

void SdlGpuPainter::EndFrame()
{
    batch_.ResetClip();
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_RenderSetViewport(renderer_, nullptr);
    atlas_.Expire(frameCount_);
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

void SdlGpuPainter::Clear(Color c)
{
    batch_.Flush();
    SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), 255);
    if (!intoWindow_) {
        SDL_RenderClear(renderer_);
        return;
    }
    // A clear would take the whole window: fill the frame's area, clip or none.
    batch_.Unclipped([this] {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, nullptr);
    });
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
    const SdlTextureAtlas::Placement place = atlas_.Place(state, frameCount_);
    batch_.Add(vertices, indices, indexCount, state, place);
}

void SdlGpuPainter::set_clip(int x0, int y0, int x1, int y1) { batch_.set_clip(x0, y0, x1, y1); }

void SdlGpuPainter::ResetClip() { batch_.ResetClip(); }

void SdlGpuPainter::Pass(const ImagePass& pass)
{
    batch_.Flush();
    if (pass.kind == ImagePass::Kind::Multiply) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_MOD);
        SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(pass.r), static_cast<Uint8>(pass.g),
                               static_cast<Uint8>(pass.b), 255);
        SDL_RenderFillRect(renderer_, nullptr);
        return;
    }
    // The vignette: the edge colour over the frame, as opaque as the rasterizer darkens there.
    const std::uint32_t edge = pass.r << 16 | pass.g << 8 | pass.b;
    const bool remade = mask_.For(width_, height_, pass.intensity, pass.radius);
    if (!maskTexture_ || remade || maskEdge_ != edge) {
        maskEdge_ = edge;
        std::vector<std::uint32_t> pixels(mask_.keep.size());
        for (size_t i = 0; i < pixels.size(); ++i) {
            const std::uint32_t alpha = ((256u - mask_.keep[i]) * 255u + 128u) >> 8;
            pixels[i] = alpha << 24 | edge;
        }
        atlas_.Release(maskTexture_);
        maskTexture_ = atlas_.Upload(pixels.data(), width_, height_, false);
        if (!maskTexture_)
            return;
        SDL_SetTextureBlendMode(maskTexture_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderCopy(renderer_, maskTexture_, nullptr, nullptr);
}

} // namespace engine
