// The level map's pictures (100 pixels per unit).
#include "content/ArtPictures.h"

#include "content/ArtKit.h"

namespace pictures {

using namespace artkit;

// ---------------------------------------------------------------------------------------------
// Map pictures (100 pixels per unit)

Compositor LevelDisc()
{
    // Here and below the origin is the picture's centre and y goes up, so 120 pixels run from -60
    // to 60. Distances are negative inside a shape.
    Compositor c(120, 120);
    const Sdf disc = [](V p) { return Circle(p - V{0, 1}, 56); };
    const Sdf face = [](V p) { return Circle(p - V{0, 1}, 46); };
    c.Shadow([](V p) { return Circle(p, 56); }, {0, -1.5f}, 3, 0.4f);
    BodyStyle rim;
    rim.top = Gray(0.92f);
    rim.bottom = Gray(0.66f);
    rim.rim = Gray(0.5f);
    rim.rimWidth = 1.3f;
    rim.bevel = 7;
    rim.relief = 0.6f;
    rim.gloss = 0;
    // 57 and -55 are the top and bottom of the disc, 1 + 56 and 1 - 56, the span for the style's
    // top and bottom colours.
    Body(c, disc, 57, -55, rim);
    // The face sits a little lower than the rim: shaded at its top edge.
    c.Layer([&](V p) {
        const float d = face(p);
        const float cover = c.Cover(d);
        if (cover <= 0)
            return Color::clear();
        const float t = Clamp01((47 - p.y) / 92);
        Color col = Mix(Gray(1), Gray(0.86f), t);
        // The minus turns the relief round, so the face looks sunk where the rim looks raised.
        col = Brighten(col, -0.45f * Relief(face, p, 6));
        return WithAlpha(col, cover);
    });
    c.Layer([&](V p) {
        // The edges are reversed: 0 at the face's outline and 1 from 6 pixels inside, so the gloss
        // fades out before it meets the rim.
        const float inside = Smoothstep(0.0f, -6.0f, face(p));
        return Gray(1, 0.35f * inside * Gloss(p, {0, 28}, {36, 18}));
    });
    return c;
}

Compositor LevelLock()
{
    Compositor c(60, 60);
    const Sdf shackle = [](V p) { return Arc(p - V{0, 6}, 12, 0, 180, 3.8f); };
    // The legs end at -2, inside the body, whose top is at 4; drawing the body after the bar hides
    // their ends.
    const Sdf shackleLegs = [](V p) {
        return std::min(Segment(p, {-12, 6}, {-12, -2}, 3.8f), Segment(p, {12, 6}, {12, -2}, 3.8f));
    };
    const Sdf bar = [&](V p) { return std::min(shackle(p), shackleLegs(p)); };
    const Sdf body = [](V p) { return Box(p - V{0, -11}, {20, 15}, 5); };
    const Sdf all = [&](V p) { return std::min(bar(p), body(p)); };
    // One shadow for the joined shape, laid first, so that the body casts none on the shackle.
    c.Shadow(all, {0.4f, -1.6f}, 2, 0.45f);
    BodyStyle metal;
    metal.top = Gray(0.95f);
    metal.bottom = Gray(0.7f);
    metal.rim = Gray(0.45f);
    metal.rimWidth = 1.2f;
    metal.bevel = 3;
    metal.relief = 0.6f;
    metal.gloss = 0;
    Body(c, bar, 22, -2, metal);
    BodyStyle st;
    st.top = Gray(1);
    st.bottom = Gray(0.8f);
    st.rim = Gray(0.5f);
    st.rimWidth = 1.3f;
    st.bevel = 4;
    st.relief = 0.55f;
    st.gloss = 0.3f;
    Body(c, body, 4, -26, st);
    const Sdf keyhole = [](V p) {
        return Smin(Circle(p - V{0, -8}, 4.2f), Box(p - V{0, -15}, {1.8f, 5}, 1.5f), 1.5f);
    };
    c.Fill(keyhole, Gray(0.35f));
    return c;
}

Compositor StarOn()
{
    Compositor c(50, 50);
    GoldStar(c, 24);
    return c;
}

Compositor StarOff()
{
    Compositor c(50, 50);
    const Sdf star = [](V p) { return Star(p - V{0, -1.4f}, 23, 5, 2.6f) + 1.0f; };
    c.Fill(star, Gray(0.25f, 0.3f));
    // Covers distances from -3.2 to 0, so the line lies wholly inside the star's edge.
    c.Layer([&](V p) { return Gray(0.7f, c.Cover(std::fabs(star(p) + 1.6f) - 1.6f)); });
    return c;
}

Compositor Marker()
{
    Compositor c(80, 100);
    // A map pin: a round head narrowing to a point at the bottom.
    const Sdf pin = [](V p) { return UnevenCapsule(V{p.x, -p.y} - V{0, -20}, 30, 2, 62); };
    // A flat ellipse under the pin's tip, with radii of 22 and 5 and its centre at -44, darkest in
    // the middle. It is drawn first, so the pin stands on it.
    c.Layer([](V p) {
        const V q{p.x / 22, (p.y + 44) / 5};
        return Gray(0, 0.35f * Smoothstep(1.0f, 0.2f, Len(q)));
    });
    c.Shadow(pin, {0.8f, -2.0f}, 2.5f, 0.35f);
    BodyStyle st;
    st.top = Rgb(0xFF7A7F);
    st.bottom = Rgb(0xD92B3A);
    st.rim = Rgb(0x9E1B28);
    st.rimWidth = 1.6f;
    st.bevel = 8;
    st.relief = 0.45f;
    st.gloss = 0.3f;
    Body(c, pin, 50, -44, st);
    c.Layer([&](V p) {
        const V q = p - V{0, 20};
        const float d = Circle(q, 13);
        const float cover = c.Cover(d);
        // Grey at the top of the dot and white at the bottom, so it looks hollow: a q.y of 13
        // gives 0, and -13 gives 1.
        return WithAlpha(Mix(Rgb(0xD9DDE6), Gray(1), Clamp01(0.5f - q.y / 26)), cover);
    });
    c.Layer([&](V p) { return Gray(0, 0.25f * c.Cover(std::fabs(Circle(p - V{0, 20}, 13)) - 0.8f)); });
    return c;
}

Compositor Cloud()
{
    Compositor c(300, 180);
    const Sdf blob = [](V p) {
        float d = Box(p - V{0, -38}, {118, 24}, 24);
        d = Smin(d, Circle(p - V{-70, -15}, 42), 18);
        d = Smin(d, Circle(p - V{-10, 18}, 58), 18);
        d = Smin(d, Circle(p - V{62, -2}, 46), 18);
        d = Smin(d, Circle(p - V{100, -30}, 30), 14);
        return d;
    };
    c.Layer([&](V p) {
        const float d = blob(p);
        // A soft edge 16 pixels wide, from 6 outside the outline to 10 inside; at 2 inside, the
        // cover is half.
        const float a = Smoothstep(6.0f, -10.0f, d);
        if (a <= 0)
            return Color::clear();
        const float t = Clamp01((70 - p.y) / 140);
        // Squaring t holds the upper part near white: at y = 0, t is 0.5 but the share of blue
        // only 0.25.
        Color col = Mix(Gray(1), Color{0.86f, 0.9f, 0.96f, 1}, t * t);
        col = Brighten(col, 0.25f * Relief(blob, p, 26));
        return WithAlpha(col, a * 0.96f);
    });
    return c;
}

Compositor PathDot()
{
    Compositor c(26, 26);
    const Sdf dot = [](V p) { return Circle(p - V{0, 0.5f}, 10.5f); };
    c.Shadow([](V p) { return Circle(p, 10.5f); }, {0, -1}, 1.5f, 0.3f);
    BodyStyle st;
    st.top = Gray(1);
    st.bottom = Gray(0.82f);
    st.rim = Gray(0.6f);
    st.rimWidth = 1;
    st.bevel = 4;
    st.relief = 0.5f;
    st.gloss = 0.25f;
    // 11 and -10 are the dot's centre height of 0.5 plus and minus its radius of 10.5.
    Body(c, dot, 11, -10, st);
    return c;
}

Compositor Sparkle()
{
    Compositor c(40, 40);
    c.Layer([&](V p) {
        const float d = Star(p, 19, 4, 3.4f) - 0.5f;
        // The glow is 0.6 at the centre, 0.15 at 7 pixels and nothing from 14 on. The larger of
        // glow and star is taken, so the two do not add up.
        const float glow = std::pow(Clamp01(1 - Len(p) / 14), 2.0f) * 0.6f;
        return Gray(1, std::max(c.Cover(d), glow));
    });
    return c;
}

} // namespace pictures
