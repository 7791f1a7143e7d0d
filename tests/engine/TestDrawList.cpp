// The draw list and the rasterizer's painter: a frame cleared and drawn in two bands of rows
// at once is the frame cleared and drawn in one pass; a polygon that cannot change a pixel is
// left out.
#include "engine/render/DrawList.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/FramePainter.h"
#include "engine/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

TEST(SoftwarePainter, AFrameDrawnInBandsIsTheFrameDrawnInOnePass)
{
    // Translucent triangles, alpha-blended and added, crossing the middle row many times:
    // any pixel drawn twice, missed, or blended out of order shows.
    constexpr int width = 96, height = 160;
    std::uint32_t seed = 7;
    auto next = [&seed](int n) { return static_cast<int>((seed = seed * 1664525u + 1013904223u) >> 8) % n; };
    struct Triangle {
        RenderVertex a, b, c;
        DrawState state;
    };
    std::vector<Triangle> triangles;
    for (int i = 0; i < 120; ++i) {
        auto corner = [&] {
            RenderVertex v{static_cast<float>(next(width * 4)) / 4 - 8, static_cast<float>(next(height * 4)) / 4 - 8};
            v.r = static_cast<std::uint8_t>(next(256)), v.g = static_cast<std::uint8_t>(next(256));
            v.b = static_cast<std::uint8_t>(next(256)), v.a = static_cast<std::uint8_t>(40 + next(160));
            return v;
        };
        DrawState state;
        state.blend = i % 3 == 0 ? BlendMode::Additive : BlendMode::Alpha;
        triangles.push_back({corner(), corner(), corner(), state});
    }

    // The banded frame starts as noise: clearing it is part of the drawing.
    const Color background{0.1f, 0.1f, 0.2f, 1};
    FrameBuffer banded(width, height), whole(width, height);
    for (int i = 0; i < width * height; ++i)
        banded.data()[i] = 0xFF000000u | static_cast<std::uint32_t>(next(1 << 24));
    whole.Clear(background);
    DrawList list;
    CameraView view;
    view.width = width, view.height = height;
    list.Reset(view);
    Rasterizer raster(whole);
    for (const Triangle& t : triangles) {
        list.BeginItem(0, 0, t.state); // equal keys: drawn in the order added
        list.AddFrameTriangle(t.a, t.b, t.c);
        raster.DrawTriangle(t.a, t.b, t.c, t.state);
    }
    SoftwarePainter(banded).DrawItems(list, background);
    int touched = 0;
    for (int i = 0; i < width * height; ++i) {
        ASSERT_EQ(banded.data()[i], whole.data()[i]) << "pixel " << i % width << ", " << i / width;
        touched += banded.data()[i] != whole.data()[0];
    }
    EXPECT_GT(touched, width * height / 2);
}

TEST(DrawList, APolygonClearAtEveryCornerIsLeftOutWhereClearAddsNothing)
{
    CameraView view;
    view.width = 64, view.height = 64;
    const struct {
        BlendMode blend;
        std::uint8_t alphas[3];
        size_t triangles;
    } cases[] = {
        {BlendMode::Alpha, {0, 0, 0}, 0},
        {BlendMode::Additive, {0, 0, 0}, 0},
        {BlendMode::Alpha, {0, 0, 1}, 1},    // one corner shows: a fade across the triangle
        {BlendMode::Multiply, {0, 0, 0}, 1}, // multiplies whatever the alpha
        {BlendMode::Opaque, {0, 0, 0}, 1},   // draws its colour whatever the alpha
    };
    for (const auto& c : cases) {
        DrawList list;
        list.Reset(view);
        DrawState state;
        state.blend = c.blend;
        list.BeginItem(0, 0, state);
        RenderVertex v[3] = {{1, 1}, {40, 2}, {3, 50}};
        for (int i = 0; i < 3; ++i)
            v[i].a = c.alphas[i];
        list.AddFrameTriangle(v[0], v[1], v[2]);
        // The same through the camera: a quad in front of it.
        list.BeginItem(0, 0, state);
        ViewVertex q[4];
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < 4; ++i) {
            q[i].p = {corners[i][0], corners[i][1], 5};
            q[i].color.a = c.alphas[std::min(i, 2)] / 255.0f;
        }
        list.AddQuad(q[0], q[1], q[2], q[3]);
        EXPECT_EQ(list.triangleCount(), c.triangles * 3) << static_cast<int>(c.blend) << " " << int(c.alphas[2]);
        EXPECT_EQ(list.vertices().size(), c.triangles * 7) << "the vertices of a polygon left out go too";
    }
}
