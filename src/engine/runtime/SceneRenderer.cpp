/*
 * Turns the running scene into painter calls, in back-to-front layers: cameras, canvases, then GUI
 * labels. Each camera fills the one shared draw list, has it drawn, then runs its post-processing
 * passes before the next camera starts. The triangle count and background colour are gathered
 * along the way and stay readable until the next frame resets them.
 */
#include "engine/runtime/SceneRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FramePainter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcess.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"

#include <cmath>

namespace engine {

void SceneRenderer::Render(FramePainter& painter)
{
    lastTriangles_ = 0;
    background_ = Color::black();
    backgroundSet_ = false;
    // Without a camera nothing else would clear the frame, so it is cleared to black below.
    const std::vector<Camera*> cameras = Camera::allCameras();
    if (cameras.empty())
        painter.Clear(Color::black());
    for (Camera* camera : cameras)
        RenderCamera(*camera, painter);
    Canvas::DrawAll(painter);
    // The handlers must run before DrawLabels, which draws the labels they asked for.
    World::Get().RunGUI();
    DrawLabels(painter);
}

void SceneRenderer::RenderCamera(Camera& camera, FramePainter& painter)
{
    // The list is reused, so it has to be drawn before the next camera resets it.
    list_.Reset(camera.View());
    for (Renderer* r : Renderer::registered())
        if (r->isVisible())
            r->CollectGeometry(list_);
    for (ParticleSystem* p : ParticleSystem::registered())
        if (p->isActiveAndEnabled())
            p->CollectGeometry(list_);
    // Skybox clears to the plain background colour too; with other flags the camera draws over
    // what is already in the frame.
    const bool clears = camera.clearFlags() == CameraClearFlags::SolidColor || camera.clearFlags() == CameraClearFlags::Skybox;
    if (clears && !backgroundSet_)
        background_ = camera.backgroundColor(), backgroundSet_ = true;
    painter.DrawItems(list_, clears ? std::optional<Color>(camera.backgroundColor()) : std::nullopt);
    // Summed over the cameras: lists of 100 and 40 triangles leave 140.
    lastTriangles_ += list_.triangleCount();

    // Post-processing: the camera's image is handed to each pass on its object, in order.
    RenderTexture image(painter);
    // Iterates over a copy, so a pass may add or remove components meanwhile; the destroyed() test
    // skips one that an earlier pass destroyed.
    const auto components = camera.gameObject()->components();
    for (const auto& c : components)
        if (auto* pass = dynamic_cast<PostProcess*>(c.get()); pass && !pass->destroyed() && pass->isActiveAndEnabled())
            pass->OnRenderImage(&image, &image);
}

void SceneRenderer::DrawLabels(FramePainter& painter)
{
    for (const GUI::LabelCall& label : GUI::labels()) {
        const Rect& r = label.position;
        // A box has no texture and is filled with its colour; a text that yields no texture is
        // skipped.
        const auto texture =
            label.box ? nullptr : TextRasterizer::Get(nullptr, label.text, label.fontSize, FontStyle::Normal, 0);
        if (!texture && !label.box)
            continue;
        // Top-left origin already; the text is clipped to its rectangle.
        painter.set_clip(static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                        static_cast<int>(std::ceil(r.xMax())), static_cast<int>(std::ceil(r.yMax())));
        // Text keeps its texture's own size rather than stretching to the rectangle; a box takes
        // the rectangle's size.
        const float w = texture ? static_cast<float>(texture->width()) : r.width,
                    h = texture ? static_cast<float>(texture->height()) : r.height;
        // Channels are expected within 0 to 1 and are rounded to the nearest byte: 0.5 gives 127.5
        // + 0.5 = 128.
        auto v = [&](float x, float y, float u, float vv) {
            RenderVertex out{x, y, u, vv};
            out.r = static_cast<std::uint8_t>(label.color.r * 255 + 0.5f);
            out.g = static_cast<std::uint8_t>(label.color.g * 255 + 0.5f);
            out.b = static_cast<std::uint8_t>(label.color.b * 255 + 0.5f);
            out.a = static_cast<std::uint8_t>(label.color.a * 255 + 0.5f);
            return out;
        };
        DrawState state;
        // The state holds a bare pointer; the local `texture` keeps its object alive through
        // DrawQuad.
        state.texture = texture.get();
        const RenderVertex tl = v(r.x, r.y, 0, 0), tr = v(r.x + w, r.y, 1, 0), br = v(r.x + w, r.y + h, 1, 1),
                           bl = v(r.x, r.y + h, 0, 1);
        painter.DrawQuad(tl, tr, br, bl, state);
        painter.ResetClip();
    }
}

} // namespace engine
