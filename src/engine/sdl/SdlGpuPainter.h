// Frames drawn on the GPU through SDL's accelerated renderer: each draw list's triangles go to
// SDL_RenderGeometry in order, batched while the texture and blend stay, and left out where
// they miss the clip; textures (texts included) are uploaded once and kept while they are
// drawn, small ones drawn frame after frame on shared pages so that more items batch; the
// vignette is a mask texture blended over the frame, a tint a multiplying fill, gray a gray
// copy of the texture. A frame shown at its own size is drawn straight into its area of the
// window; past the resolution cap it is drawn into a frame texture that the window shows
// scaled. Nothing is read back while a frame is drawn.
#pragma once

#include "engine/render/FramePainter.h"
#include "engine/render/ImagePass.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlGpuPainter final : public FramePainter {
public:
    // None when the renderer cannot draw into textures.
    static std::unique_ptr<SdlGpuPainter> Create(SDL_Renderer* renderer);
    ~SdlGpuPainter() override;
    SdlGpuPainter(const SdlGpuPainter&) = delete;
    SdlGpuPainter& operator=(const SdlGpuPainter&) = delete;

    // Starts drawing a frame of this size: into the window's area `into` when one is given
    // (of the frame's own size), else into the frame texture (made again on a new size).
    bool BeginFrame(int width, int height, const SDL_Rect* into);
    // Ends it: the renderer draws to the whole window again; textures not drawn for a while go.
    void EndFrame();
    // The last frame, when it was drawn into the frame texture.
    SDL_Texture* frameTexture() const { return intoWindow_ ? nullptr : frames_[current_]; }
    // The last frame's pixels, read back from the frame texture (screenshots and tests, never
    // a frame); false when the frame went straight to the window.
    bool ReadFrame(std::uint32_t* pixels, int pitchBytes);

    int width() const override { return width_; }
    int height() const override { return height_; }
    void Clear(Color c) override;
    void DrawItems(DrawList& list, std::optional<Color> background) override;
    void Pass(const ImagePass& pass) override;
    void set_clip(int x0, int y0, int x1, int y1) override;
    void ResetClip() override;
    void DrawTriangles(const RenderVertex* vertices, const std::uint32_t* indices, int indexCount,
                       const DrawState& state) override;

private:
    explicit SdlGpuPainter(SDL_Renderer* renderer);

    // A texture's place on a shared page, as of a round of filling the pages.
    struct Slot {
        int page, x, y;
        int area; // texels taken, border included
        long round;
    };
    struct Uploaded {
        SDL_Texture* color = nullptr; // of its own, until it moves to a page
        SDL_Texture* gray = nullptr;
        std::optional<Slot> slots[2]; // colour, gray
        std::uint64_t version = 0;
        long usedAt = 0, drawnSince = 0;
    };
    // Where a texture's texels lie in the SDL texture that holds them.
    struct Placement {
        SDL_Texture* texture = nullptr;
        float x = 0, y = 0;          // its top-left texel there
        float width = 1, height = 1; // its texels
        float holderWidth = 1, holderHeight = 1;
    };
    struct Page {
        SDL_Texture* texture;
        int x = 0, y = 0, shelf = 0; // where the next texture goes, and the shelf's height
    };
    // The state's texture uploaded, on a shared page or in a texture of its own.
    Placement Place(const DrawState& state);
    // Puts a texture on a page; false when none has room (the pages then start over if most of
    // what they hold is no longer drawn).
    bool Share(const Texture& texture, bool gray, Slot& slot);
    // Gives up a texture's place on its page.
    void Unshare(std::optional<Slot>& slot);
    // Pixels in the upload order, in gray when asked, with a border of `border` edge texels.
    const std::uint32_t* Prepare(const std::uint32_t* pixels, int width, int height, bool gray, int border);
    // A texture of these pixels: a spare one of their size filled again, or a new one.
    SDL_Texture* Upload(const std::uint32_t* pixels, int width, int height, bool gray);
    // Keeps a texture no longer drawn as a spare (a few of them), and forgets it.
    void Release(SDL_Texture*& texture);
    // Adds triangles to the batch (flushing it first when the state changes), as plain
    // vertices: a repeating texture is cut where it repeats, since SDL clamps.
    void Add(const RenderVertex* vertices, const std::uint32_t* indices, int indexCount, const DrawState& state);
    void AddTriangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, bool repeat);
    void Flush();

    SDL_Renderer* renderer_;
    // Two frames drawn in turn: a frame is drawn while the window still shows the last one,
    // so the GPU need not finish showing it first.
    SDL_Texture* frames_[2] = {nullptr, nullptr};
    int current_ = 0;
    bool intoWindow_ = false;
    // The clip rectangle set, kept to set again after a fill of the whole frame.
    struct Clip {
        int x, y, w, h;
    };
    std::optional<Clip> clip_;
    int width_ = 0, height_ = 0;
    long frameCount_ = 0;
    std::unordered_map<std::uint64_t, Uploaded> textures_; // by Texture::serial()
    struct Spare {
        SDL_Texture* texture;
        int width, height;
    };
    static constexpr size_t kMostSpare = 16;
    std::vector<Spare> spare_;
    // The order of a texture's bytes that the renderer takes fastest (an SDL_PixelFormatEnum),
    // and the pixels put in that order on their way.
    std::uint32_t uploadFormat_;
    std::vector<std::uint32_t> staging_;
    std::vector<SDL_Vertex> batch_;
    SDL_Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    bool batchTextured_ = false;
    bool batchOpen_ = false;
    std::vector<Page> pages_;
    long pagesRound_ = 0;
    long sharedLive_ = 0; // texels on the pages of textures still drawn
    // The vignette's mask at the frame's size, made again when its settings change.
    VignetteMask mask_;
    SDL_Texture* maskTexture_ = nullptr;
    std::uint32_t maskEdge_ = 0;
};

} // namespace engine
