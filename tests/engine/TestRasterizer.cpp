// The CPU rasterizer: shared edges are drawn once, textures are sampled where they should be,
// and blends give the colours they promise.
#include "engine/render/FrameBuffer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace engine;

namespace {

RenderVertex V(float x, float y, float u = 0, float v = 0, std::uint8_t gray = 255, std::uint8_t alpha = 255)
{
    RenderVertex out{x, y, u, v};
    out.r = out.g = out.b = gray;
    out.a = alpha;
    return out;
}

} // namespace

TEST(Rasterizer, TrianglesSharingAnEdgeCoverEachPixelOnce)
{
    // A fan of triangles around an odd centre, added at one step each: a pixel drawn twice
    // would read two steps, a gap none.
    FrameBuffer frame(64, 64);
    frame.Clear(Color::black());
    Rasterizer raster(frame);
    DrawState add;
    add.blend = BlendMode::Additive;
    const RenderVertex centre = V(31.3f, 30.7f, 0, 0, 40);
    const RenderVertex ring[] = {V(3.2f, 2.9f, 0, 0, 40), V(60.1f, 4.4f, 0, 0, 40), V(61.7f, 59.2f, 0, 0, 40),
                                 V(5.5f, 61.3f, 0, 0, 40)};
    for (int i = 0; i < 4; ++i)
        raster.DrawTriangle(centre, ring[i], ring[(i + 1) % 4], add);
    int once = 0, twice = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int level = static_cast<int>(frame.ReadPixel(x, y).r * 255 + 0.5f);
            once += level == 40;
            twice += level > 40;
        }
    EXPECT_EQ(twice, 0);
    EXPECT_GT(once, 50 * 50);
    // Inside the quad, nothing is missed.
    for (int y = 8; y < 56; ++y)
        for (int x = 8; x < 56; ++x)
            ASSERT_NEAR(frame.ReadPixel(x, y).r, 40.0f / 255, 1e-3f) << x << "," << y;
}

TEST(Rasterizer, AQuadDrawsExactlyItsTwoTriangles)
{
    // Flat convex quads fill as one polygon; the rest are drawn as their triangles. Either
    // way the frame must be the one the triangles (a, b, c) and (a, c, d) give: the same
    // pixels, the same texels, and colours that vary across it within a step of rounding (a
    // longer span steps its colour further).
    Texture texture(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            texture.SetPixel(x, y, {x / 6.0f, y / 4.0f, (x + y) % 2 ? 1.0f : 0.2f, (x * 5 + y * 3) % 4 / 3.0f});
    auto v = [](float x, float y, float u, float v, std::uint8_t gray = 230) { return V(x, y, u, v, gray, 200); };
    struct Case {
        const char* what;
        RenderVertex a, b, c, d;
        int tolerance = 0; // per channel
    } cases[] = {
        {"upright", v(3.3f, 4.6f, 0, 0), v(41.7f, 4.6f, 1, 0), v(41.7f, 29.2f, 1, 1), v(3.3f, 29.2f, 0, 1)},
        {"diamond", v(24.2f, 2.7f, 0, 0), v(45.6f, 20.1f, 1, 0), v(22.9f, 41.3f, 1, 1), v(1.5f, 23.9f, 0, 1)},
        {"thin and slanted", v(4.1f, 40.3f, 0, 0), v(44.8f, 8.2f, 1, 0), v(46.2f, 10.9f, 1, 1), v(5.5f, 43.0f, 0, 1)},
        {"counter-clockwise", v(3.3f, 29.2f, 0, 1), v(41.7f, 29.2f, 1, 1), v(41.7f, 4.6f, 1, 0), v(3.3f, 4.6f, 0, 0)},
        {"shaded across", v(3.3f, 4.6f, 0, 0, 40), v(41.7f, 4.6f, 1, 0, 240), v(41.7f, 29.2f, 1, 1, 240),
         v(3.3f, 29.2f, 0, 1, 40), 1},
        {"not flat: texture narrows", v(10.2f, 4.6f, 0, 0), v(34.7f, 4.6f, 1, 0), v(44.1f, 40.2f, 1, 1), v(2.3f, 40.2f, 0, 1)},
        {"not flat: a corner's colour", v(3.3f, 4.6f, 0, 0), v(41.7f, 4.6f, 1, 0), v(41.7f, 29.2f, 1, 1, 20), v(3.3f, 29.2f, 0, 1)},
        {"concave", v(4.4f, 4.1f, 0, 0), v(44.3f, 22.7f, 1, 0), v(4.9f, 43.6f, 1, 1), v(18.2f, 23.3f, 0, 1)},
        {"reaching out of the frame", v(-20.5f, -9.3f, 0, 0), v(70.2f, 5.4f, 1, 0), v(55.1f, 61.8f, 1, 1),
         v(-35.6f, 47.1f, 0, 1)},
    };
    auto channel = [](std::uint32_t p, int shift) { return static_cast<int>(p >> shift & 255); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const BlendMode blend : {BlendMode::Alpha, BlendMode::Additive}) {
            FrameBuffer quad(48, 48), triangles(48, 48);
            quad.Clear({0.1f, 0.2f, 0.3f, 1});
            triangles.Clear({0.1f, 0.2f, 0.3f, 1});
            const std::uint32_t ground = quad.data()[0];
            const DrawState state{&texture, blend, false};
            Rasterizer(quad).DrawQuad(c.a, c.b, c.c, c.d, state);
            Rasterizer pair(triangles);
            pair.DrawTriangle(c.a, c.b, c.c, state);
            pair.DrawTriangle(c.a, c.c, c.d, state);
            int drawn = 0;
            for (int i = 0; i < 48 * 48; ++i) {
                const std::uint32_t got = quad.data()[i], expected = triangles.data()[i];
                ASSERT_EQ(got == ground, expected == ground) << "pixel " << i % 48 << ", " << i / 48;
                for (const int shift : {0, 8, 16})
                    ASSERT_LE(std::abs(channel(got, shift) - channel(expected, shift)), c.tolerance)
                        << "pixel " << i % 48 << ", " << i / 48;
                drawn += got != ground;
            }
            EXPECT_GT(drawn, 100);
        }
    }
}

