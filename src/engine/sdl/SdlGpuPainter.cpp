#include "engine/sdl/SdlGpuPainter.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"

#include <SDL.h>
#include <SDL_opengles2.h>

#include <string>
#include <type_traits>
#include <vector>

namespace engine {

struct SdlGpuPainter::Framebuffers {
    PFNGLGENFRAMEBUFFERSPROC gen = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC remove = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bind = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC attach = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC check = nullptr;
    PFNGLGETINTEGERVPROC get = nullptr;
    GLuint window = 0; // the window's framebuffer

    // The calls, where the renderer is SDL's OpenGL ES 2 one and has them.
    static std::unique_ptr<Framebuffers> Load(SDL_Renderer* renderer)
    {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string(info.name) != "opengles2")
            return nullptr;
        auto gl = std::make_unique<Framebuffers>();
        bool all = true;
        auto load = [&all](auto& call, const char* name) {
            call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(SDL_GL_GetProcAddress(name));
            all = all && call;
        };
        load(gl->gen, "glGenFramebuffers");
        load(gl->remove, "glDeleteFramebuffers");
        load(gl->bind, "glBindFramebuffer");
        load(gl->attach, "glFramebufferTexture2D");
        load(gl->check, "glCheckFramebufferStatus");
        load(gl->get, "glGetIntegerv");
        if (!all)
            return nullptr;
        // A new renderer draws into the window: what is bound now is the window's.
        SDL_RenderFlush(renderer);
        GLint window = 0;
        gl->get(GL_FRAMEBUFFER_BINDING, &window);
        gl->window = static_cast<GLuint>(window);
        return gl;
    }
};

std::unique_ptr<SdlGpuPainter> SdlGpuPainter::Create(SDL_Renderer* renderer)
{
    if (!renderer || !SDL_RenderTargetSupported(renderer))
        return nullptr;
    return std::unique_ptr<SdlGpuPainter>(new SdlGpuPainter(renderer));
}

SdlGpuPainter::SdlGpuPainter(SDL_Renderer* renderer)
    : renderer_(renderer), gl_(Framebuffers::Load(renderer)), batch_(renderer),
      atlas_(renderer, [this](SDL_Texture* t) { batch_.FlushIfDrawing(t); })
{
}

SdlGpuPainter::~SdlGpuPainter()
{
    if (maskTexture_)
        SDL_DestroyTexture(maskTexture_);
    for (Frame& frame : frames_)
        Drop(frame);
}

bool SdlGpuPainter::Make(Frame& frame)
{
    if (!gl_) {
        frame.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    } else {
        // Drawn into as the window is, the texture holds the window's bytes: R, G, B, A.
        frame.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width_, height_);
        GLint texture = 0;
        if (frame.texture && SDL_GL_BindTexture(frame.texture, nullptr, nullptr) == 0) {
            gl_->get(GL_TEXTURE_BINDING_2D, &texture);
            SDL_GL_UnbindTexture(frame.texture);
        }
        if (texture) {
            gl_->gen(1, &frame.framebuffer);
            gl_->bind(GL_FRAMEBUFFER, frame.framebuffer);
            gl_->attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, static_cast<GLuint>(texture), 0);
            const bool complete = gl_->check(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
            gl_->bind(GL_FRAMEBUFFER, gl_->window);
            if (complete)
                return true;
        }
        // SDL's own binding still draws into its textures.
        Debug::Log("GPU frame: no framebuffer of its own; SDL's binds it each frame");
        for (Frame& other : frames_)
            Drop(other);
        gl_.reset();
        return Make(frame);
    }
    if (!frame.texture) {
        Debug::Log(std::string("GPU frame: ") + SDL_GetError());
        return false;
    }
    // The window shows the frame scaled, smoothly, and as it is (no blending).
    SDL_SetTextureScaleMode(frame.texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(frame.texture, SDL_BLENDMODE_NONE);
    return true;
}

void SdlGpuPainter::Drop(Frame& frame)
{
    if (frame.framebuffer)
        gl_->remove(1, &frame.framebuffer), frame.framebuffer = 0;
    if (frame.texture)
        SDL_DestroyTexture(frame.texture), frame.texture = nullptr;
}

void SdlGpuPainter::Bind(const Frame& frame)
{
    if (!frame.framebuffer) {
        SDL_SetRenderTarget(renderer_, frame.texture);
        return;
    }
    // What SDL has queued goes to the window first. SDL then takes the framebuffer for the
    // window's: the window's bottom rows are the texture's, drawn upside down.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
    gl_->bind(GL_FRAMEBUFFER, frame.framebuffer);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_RenderSetScale(renderer_, 1, 1);
    const SDL_Rect rows{0, h - height_, width_, height_};
    SDL_RenderSetViewport(renderer_, &rows);
}

void SdlGpuPainter::BindWindow()
{
    if (gl_) {
        SDL_RenderFlush(renderer_);
        gl_->bind(GL_FRAMEBUFFER, gl_->window);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_RenderSetViewport(renderer_, nullptr);
}

bool SdlGpuPainter::BeginFrame(int width, int height, const SDL_Rect* into)
{
    if (width != width_ || height != height_) {
        for (Frame& frame : frames_)
            Drop(frame);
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
    Frame& frame = frames_[current_];
    if (!frame.texture && !Make(frame))
        return false;
    ++frameCount_;
    Bind(frame);
    batch_.Begin(width, height);
    return true;
}

void SdlGpuPainter::EndFrame()
{
    batch_.ResetClip();
    BindWindow();
    atlas_.Expire(frameCount_);
}

void SdlGpuPainter::ShowFrame(const SDL_Rect& area)
{
    const Frame& frame = frames_[current_];
    SDL_RenderCopyEx(renderer_, frame.texture, nullptr, &area, 0, nullptr,
                     frame.framebuffer ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

bool SdlGpuPainter::ReadFrame(std::uint32_t* pixels, int pitchBytes)
{
    if (!frameTexture())
        return false;
    // Bound, the frame is the viewport's: SDL reads it top row first.
    Bind(frames_[current_]);
    const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, pitchBytes) == 0;
    BindWindow();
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
