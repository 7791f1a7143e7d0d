// The interface's pictures: buttons, panels, icons, the hand, the big star, the curtain.
#include "content/ArtPictures.h"

#include "content/ArtKit.h"

namespace pictures {

using namespace artkit;

// ---------------------------------------------------------------------------------------------
// Interface pictures (native pixels at the 1080 × 1920 reference; drawn with wider edge ramps
// because the UI usually shows them shrunk)

// A raised button: a darker lip under the face, the face lit from above with a gloss.
static void RaisedButton(Compositor& c, const Sdf& face, float top, float bottom, float lip)
{
    const Sdf base = [&](V p) { return face(p + V{0, lip}); };
    c.Shadow(base, {0, -3}, 6, 0.3f);
    c.Fill(base, Gray(0.58f));
    BodyStyle st;
    st.top = Gray(1);
    st.bottom = Gray(0.84f);
    st.rim = Gray(0.66f);
    st.rimWidth = 2.5f;
    st.bevel = 14;
    st.relief = 0.35f;
    st.gloss = 0.32f;
    Body(c, face, top, bottom, st);
}

Compositor Button()
{
    Compositor c(360, 120, 2.0f);
    RaisedButton(c, [](V p) { return Box(p - V{0, 5}, {176, 52}, 46); }, 57, -47, 9);
    return c;
}

Compositor ButtonRound()
{
    Compositor c(140, 140, 2.0f);
    RaisedButton(c, [](V p) { return Circle(p - V{0, 4}, 64); }, 68, -60, 8);
    return c;
}

Compositor Panel()
{
    Compositor c(900, 1100, 2.0f);
    const Sdf outer = [](V p) { return Box(p - V{0, 4}, {438, 534}, 64); };
    const Sdf inner = [](V p) { return Box(p - V{0, 4}, {416, 512}, 46); };
    c.Shadow(outer, {0, -8}, 14, 0.35f);
    BodyStyle border;
    border.top = Gray(0.9f);
    border.bottom = Gray(0.74f);
    border.rim = Gray(0.56f);
    border.rimWidth = 2.5f;
    border.bevel = 14;
    border.relief = 0.4f;
    border.gloss = 0;
    Body(c, outer, 538, -530, border);
    c.Layer([&](V p) {
        const float d = inner(p);
        const float cover = c.Cover(d);
        if (cover <= 0)
            return Color::clear();
        const float t = Clamp01((516 - p.y) / 1024);
        Color col = Mix(Gray(1), Gray(0.93f), t);
        // An inner shadow under the border's top edge.
        col = Brighten(col, -0.4f * Relief(inner, p, 12));
        return WithAlpha(col, cover);
    });
    return c;
}

// A white glyph with a soft shadow on an icon of 96 pixels, drawn with a wide edge ramp.
static Compositor GlyphIcon(const Sdf& shape)
{
    Compositor c(96, 96, 2.0f);
    c.Shadow(shape, {0, -3}, 3, 0.28f);
    c.Fill(shape, Gray(1));
    return c;
}

Compositor IconPause()
{
    return GlyphIcon([](V p) { return std::min(Box(p - V{-14, 0}, {8, 30}, 5), Box(p - V{14, 0}, {8, 30}, 5)); });
}

Compositor IconHome()
{
    const std::vector<V> roof = {{-38, 4}, {0, 38}, {38, 4}};
    return GlyphIcon([&](V p) {
        const float r = Polygon(p, roof) - 3;
        const float walls = Box(p - V{0, -14}, {26, 24}, 4);
        const float door = Box(p - V{0, -32}, {8, 18}, 4);
        return std::max(std::min(r, walls), -door);
    });
}

// A curved arrow around the middle, from angle a0 to a1, its head at a1 (turning counter-clockwise
// when a1 > a0).
static float CurvedArrow(V p, float r, float a0, float a1, float th)
{
    const float arc = Arc(p, r, std::min(a0, a1), std::max(a0, a1), th);
    const float dir = a1 > a0 ? 1.0f : -1.0f;
    const V tip = Polar(r, a1);
    const V tangent = Polar(1, a1 + 90 * dir);
    const V normal = Polar(1, a1);
    const V at = tip + tangent * 4;
    const std::vector<V> head = {at + tangent * 16, at + normal * 16 - tangent * 4, at - normal * 16 - tangent * 4};
    return std::min(arc, Polygon(p, head) - 2);
}

Compositor IconRestart()
{
    return GlyphIcon([](V p) { return CurvedArrow(p - V{0, -2}, 28, 120, 400, 6.5f); });
}

Compositor IconNext()
{
    const std::vector<V> tri = {{-26, 30}, {22, 0}, {-26, -30}};
    return GlyphIcon([&](V p) {
        return std::min(Polygon(p - V{-2, 0}, tri) - 4, Box(p - V{30, 0}, {5, 30}, 4));
    });
}

static float MusicShape(V p)
{
    const V head1 = Rot(p - V{-20, -24}, 25), head2 = Rot(p - V{22, -16}, 25);
    float d = std::min(Box(head1, {12, 9}, 9), Box(head2, {12, 9}, 9));
    d = std::min(d, Box(p - V{-9, 2}, {3.5f, 26}, 2));
    d = std::min(d, Box(p - V{33, 10}, {3.5f, 26}, 2));
    const std::vector<V> beam = {{-12.5f, 26}, {36.5f, 36}, {36.5f, 24}, {-12.5f, 14}};
    return std::min(d, Polygon(p, beam) - 1.5f);
}

static float SoundShape(V p)
{
    static const std::vector<V> cone = {{-36, 12}, {-22, 12}, {-2, 30}, {-2, -30}, {-22, -12}, {-36, -12}};
    float d = Polygon(p, cone) - 3;
    d = std::min(d, Arc(p - V{-2, 0}, 16, -45, 45, 4.5f));
    d = std::min(d, Arc(p - V{-2, 0}, 31, -45, 45, 4.5f));
    return d;
}

// A glyph struck through from the top-left to the bottom-right corner, with a clear gap
// either side of the bar: the "off" picture of a switch.
static float StruckThrough(V p, float (*shape)(V))
{
    const float across = std::fabs(p.x + p.y) * 0.70710678f;
    const float along = std::fabs(p.x - p.y) * 0.70710678f;
    const float bar = std::max(across - 4.5f, along - 40.0f);
    return std::min(std::max(shape(p), 10.0f - across), bar);
}

Compositor IconMusic()
{
    return GlyphIcon(MusicShape);
}

Compositor IconMusicOff()
{
    return GlyphIcon([](V p) { return StruckThrough(p, MusicShape); });
}

Compositor IconSound()
{
    return GlyphIcon(SoundShape);
}

Compositor IconSoundOff()
{
    return GlyphIcon([](V p) { return StruckThrough(p, SoundShape); });
}

Compositor IconSettings()
{
    return GlyphIcon([](V p) {
        float d = Circle(p, 27);
        for (int i = 0; i < 8; ++i) {
            const float a = 45.0f * static_cast<float>(i);
            d = Smin(d, Box(Rot(p, -a) - V{33, 0}, {8, 8}, 3), 3);
        }
        return std::max(d, -Circle(p, 12));
    });
}

Compositor IconClose()
{
    return GlyphIcon([](V p) { return std::min(Segment(p, {-26, -26}, {26, 26}, 7.5f), Segment(p, {-26, 26}, {26, -26}, 7.5f)); });
}

Compositor IconRotate(bool left)
{
    return GlyphIcon([left](V p) {
        // An arrow over the top of the view, turning to the side it names.
        return left ? CurvedArrow(p - V{0, -8}, 30, 10, 170, 6.5f) : CurvedArrow(p - V{0, -8}, 30, 170, 10, 6.5f);
    });
}

Compositor IconUndo()
{
    // An arrow that turns back over the top to the left.
    return GlyphIcon([](V p) { return CurvedArrow(p - V{4, -10}, 26, -60, 160, 6.5f); });
}

Compositor IconHint()
{
    // A light bulb: a round glass, its neck and the screw base.
    return GlyphIcon([](V p) {
        const float glass = Smin(Circle(p - V{0, 10}, 24), Box(p - V{0, -14}, {11, 10}, 3), 6);
        const float base = std::min(Box(p - V{0, -30}, {12, 3}, 2), Box(p - V{0, -38}, {9, 3}, 2));
        return std::min(glass, base);
    });
}

Compositor Hand()
{
    // A hand pointing up with its first finger, the fingertip at the picture's top middle.
    return GlyphIcon([](V p) {
        const float finger = Segment(p, {0, 8}, {0, 38}, 8);
        const float palm = Box(p - V{8, -14}, {20, 20}, 9);
        const float thumb = Segment(p, {-10, -16}, {-24, 2}, 7);
        return Smin(Smin(finger, palm, 4), thumb, 4);
    });
}

Compositor StarBig()
{
    Compositor c(256, 256, 1.6f);
    GoldStar(c, 122);
    Twinkle(c, {70, 62}, 10, Gray(1, 0.9f));
    return c;
}

Compositor Curtain()
{
    Compositor c(270, 480, 1.4f);
    const float cw = 135, ch = 120;
    // Deep blue with broad diagonal bands of light, periodic over the tile.
    c.LayerTiled([&](V p) {
        const float band = 0.5f + 0.5f * std::sin(2 * kPi * (p.x / 270 + p.y / 480));
        return Mix(Rgb(0x0E1E4F), Rgb(0x1C3B86), 0.2f + 0.6f * band);
    });
    // Gems on a staggered lattice, so that they run in diagonal rows.
    auto local = [&](V p) {
        const int row = static_cast<int>(std::floor(p.y / ch));
        float x = p.x + ((row & 1) ? cw * 0.5f : 0);
        x = std::fmod(x, cw);
        if (x < 0)
            x += cw;
        const float y = p.y - static_cast<float>(row) * ch;
        return std::pair{V{x - cw * 0.5f, y - ch * 0.5f}, row};
    };
    const std::vector<V> gem = {{0, 30}, {20, 0}, {0, -30}, {-20, 0}};
    c.LayerTiled([&](V p) {
        const auto [q0, row] = local(p);
        const V q = Rot(q0, 30);
        const float d = Polygon(q, gem);
        const float glow = std::exp(-std::max(d, 0.0f) / 9) * 0.25f;
        if (d > 0)
            return Color{0.45f, 0.7f, 1.0f, glow};
        // Four facets: the upper left lit, the lower right in shade.
        const float tone = q.x < 0 ? (q.y > 0 ? 1.0f : 0.75f) : (q.y > 0 ? 0.85f : 0.55f);
        const Color col = Mix(Rgb(0x3A6FD8), Rgb(0xA9D4FF), tone);
        const float edge = Smoothstep(2.2f, 0.4f, std::min(std::fabs(q.x), std::fabs(q.y)));
        return WithAlpha(Mix(col, Rgb(0xE6F4FF), edge * 0.5f), 0.55f * c.Cover(d) + glow * (1 - c.Cover(d)));
    });
    return c;
}

Compositor White()
{
    Compositor c(4, 4);
    c.Layer([](V) { return Gray(1); });
    return c;
}

Compositor Fade()
{
    // Opaque at the top edge, easing out to nothing at the bottom edge.
    Compositor c(4, 64);
    c.Layer([](V p) { return Gray(1, Smoothstep(-32.0f, 32.0f, p.y)); });
    return c;
}

Compositor UnknownSquare()
{
    Compositor c(100, 100);
    c.Layer([](V) { return Gray(1); });
    return c;
}

} // namespace pictures
