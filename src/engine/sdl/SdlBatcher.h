// Triangles on their way to the GPU: collected while the texture and the blend stay, then
// handed to SDL_RenderGeometry in one call; left out where they miss the clip, and cut where a
// repeating texture repeats, since SDL clamps.
#pragma once

#include "engine/render/Rasterizer.h"
#include "engine/sdl/SdlTextureAtlas.h"

#include <SDL.h>

#include <optional>
#include <vector>

namespace engine {

class SdlBatcher {
public:
    explicit SdlBatcher(SDL_Renderer* renderer) : renderer_(renderer) {}

    // A frame of this size begins, unclipped.
    void Begin(int width, int height);
    // Adds triangles whose texture lies at `place` (flushing the batch first when the state
    // changes).
    void Add(const RenderVertex* vertices, const std::uint32_t* indices, int indexCount, const DrawState& state,
             const SdlTextureAtlas::Placement& place);
    // Draws what is collected.
    void Flush();
    // Draws what is collected if it is drawn from `texture`, which is about to change.
    void FlushIfDrawing(SDL_Texture* texture)
    {
        if (open_ && texture_ == texture)
            Flush();
    }

    // The clip (frame pixels, top-left origin), set on the renderer too; none for the whole frame.
    void set_clip(int x0, int y0, int x1, int y1);
    void ResetClip();
    // Runs `fill` over the whole frame, clip or none.
    template <class F>
    void Unclipped(F&& fill)
    {
        if (clip_)
            SDL_RenderSetClipRect(renderer_, nullptr);
        fill();
        if (clip_) {
            const SDL_Rect r{clip_->x, clip_->y, clip_->w, clip_->h};
            SDL_RenderSetClipRect(renderer_, &r);
        }
    }

private:
    void AddTriangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, bool repeat);

    SDL_Renderer* renderer_;
    int width_ = 0, height_ = 0;
    struct Clip {
        int x, y, w, h;
    };
    std::optional<Clip> clip_;
    std::vector<SDL_Vertex> batch_;
    SDL_Texture* texture_ = nullptr;
    BlendMode blend_ = BlendMode::Alpha;
    bool textured_ = false;
    bool open_ = false;
};

} // namespace engine