TEST(Rasterizer, TexturesAreSampledByTheirCoordinates)
{
    // Four texels: the quad's corners show them, whatever the triangle order.
    Texture texture(2, 2);
    texture.SetPixel(0, 0, {1, 0, 0, 1}); // bottom-left
    texture.SetPixel(1, 0, {0, 1, 0, 1});
    texture.SetPixel(0, 1, {0, 0, 1, 1}); // top-left
    texture.SetPixel(1, 1, {1, 1, 1, 1});
    FrameBuffer frame(40, 40);
    frame.Clear(Color::black());
    Rasterizer raster(frame);
    DrawState state;
    state.texture = &texture;
    // Frame rows run downwards and texture v from the top: the picture stays upright.
    const RenderVertex tl = V(0, 0, 0, 0), tr = V(40, 0, 1, 0), br = V(40, 40, 1, 1), bl = V(0, 40, 0, 1);
    raster.DrawTriangle(tl, br, tr, state);
    raster.DrawTriangle(bl, br, tl, state);
    const struct {
        int x, y;
        Color c;
    } expected[] = {{5, 5, {1, 0, 0}}, {35, 5, {0, 1, 0}}, {5, 35, {0, 0, 1}}, {35, 35, {1, 1, 1}}};
    for (const auto& e : expected) {
        const Color c = frame.ReadPixel(e.x, e.y);
        EXPECT_EQ(c, (Color{e.c.r, e.c.g, e.c.b, 1})) << e.x << "," << e.y;
    }
}

