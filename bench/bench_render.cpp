// One offscreen frame of a play-like scene at 540 × 960: a 9 × 9 board seen by the 3D play
// camera with fog (81 cells of six sprites and a ground tile each, 12 lines), under a HUD of
// five texts.
#include "engine/core/GameObject.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneRenderer.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

using namespace engine;

namespace {

// Paints a white square texture whose alpha is a function of u and v, both running from -1 to 1
// across it. They are taken at texel centres: at size 64 the first column has u = 0.5 / 64 * 2 - 1
// = -0.984 and the last 0.984, so the shapes come out symmetric.
std::shared_ptr<Sprite> MakeSprite(const std::function<float(float, float)>& alpha, int size = 64)
{
    auto t = std::make_shared<Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / size * 2 - 1, v = (y + 0.5f) / size * 2 - 1;
            // The shape functions overshoot on purpose of their steep edges: the disc gives nearly
            // 8 at its middle and about -3 in the corners. The clamp turns that into a solid core
            // and an empty outside.
            t->SetPixel(x, y, {1, 1, 1, std::clamp(alpha(u, v), 0.0f, 1.0f)});
        }
    return Sprite::Create(t, static_cast<float>(size));
}

// Adds a child whose sprite is turned 90 degrees about X, so that it lies flat on the board. The
// second component of the scale therefore stretches it along the board's Z. The renderer is
// returned so that the caller can still move the object.
SpriteRenderer* FlatSprite(const char* name, GameObject* parent, std::shared_ptr<Sprite> sprite, Vector3 scale,
                           Color color, int order)
{
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->set_localEulerAngles({90, 0, 0});
    o->transform()->set_localScale(scale);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->set_sprite(std::move(sprite));
    r->set_color(color);
    r->set_sortingOrder(order);
    return r;
}

// The one anchor point is passed for both anchors, and the box around the position is 400 by 80
// for every text.
Text* HudText(GameObject* canvas, const char* name, Vector2 anchor, Vector2 position, const std::string& text)
{
    GameObject* o = GameObject::Create(name, canvas);
    auto* rt = o->AddComponent<RectTransform>();
    rt->Set(anchor, anchor, {0.5f, 0.5f}, position, {400, 80});
    auto* t = o->AddComponent<Text>();
    t->set_text(text);
    t->set_fontSize(48);
    t->set_alignment(TextAnchor::MiddleCenter);
    return t;
}

