// The play's pictures: the board's (100 pixels per unit), the game's icon and the item icons
// (0.6 units).
#include "content/ArtPictures.h"

#include "content/ArtKit.h"

#include <array>

namespace pictures {

using namespace artkit;

// ---------------------------------------------------------------------------------------------
// Board pictures (100 pixels per unit)

// A cut crystal `s` pixels across, centred on the canvas.
static void DrawCrystal(Compositor& c, float s)
{
    // The points are fractions of the crystal's width, with y upwards, so one table serves every
    // size: at s = 46 the left corner lies at -0.49 * 46 = -22.5 pixels.
    const V T1{-0.25f, 0.36f}, T2{0.25f, 0.36f}, G0{-0.49f, 0.1f}, G1{-0.16f, 0.1f}, G2{0.16f, 0.1f},
        G3{0.49f, 0.1f}, B{0, -0.47f};
    auto P = [&](std::vector<V> v) { return Scaled(std::move(v), s); };
    // G1 and G2 are left out because they lie inside the shape and only divide it into facets.
    // Outline and facets share the other corners, so moving a point above moves both together.
    const std::vector<V> outline = P({G0, T1, T2, G3, B});
    const std::vector<Facet> facets = {
        {P({G0, T1, G1}), Rgb(0xC8F6FF)},       {P({T1, T2, G2, G1}), Rgb(0xF2FDFF)},
        {P({T2, G3, G2}), Rgb(0x9FE6F7)},       {P({G0, G1, B}), Rgb(0x8CD9EE)},
        {P({G1, G2, B}), Rgb(0xD9FAFF)},        {P({G2, G3, B}), Rgb(0x62BCDB)},
    };
    c.Shadow([&](V p) { return Polygon(p, outline); }, {0, -1.5f}, 2.5f, 0.35f);
    // Distances are negative inside a shape, so taking 1 off grows it by a pixel. The facets drawn
    // next cover the middle and leave that pixel as a dark edge.
    c.Fill([&](V p) { return Polygon(p, outline) - 1.0f; }, Rgb(0x3F8FB5));
    Facets(c, outline, facets, Gray(1), 1.1f);
    Twinkle(c, {s * 0.22f, s * 0.3f}, 6 * s / 46, Gray(1));
}

Compositor Crystal()
{
    Compositor c(50, 50);
    DrawCrystal(c, 46);
    return c;
}

// The game's icon for the window and the desktop: a crystal on a raised night-blue tile, 128
// units square. `fullBleed` fills the whole square with the tile's face and keeps the crystal
// in the middle 80 %, for launchers that cut the icon to a shape of their own.
Compositor AppIconAt(float scale, bool fullBleed)
{
    Compositor c(128, 128, 1.2f, scale);
    // Box takes half sizes. At 70 the full-bleed tile passes the canvas edge at 64, which puts its
    // rim out of sight; at 60 the rounded tile keeps 4 units free on each side for the shadow.
    const Sdf tile = fullBleed ? Sdf([](V p) { return Box(p, {70, 70}, 0); })
                               : Sdf([](V p) { return Box(p, {60, 60}, 24); });
    if (!fullBleed)
        c.Shadow(tile, {0, -2}, 3, 0.4f);
    BodyStyle st;
    st.top = Rgb(0x4B3A8F);
    st.bottom = Rgb(0x1C1744);
    st.rim = Rgb(0x7E6FD6);
    st.rimWidth = 2;
    st.bevel = 8;
    st.relief = 0.5f;
    st.gloss = 0.18f;
    Body(c, tile, 60, -60, st);
    // At 68 the crystal is 0.98 * 68 = 66.6 units wide, well inside the middle 80 % (102 units);
    // at 92 it takes 90 of the rounded tile's 120.
    DrawCrystal(c, fullBleed ? 68 : 92);
    return c;
}

Compositor AppIcon() { return AppIconAt(1, false); }

Compositor Cell()
{
    Compositor c(96, 96);
    const Sdf tile = [](V p) { return Box(p, {46.5f, 46.5f}, 16); };
    BodyStyle st;
    st.top = Gray(1);
    st.bottom = Gray(0.86f);
    st.rim = Gray(0.7f);
    st.rimWidth = 1.6f;
    st.bevel = 7;
    st.relief = 0.45f;
    st.gloss = 0.12f;
    Body(c, tile, 46, -46, st);
    return c;
}

Compositor Highlight()
{
    Compositor c(100, 100);
    const Sdf square = [](V p) { return Box(p, {44, 44}, 17); };
    // The ring is 5.2 pixels wide, centred on the square's outline, and the glow fades to both
    // sides of it. Taking the larger of the two, not their sum, keeps the alpha from passing 1
    // where they overlap.
    c.Layer([&](V p) {
        const float d = square(p);
        const float ring = c.Cover(std::fabs(d) - 2.6f);
        const float glow = std::exp(-std::fabs(d) / 3.2f) * 0.55f;
        return Gray(1, std::max(ring, glow));
    });
    return c;
}

Compositor Dot()
{
    Compositor c(100, 100);
    c.Layer([&](V p) {
        const float d = Circle(p, 48.5f);
        const float t = Len(p) / 48.5f;
        return Gray(Mix(1.0f, 0.9f, t * t), c.Cover(d));
    });
    return c;
}

Compositor Pulse()
{
    Compositor c(100, 100);
    // The ring runs from radius 40.5 to 47.5. Holding d at 0 or more keeps the glow at a flat 0.45
    // within the ring, where the cover outweighs it, and lets it fade only outside.
    c.Layer([&](V p) {
        const float d = std::fabs(Circle(p, 44)) - 3.5f;
        const float glow = std::exp(-std::max(d, 0.0f) / 3.0f) * 0.45f;
        return Gray(1, std::max(c.Cover(d), glow));
    });
    return c;
}

Compositor Connector()
{
    Compositor c(100, 12);
    // Only y counts, so the bar runs at full strength to both ends of the canvas, without caps.
    c.Layer([&](V p) {
        const float d = std::fabs(p.y) - 5.2f;
        const float t = std::fabs(p.y) / 5.2f;
        return Gray(Mix(1.0f, 0.85f, t * t), c.Cover(d));
    });
    return c;
}

Compositor Exclamation()
{
    Compositor c(50, 50);
    const Sdf disc = [](V p) { return Circle(p, 22); };
    c.Shadow(disc, {0, -1.5f}, 2.5f, 0.35f);
    BodyStyle st;
    st.top = Rgb(0xFFE066);
    st.bottom = Rgb(0xFF8A1F);
    st.rim = Rgb(0xC9560B);
    st.rimWidth = 1.6f;
    st.bevel = 5;
    st.relief = 0.5f;
    st.gloss = 0.35f;
    Body(c, disc, 22, -22, st);
    const Sdf mark = [](V p) {
        // The 0.04 * y term tapers the bar, from a half width of 3.64 at y = -1 to 3.12 at y = 12.
        // Its lower end comes to about -4.8 and the dot begins at -6.4, which leaves a gap of 1.6
        // pixels.
        const float bar = std::min(Segment(p, {0, 12}, {0, -1}, 3.6f) + p.y * 0.04f, 1e9f);
        return std::min(bar, Circle(p - V{0, -10}, 3.6f));
    };
    // Cast after the body is drawn, so that it falls on the disc and not beneath it.
    c.Shadow(mark, {0.5f, -1.2f}, 1.5f, 0.3f);
    c.Fill(mark, Gray(1));
    return c;
}

Compositor Glow()
{
    Compositor c(130, 130);
    c.Layer([](V p) {
        const float t = Clamp01(Len(p) / 65);
        // The exponential alone is still 0.011 at t = 1 and would end in a faint edge. The second
        // factor is 1 up to t = 0.7 and falls to 0 at the canvas edge.
        const float a = std::exp(-t * t * 4.5f) * Smoothstep(1.0f, 0.7f, t);
        return Gray(1, a);
    });
    return c;
}

Compositor Token()
{
    Compositor c(80, 80);
    // The disc sits 0.6 above the circle that casts its shadow, hence the 37.6 and -36.4 given to
    // Body: 0.6 plus and minus the radius of 37.
    const Sdf disc = [](V p) { return Circle(p - V{0, 0.6f}, 37); };
    c.Shadow([](V p) { return Circle(p, 37); }, {0, -1.2f}, 2.2f, 0.4f);
    BodyStyle st;
    st.top = Gray(1);
    st.bottom = Gray(0.78f);
    st.rim = Gray(0.55f);
    st.rimWidth = 1.2f;
    st.bevel = 8;
    st.relief = 0.6f;
    st.gloss = 0.3f;
    Body(c, disc, 37.6f, -36.4f, st);
    // A shallow inner groove a little inside the rim, as on a pressed coin.
    c.Layer([&](V p) {
        const float d = std::fabs(Circle(p - V{0, 0.6f}, 28)) - 0.8f;
        // The groove's lower half gets a white line at 0.25 and its upper half a black one at
        // 0.12, as a hollow lit from above looks.
        const float lit = p.y < 0 ? 0.25f : 0.0f;
        return Gray(lit > 0 ? 1.0f : 0.0f, c.Cover(d) * (lit > 0 ? lit : 0.12f));
    });
    return c;
}

Compositor TokenFlash()
{
    Compositor c(90, 90);
    c.Layer([](V p) {
        const float r = Len(p);
        return Gray(1, Smoothstep(45, 24, r) * 0.95f);
    });
    return c;
}

// ---------------------------------------------------------------------------------------------
// Item icons (0.6 units): white emblems with a soft shadow, a darker rim and a lit bevel

static void Emblem(Compositor& c, const Sdf& shape, float top, float bottom)
{
    c.Shadow(shape, {0.4f, -1.6f}, 2.0f, 0.45f);
    BodyStyle st;
    st.top = Gray(1);
    st.bottom = Gray(0.86f);
    st.rim = Gray(0.55f);
    st.rimWidth = 1.3f;
    st.bevel = 4.5f;
    st.relief = 0.5f;
    st.gloss = 0.25f;
    // The ends in y are passed in because a distance function does not tell its own extent; an
    // icon whose shape changes in height needs its two numbers changed as well.
    Body(c, shape, top, bottom, st);
}

// A cut gem: its outline drawn dark, its facets in greys.
static void CutGem(Compositor& c, const std::vector<V>& outline, const std::vector<Facet>& facets)
{
    const Sdf shape = [&](V p) { return Polygon(p, outline); };
    c.Shadow(shape, {0.4f, -1.6f}, 2.0f, 0.45f);
    // The facets have to cover the whole outline, or this mid-grey shows through between them.
    c.Fill([&](V p) { return shape(p) - 1.0f; }, Gray(0.5f));
    Facets(c, outline, facets, Gray(1), 1.0f);
}

Compositor IconRuby()
{
    Compositor c(60, 60);
    Emblem(c, [](V p) { return Heart(p - V{0, 1.5f}, 44) + 0.5f; }, 22, -22);
    return c;
}

Compositor IconSapphire()
{
    Compositor c(60, 60);
    // The round end has radius 15 about y = -10 and so reaches -25; the tip ends at -10 + 33 + 1.5
    // = 24.5.
    Emblem(c, [](V p) { return UnevenCapsule(p - V{0, -10}, 15, 1.5f, 33); }, 24, -25);
    return c;
}

Compositor IconEmerald()
{
    Compositor c(60, 60);
    const Sdf leaf = [](V p) {
        const V q = Rot(p - V{1, 2}, -40);
        return std::min(Vesica(q, 25, 12.5f), Segment(q, {0, -18}, {0, -26}, 2.2f));
    };
    Emblem(c, leaf, 25, -24);
    // The midrib and two side veins, pressed into the blade.
    c.Layer([&](V p) {
        // This must stay the same transform as the leaf's. The sample point is moved and turned so
        // that blade and veins can both be written upright; another angle here would slide the
        // veins off the blade.
        const V q = Rot(p - V{1, 2}, -40);
        float d = Segment(q, {0, -15}, {0, 13}, 0.8f);
        d = std::min(d, Segment(q, {0, -3}, {-6, 5}, 0.6f));
        d = std::min(d, Segment(q, {0, 3}, {6, 10}, 0.6f));
        return Gray(0.66f, c.Cover(d) * 0.9f);
    });
    return c;
}

Compositor IconTopaz()
{
    Compositor c(60, 60);
    Emblem(c, [](V p) { return Star(p - V{0, -1}, 27, 5, 3.0f) + 2.0f; }, 25, -22);
    return c;
}

Compositor IconAmethyst()
{
    Compositor c(60, 60);
    // Unlike in DrawCrystal, s is here about half the width: the points run to 0.92 on either
    // side, which gives 0.92 * 27 = 24.8 pixels.
    const float s = 27;
    const V T1{-0.45f, 0.62f}, T2{0.45f, 0.62f}, G0{-0.92f, 0.22f}, G1{-0.3f, 0.22f}, G2{0.3f, 0.22f},
        G3{0.92f, 0.22f}, B{0, -0.9f};
    auto P = [&](std::vector<V> v) { return Scaled(std::move(v), s, {0, 2}); };
    CutGem(c, P({G0, T1, T2, G3, B}),
           {{P({G0, T1, G1}), Gray(0.9f)},
            {P({T1, T2, G2, G1}), Gray(1)},
            {P({T2, G3, G2}), Gray(0.78f)},
            {P({G0, G1, B}), Gray(0.8f)},
            {P({G1, G2, B}), Gray(0.95f)},
            {P({G2, G3, B}), Gray(0.66f)}});
    return c;
}

Compositor IconAmber()
{
    Compositor c(60, 60);
    const Sdf sun = [](V p) {
        float d = Circle(p, 12);
        for (int i = 0; i < 8; ++i) {
            // The rays begin at radius 17.5 - 3.4 = 14.1, clear of the disc's 12, and end at 26.9,
            // inside the canvas's 30.
            const float a = 22.5f + 45.0f * static_cast<float>(i);
            d = std::min(d, Segment(p, Polar(17.5f, a), Polar(23.5f, a), 3.4f));
        }
        return d;
    };
    Emblem(c, sun, 26, -26);
    return c;
}

Compositor IconTurquoise()
{
    Compositor c(60, 60);
    const Sdf plus = [](V p) {
        return Smin(Box(p, {8, 23}, 5), Box(p, {23, 8}, 5), 3);
    };
    Emblem(c, plus, 23, -23);
    return c;
}

Compositor IconRoseQuartz()
{
    Compositor c(60, 60);
    const Sdf flower = [](V p) {
        float d = 1e9f;
        for (int i = 0; i < 5; ++i)
            d = Smin(d, Circle(p - Polar(13, 90 + 72.0f * static_cast<float>(i)), 10.5f), 2.5f);
        // The larger of the flower and the negated circle cuts a hole of radius 5.5. The disc of
        // 4.5 laid in it below leaves a one-pixel ring open.
        return std::max(d, -Circle(p, 5.5f));
    };
    Emblem(c, flower, 25, -22);
    c.Layer([&](V p) { return Gray(0.93f, c.Cover(Circle(p, 4.5f))); });
    return c;
}

Compositor IconPearl()
{
    Compositor c(60, 60);
    const std::array<V, 3> centres = {V{-10, -7}, V{10, -7}, V{0, 10}};
    // The joined shape serves only the shadow, which is cast once before any pearl is drawn, so no
    // pearl throws a shadow on another.
    const Sdf all = [&](V p) {
        float d = 1e9f;
        for (V q : centres)
            d = std::min(d, Circle(p - q, 11));
        return d;
    };
    c.Shadow(all, {0.4f, -1.6f}, 2.0f, 0.45f);
    // Each pearl is a lit sphere; later pearls lie in front.
    for (V q : centres)
        c.Layer([&](V p) {
            const V n = (p - q) / 11.0f;
            // The qualifier marks this as the vector product and not the picture Dot() of this
            // namespace. The result is the squared distance from the pearl's centre, 1 at its
            // edge.
            const float rr = artkit::Dot(n, n);
            const float cover = c.Cover(Circle(p - q, 11));
            if (cover <= 0)
                return Color::clear();
            // The smoothed edge reaches slightly past the radius, where 1 - rr is negative;
            // without the clamp the root would be NaN.
            const float nz = std::sqrt(std::max(0.0f, 1 - rr));
            // The light comes from the upper left along a vector of nearly unit length. The
            // pearl's centre, facing the viewer, gets 0.73 and so a tone of 0.62 + 0.38 * 0.73 =
            // 0.90.
            const float diff = Clamp01(-0.4f * n.x + 0.55f * n.y + 0.73f * nz);
            const float shine = std::pow(Clamp01(1 - Len(n - V{-0.35f, 0.45f}) * 2.2f), 2.0f);
            const float tone = Mix(0.62f, 1.0f, diff) + shine * 0.4f;
            const float rim = Smoothstep(0.8f, 1.0f, std::sqrt(rr)) * 0.25f;
            return Gray(Clamp01(tone - rim), cover);
        });
    return c;
}

Compositor IconOnyx()
{
    Compositor c(60, 60);
    const std::vector<V> crown = {{-23, -16}, {23, -16}, {25, 14}, {13, 2}, {0, 20}, {-13, 2}, {-25, 14}};
    const Sdf shape = [&](V p) {
        float d = Polygon(p, crown) - 1.5f;
        for (V tip : {V{-25, 15}, V{0, 21}, V{25, 15}})
            d = std::min(d, Circle(p - tip, 4));
        const float band = Box(p - V{0, -19}, {23, 4}, 2);
        return std::min(d, band);
    };
    Emblem(c, shape, 25, -24);
    return c;
}

Compositor IconPeridot()
{
    Compositor c(60, 60);
    const Sdf clover = [](V p) {
        float d = std::min(Segment(p, {0, 0}, {7, -25}, 2.3f), Circle(p, 6));
        for (int i = 0; i < 4; ++i) {
            const float a = 45.0f + 90.0f * static_cast<float>(i);
            // Each leaf is a heart whose tip points at the middle.
            d = Smin(d, Heart(Rot(p - Polar(11, a), 90 - a), 20), 1.5f);
        }
        return d;
    };
    Emblem(c, clover, 24, -25);
    return c;
}

Compositor IconGarnet()
{
    Compositor c(60, 60);
    const std::vector<V> outer = RegularPolygon(6, 25, 90);
    const std::vector<V> table = RegularPolygon(6, 13, 90);
    std::vector<Facet> facets = {{table, Gray(1)}};
    const std::array<float, 6> tones = {0.92f, 0.84f, 0.7f, 0.62f, 0.72f, 0.86f};
    for (size_t i = 0; i < 6; ++i) {
        // Both hexagons start at 90 degrees, so corner i of one faces corner i of the other. The
        // wrap lets the sixth facet close the ring from corner 5 to corner 0.
        const size_t j = (i + 1) % 6;
        facets.push_back({{outer[i], outer[j], table[j], table[i]}, Gray(tones[i])});
    }
    CutGem(c, outer, facets);
    return c;
}

Compositor IconLapis()
{
    Compositor c(60, 60);
    const std::vector<V> tri = RegularPolygon(3, 22, 90);
    // Taking 4.5 off rounds the corners and grows the triangle. Its top comes to -2 + 22 + 4.5 =
    // 24.5 and its base to -2 - 11 - 4.5 = -17.5, hence the uneven 26 and -18.
    Emblem(c, [&](V p) { return Polygon(p - V{0, -2}, tri) - 4.5f; }, 26, -18);
    return c;
}

Compositor IconJade()
{
    Compositor c(60, 60);
    const std::vector<V> bolt = {{5, 26}, {-15, -3}, {-2, -3}, {-7, -26}, {15, 5}, {2, 5}};
    Emblem(c, [&](V p) { return Polygon(p, bolt) - 1.2f; }, 26, -26);
    return c;
}

Compositor IconSpinel()
{
    Compositor c(60, 60);
    const Sdf sparkle = [](V p) {
        const float big = Star(p - V{-3, -3}, 24, 4, 2.7f) - 1.2f;
        const float small = Star(p - V{16, 16}, 10, 4, 2.7f) - 0.6f;
        return std::min(big, small);
    };
    Emblem(c, sparkle, 25, -26);
    return c;
}

Compositor IconBronze()
{
    Compositor c(60, 60);
    // A flat top and sides that curve in to a point at the bottom.
    auto curve = [](V a, V ctrl, V b, float t) { return a * ((1 - t) * (1 - t)) + ctrl * (2 * t * (1 - t)) + b * (t * t); };
    std::vector<V> outline = {{-21, 21}, {0, 25}};
    // The right side runs down to the point at (0, -26), passing (16.75, -6.25) halfway. The left
    // side then climbs from i = 7 to 1, leaving out 8 and 0, whose points are already in the
    // outline and would add edges of no length.
    for (int i = 0; i <= 8; ++i)
        outline.push_back(curve({21, 21}, {23, -10}, {0, -26}, static_cast<float>(i) / 8));
    for (int i = 7; i >= 1; --i)
        outline.push_back(curve({-21, 21}, {-23, -10}, {0, -26}, static_cast<float>(i) / 8));
    const Sdf shape = [outline](V p) { return Polygon(p, outline) - 1.5f; };
    Emblem(c, shape, 26, -27);
    // An embossed chevron across the shield.
    c.Layer([&](V p) {
        // Joining both strokes before painting keeps their shared end at (0, -6) from being laid
        // on twice at 0.8.
        const float d = std::min(Segment(p, {-12, 4}, {0, -6}, 2.2f), Segment(p, {0, -6}, {12, 4}, 2.2f));
        return Gray(0.62f, c.Cover(d) * 0.8f);
    });
    return c;
}

Compositor IconMoonstone()
{
    Compositor c(60, 60);
    Emblem(c, [](V p) { return Moon(Rot(p - V{-2, 0}, 20), 11, 24, 20); }, 25, -25);
    return c;
}

} // namespace pictures