TEST(Rasterizer, BlendsMixAsPromised)
{
    struct Case {
        const char* what;
        BlendMode blend;
        bool gray;
        Color source; // drawn over mid gray
        Color expected;
    } cases[] = {
        {"half-transparent red", BlendMode::Alpha, false, {1, 0, 0, 0.5f}, {0.75f, 0.25f, 0.25f}},
        {"opaque blue", BlendMode::Alpha, false, {0, 0, 1, 1}, {0, 0, 1}},
        {"clear", BlendMode::Alpha, false, {1, 1, 1, 0}, {0.5f, 0.5f, 0.5f}},
        {"added red", BlendMode::Additive, false, {0.5f, 0, 0, 1}, {1, 0.5f, 0.5f}},
        {"multiplied by half", BlendMode::Multiply, false, {0.5f, 1, 0, 1}, {0.25f, 0.5f, 0}},
        {"red in gray tones", BlendMode::Alpha, true, {1, 0, 0, 1}, {77 / 255.0f, 77 / 255.0f, 77 / 255.0f}},
    };
    for (const Case& c : cases) {
        // Texture and vertex colour both carry the source: white texels under a colour.
        Texture texture(1, 1);
        texture.Fill(c.gray ? c.source : Color::white());
        FrameBuffer frame(8, 8);
        frame.Clear({0.5f, 0.5f, 0.5f, 1});
        Rasterizer raster(frame);
        DrawState state;
        state.texture = &texture;
        state.blend = c.blend;
        state.gray = c.gray;
        const Color tint = c.gray ? Color::white() : c.source;
        auto v = [&](float x, float y) {
            RenderVertex out{x, y, 0.5f, 0.5f};
            out.r = static_cast<std::uint8_t>(tint.r * 255 + 0.5f);
            out.g = static_cast<std::uint8_t>(tint.g * 255 + 0.5f);
            out.b = static_cast<std::uint8_t>(tint.b * 255 + 0.5f);
            out.a = static_cast<std::uint8_t>(tint.a * 255 + 0.5f);
            return out;
        };
        raster.DrawTriangle(v(0, 0), v(8, 0), v(0, 8), state);
        const Color got = frame.ReadPixel(1, 6);
        EXPECT_NEAR(got.r, c.expected.r, 2.5f / 255) << c.what;
        EXPECT_NEAR(got.g, c.expected.g, 2.5f / 255) << c.what;
        EXPECT_NEAR(got.b, c.expected.b, 2.5f / 255) << c.what;
    }
}

// A texture drawn one texel per pixel over a busy frame, with an odd width so that a row
// runs through the four-pixel groups, a pair and a last pixel alone: every pixel must come
// out as its blend defines it.
TEST(Rasterizer, TexturedSpansBlendEveryPixelAsDefined)
{
    constexpr int w = 13, h = 3;
    auto mul8 = [](std::uint32_t a, std::uint32_t b) { return (a * b + 255) >> 8; };
    auto channel = [](std::uint32_t p, int shift) { return (p >> shift) & 255u; };
    struct Case {
        BlendMode blend;
        std::uint32_t (*mix)(std::uint32_t under, std::uint32_t source, std::uint32_t alpha);
    };
    const Case cases[] = {
        {BlendMode::Alpha,
         [](std::uint32_t under, std::uint32_t source, std::uint32_t alpha) {
             const std::uint32_t v = source * alpha + under * (255 - alpha) + 128;
             return (v + (v >> 8)) >> 8;
         }},
        {BlendMode::Additive,
         [](std::uint32_t under, std::uint32_t source, std::uint32_t alpha) {
             return std::min<std::uint32_t>(255, under + ((source * alpha + 255) >> 8));
         }},
    };
    Texture texture(w, h);
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int i = 0; i < w * h; ++i) {
        // Clear and opaque texels among the others.
        const std::uint32_t alpha = i % 5 == 0 ? 0 : i % 7 == 0 ? 255 : next() >> 24;
        texture.mutableData()[i] = alpha << 24 | (next() >> 8 & 0xFFFFFFu);
    }
    const RenderVertex tint{0, 0, 0, 0, 200, 150, 100, 180};
    auto corner = [&tint](float x, float y) {
        RenderVertex v = tint;
        v.x = x * w, v.y = y * h, v.u = x, v.v = y;
        return v;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.blend));
        FrameBuffer frame(w, h);
        for (int i = 0; i < w * h; ++i)
            frame.data()[i] = 0xFF000000u | (next() >> 8 & 0xFFFFFFu);
        const std::vector<std::uint32_t> under(frame.data(), frame.data() + w * h);
        Rasterizer raster(frame);
        const DrawState state{&texture, c.blend, false};
        raster.DrawTriangle(corner(0, 0), corner(1, 0), corner(1, 1), state);
        raster.DrawTriangle(corner(0, 0), corner(1, 1), corner(0, 1), state);
        for (int i = 0; i < w * h; ++i) {
            const std::uint32_t t = texture.data()[i], d = under[static_cast<size_t>(i)];
            const std::uint32_t alpha = mul8(t >> 24, tint.a);
            std::uint32_t expected = d;
            if (alpha != 0)
                expected = 0xFF000000u | c.mix(channel(d, 16), mul8(channel(t, 16), tint.r), alpha) << 16 |
                           c.mix(channel(d, 8), mul8(channel(t, 8), tint.g), alpha) << 8 |
                           c.mix(channel(d, 0), mul8(channel(t, 0), tint.b), alpha);
            ASSERT_EQ(frame.data()[i], expected) << "pixel " << i % w << ", " << i / w;
        }
    }
}