// Builds the camera, fog, cells, lines and HUD, and hands the clock's text back through the
// reference so that the frame loop can change it.
void BuildScene(Text*& clock)
{
    const int n = 9;
    // Camera and fog both grow with the board through this. For n = 9 it is 4: the camera stands
    // at (-7.6, 12, -7.6) and the fog runs from 19 to 23. The board's centre is about 19.3 away
    // and its far corner about 22.9, so the far half fades without vanishing entirely.
    const float a = static_cast<float>(n - 5);
    GameObject* cam = GameObject::Create("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->set_clearFlags(CameraClearFlags::SolidColor);
    camera->set_backgroundColor({0.12f, 0.1f, 0.2f, 1});
    cam->transform()->set_localEulerAngles({60, 45, 0});
    cam->transform()->set_position({-(a + 3.6f), 2 * a + 4, -(a + 3.6f)});
    RenderSettings::set_fog(true);
    RenderSettings::set_fogMode(FogMode::Linear);
    RenderSettings::set_fogStartDistance(2 * a + 11);
    RenderSettings::set_fogEndDistance(2 * a + 15);
    // Same colour as the camera's background, so fogged cells fade into it.
    RenderSettings::set_fogColor({0.12f, 0.1f, 0.2f, 1});

    // The factor sets the edge's softness: times 8, alpha falls from 1 to 0 over the last eighth
    // of the radius. The square's 16 halves that band, and the glow has no factor, so it fades all
    // the way from its middle.
    auto disc = MakeSprite([](float u, float v) { return (1 - std::sqrt(u * u + v * v)) * 8; });
    auto diamond = MakeSprite([](float u, float v) { return (1 - std::fabs(u) - std::fabs(v)) * 8; });
    auto square = MakeSprite([](float u, float v) { return (1 - std::max(std::fabs(u), std::fabs(v))) * 16; });
    auto glow = MakeSprite([](float u, float v) { return 1 - std::sqrt(u * u + v * v); });
    auto groundMaterial = std::make_shared<Material>("Unlit");
    groundMaterial->set_color({0.25f, 0.22f, 0.35f, 1});
    const auto quad = Mesh::Quad();

    // Half the board's span, 4 for nine cells. Shifting the root by it puts cell (4, 4) at the
    // world's x = 0, z = 0, the point the camera's diagonal view is laid out around.
    const float half = (n - 1) / 2.0f;
    GameObject* cells = GameObject::Create("LatticeGUIRoot");
    cells->transform()->set_position({-half, -4, -half});
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            GameObject* cell = GameObject::Create("LatticeGUI(" + std::to_string(x) + "_" + std::to_string(y) + ")", cells);
            cell->transform()->set_localPosition({static_cast<float>(x), 0, static_cast<float>(y)});
            // The last argument layers the cell: ground -1, background 0, link bars 1, point 2,
            // crystal 3, glow 4. The lines further down use 5 to come over all of them.
            FlatSprite("background", cell, square, {0.92f, 0.92f, 1}, {0.35f, 0.3f, 0.5f, 1}, 0);
            FlatSprite("point", cell, disc, {0.3f, 0.3f, 1}, {1, 1, 1, 1}, 2);
            FlatSprite("crystal", cell, diamond, {0.45f, 0.45f, 1}, {0.6f, 0.9f, 1, 1}, 3);
            auto* up = FlatSprite("upLine", cell, square, {0.12f, 1, 1}, {0.8f, 0.8f, 0.9f, 1}, 1);
            // Half a cell along Z puts the bar's centre on the border with the next row; the right
            // bar does the same along X.
            up->transform()->set_localPosition({0, 0, 0.5f});
            auto* right = FlatSprite("rightLine", cell, square, {1, 0.12f, 1}, {0.8f, 0.8f, 0.9f, 1}, 1);
            right->transform()->set_localPosition({0.5f, 0, 0});
            FlatSprite("completeEffect", cell, glow, {0.9f, 0.9f, 1}, {1, 0.8f, 0.3f, 0.6f}, 4);
            GameObject* ground = GameObject::Create("ground", cell);
            // Slightly below the sprites, so that the tile does not share their plane.
            ground->transform()->set_localPosition({0, -0.05f, 0});
            ground->transform()->set_localEulerAngles({90, 0, 0});
            ground->AddComponent<MeshFilter>()->set_sharedMesh(quad);
            ground->AddComponent<MeshRenderer>()->set_sharedMaterial(groundMaterial);
            ground->GetComponent<MeshRenderer>()->set_sortingOrder(-1);
        }

    GameObject* lines = GameObject::Create("LineRoot");
    // Same origin as the cells' root, so a line's points can be written as cell coordinates.
    lines->transform()->set_position({-half, -4, -half});
    auto lineMaterial = std::make_shared<Material>("Line");
    for (int i = 0; i < 12; ++i) {
        GameObject* o = GameObject::Create("Line", lines);
        auto* line = o->AddComponent<LineRenderer>();
        // The points are local to the line's object; read as world positions they would miss the
        // shifted board.
        line->set_useWorldSpace(false);
        line->set_sharedMaterial(lineMaterial);
        line->material()->SetColor("_Color", {0.3f + 0.05f * i, 0.9f - 0.05f * i, 0.5f, 1});
        line->set_startWidth(0.25f);
        line->set_endWidth(0.25f);
        line->set_sortingOrder(5);
        const float row = static_cast<float>(i % n), col = static_cast<float>(i / n * 4);
        const Vector3 points[] = {{col, 0, row}, {col + 3, 0, row}, {col + 3, 0, std::min(row + 1, 8.0f)}};
        line->SetPositions(points);
    }

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    clock = HudText(canvasObject, "timeText", {0.5f, 1}, {0, -100}, "00:00:00");
    HudText(canvasObject, "targetText", {0, 1}, {240, -220}, "0/64");
    HudText(canvasObject, "linkText", {1, 1}, {-240, -220}, "0/12");
    HudText(canvasObject, "levelText", {0.5f, 1}, {0, -320}, "Level 27");
    HudText(canvasObject, "hintText", {0.5f, 0}, {0, 160}, "Join every pair");
}

void BM_PlaySceneFrame(benchmark::State& state)
{
    // The library may call this function several times while it settles the iteration count, so
    // each call starts from an empty engine and builds the scene anew.
    Engine::Reset();
    SdlBackend::Options options;
    options.headless = true;
    auto backend = SdlBackend::Open(options);
    Platform::Install(OpenSdlPlatform(false));
    Text* clock = nullptr;
    BuildScene(clock);
    // One frame before the loop keeps the scene's first-frame work out of the timing.
    Engine::Frame(*backend, 0);
    long frame = 0;
    char text[32];
    for (auto _ : state) {
        // Counts frames at 60 a second for the clock: frame 90 gives 90 / 60 = 1 second and 9000 /
        // 60 % 100 = 50 hundredths, "00:01:50". The minutes stay at 00.
        ++frame;
        // The clock's text changes every frame, as in a play.
        std::snprintf(text, sizeof text, "00:%02ld:%02ld", frame / 60 % 60, frame * 100 / 60 % 100);
        clock->set_text(text);
        Engine::Frame(*backend, 1.0 / 60.0);
        benchmark::DoNotOptimize(backend->frame().data());
    }
    // CRYSTAL_BENCH_SHOT=FILE keeps the last frame, to look at what was measured.
    if (const char* shot = std::getenv("CRYSTAL_BENCH_SHOT"))
        backend->SaveScreenshot(shot);
    // Taken from the last frame drawn, while the backend is still there to ask.
    state.counters["triangles"] = static_cast<double>(backend->sceneRenderer().lastTriangleCount());
    // The scene is cleared while the backend is still alive; the backend itself goes at the end of
    // the function.
    Engine::Reset();
    Platform::Install({});
}
BENCHMARK(BM_PlaySceneFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
