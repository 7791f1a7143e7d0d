// The game's pictures, drawn with signed distances: every edge is a smooth coverage ramp,
// raised shapes are lit from the top left, and most are grey so that renderers tint them.
#include "content/Art.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::Color;
using V = engine::Vector2;
using Sdf = std::function<float(V)>;

constexpr float kPi = 3.14159265358979f;

// ---------------------------------------------------------------------------------------------
// Small maths

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Smoothstep(float e0, float e1, float x)
{
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
float Mix(float a, float b, float t) { return a + (b - a) * t; }
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, Clamp01(t)); }
Color Gray(float v, float a = 1) { return {v, v, v, a}; }
Color Rgb(unsigned rgb, float a = 1)
{
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }
Color Brighten(Color c, float k)
{
    return {Clamp01(c.r + k), Clamp01(c.g + k), Clamp01(c.b + k), c.a};
}

float Len(V p) { return p.magnitude(); }
float Dot(V a, V b) { return V::Dot(a, b); }
V Abs(V p) { return {std::fabs(p.x), std::fabs(p.y)}; }
// Turned counter-clockwise by `deg` degrees.
V Rot(V p, float deg)
{
    const float a = deg * kPi / 180, c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}
V Polar(float radius, float deg) { return Rot({radius, 0}, deg); }

// ---------------------------------------------------------------------------------------------
// Signed distances (negative inside), in pixels

float Circle(V p, float r) { return Len(p) - r; }

// A box of half-size `half` with corners rounded by `r`.
float Box(V p, V half, float r)
{
    const V q = Abs(p) - half + V{r, r};
    return Len({std::max(q.x, 0.0f), std::max(q.y, 0.0f)}) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Segment(V p, V a, V b, float r)
{
    const V pa = p - a, ba = b - a;
    const float h = Clamp01(Dot(pa, ba) / Dot(ba, ba));
    return Len(pa - ba * h) - r;
}

float Polygon(V p, const std::vector<V>& v)
{
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const V e = v[j] - v[i], w = p - v[i];
        const V b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
        d = std::min(d, Dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            s = -s;
    }
    return s * std::sqrt(d);
}

// A star of `n` points of radius `r`, pointing up; `m` in 2..n sets how deep the notches are.
float Star(V p, float r, int n, float m)
{
    const float an = kPi / static_cast<float>(n), en = kPi / m;
    const V acs{std::cos(an), std::sin(an)}, ecs{std::cos(en), std::sin(en)};
    float bn = std::fmod(std::atan2(p.x, p.y), 2 * an);
    if (bn < 0)
        bn += 2 * an;
    bn -= an;
    V q = V{std::cos(bn), std::fabs(std::sin(bn))} * Len(p);
    q -= acs * r;
    q += ecs * std::clamp(-Dot(q, ecs), 0.0f, r * acs.y / ecs.y);
    return Len(q) * (q.x < 0 ? -1.0f : 1.0f);
}

// A ring of radius `r` and half-thickness `th`, from angle a0 to a1 (degrees, counter-clockwise), round ends.
float Arc(V p, float r, float a0, float a1, float th)
{
    float a = std::atan2(p.y, p.x) * 180 / kPi;
    while (a < a0)
        a += 360;
    if (a <= a1)
        return std::fabs(Len(p) - r) - th;
    return std::min(Len(p - Polar(r, a0)), Len(p - Polar(r, a1))) - th;
}

// A heart of height about `s`, its tip at (0, -s/2).
float Heart(V p, float s)
{
    V q = p / s + V{0, 0.5f};
    q.x = std::fabs(q.x);
    float d;
    if (q.y + q.x > 1) {
        const V c = q - V{0.25f, 0.75f};
        d = std::sqrt(Dot(c, c)) - std::sqrt(2.0f) / 4;
    } else {
        const V a = q - V{0, 1};
        const V b = q - V{1, 1} * (0.5f * std::max(q.x + q.y, 0.0f));
        d = std::sqrt(std::min(Dot(a, a), Dot(b, b))) * (q.x - q.y < 0 ? -1.0f : 1.0f);
    }
    return d * s;
}

// A round end of radius r1 at the origin joined to one of radius r2 at (0, h).
float UnevenCapsule(V p, float r1, float r2, float h)
{
    p.x = std::fabs(p.x);
    const float b = (r1 - r2) / h, a = std::sqrt(1 - b * b);
    const float k = Dot(p, {-b, a});
    if (k < 0)
        return Len(p) - r1;
    if (k > a * h)
        return Len(p - V{0, h}) - r2;
    return Dot(p, {a, b}) - r1;
}

// A lens of two arcs of radius r whose centres are ±d apart on x: pointed at top and bottom.
float Vesica(V p, float r, float d)
{
    p = Abs(p);
    const float b = std::sqrt(r * r - d * d);
    return (p.y - b) * d > p.x * b ? Len(p - V{0, b}) : Len(p - V{-d, 0}) - r;
}

// A crescent: the disc of radius ra less the disc of radius rb moved d along x.
float Moon(V p, float d, float ra, float rb)
{
    p.y = std::fabs(p.y);
    const float a = (ra * ra - rb * rb + d * d) / (2 * d);
    const float b = std::sqrt(std::max(ra * ra - a * a, 0.0f));
    if (d * (p.x * b - p.y * a) > d * d * std::max(b - p.y, 0.0f))
        return Len(p - V{a, b});
    return std::max(Len(p) - ra, -(Len(p - V{d, 0}) - rb));
}

float Smin(float a, float b, float k)
{
    const float h = Clamp01(0.5f + 0.5f * (b - a) / k);
    return Mix(b, a, h) - k * h * (1 - h);
}

std::vector<V> Scaled(std::vector<V> points, float s, V at = {})
{
    for (V& p : points)
        p = p * s + at;
    return points;
}

std::vector<V> RegularPolygon(int n, float r, float startDeg)
{
    std::vector<V> points;
    for (int i = 0; i < n; ++i)
        points.push_back(Polar(r, startDeg + 360.0f * static_cast<float>(i) / static_cast<float>(n)));
    return points;
}

// ---------------------------------------------------------------------------------------------
// The canvas: layers composed front over back, premultiplied while drawing

class Canvas {
public:
    // `aa`: the width of the edge ramp in pixels (wider for pictures that are shown shrunk).
    // `scale`: pixels per unit of the drawing, for a picture drawn larger than designed; the
    // shapes keep their coordinates and the edge ramp stays `aa` pixels wide.
    Canvas(int width, int height, float aa = 1.2f, float scale = 1)
        : w_(static_cast<int>(std::lround(width * scale))), h_(static_cast<int>(std::lround(height * scale))),
          aa_(aa / scale), scale_(scale), pixels_(static_cast<size_t>(w_) * static_cast<size_t>(h_), Color::clear())
    {
    }

    int width() const { return w_; }
    int height() const { return h_; }
    // How much of a pixel lies inside a shape at signed distance d.
    float Cover(float d) const { return Smoothstep(0.5f * aa_, -0.5f * aa_, d); }

    // Lays `shade(p)` (straight colour, its alpha the coverage) over every pixel; p is the pixel
    // centre from the middle of the canvas, y up.
    template <class F>
    void Layer(F shade)
    {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const V p{(static_cast<float>(x) + 0.5f - w_ * 0.5f) / scale_,
                          (static_cast<float>(y) + 0.5f - h_ * 0.5f) / scale_};
                Over(x, y, shade(p));
            }
    }

    // Lays the same layer at every offset, for pictures that tile.
    template <class F>
    void LayerTiled(F shade)
    {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const V p{(static_cast<float>(x) + 0.5f) / scale_, (static_cast<float>(y) + 0.5f) / scale_};
                Over(x, y, shade(p));
            }
    }

    void Fill(const Sdf& sdf, Color c)
    {
        Layer([&](V p) { return WithAlpha(c, Cover(sdf(p))); });
    }

    // A soft shadow of the shape, moved by `offset` and blurred over `blur` pixels.
    void Shadow(const Sdf& sdf, V offset, float blur, float alpha)
    {
        Layer([&](V p) { return Gray(0, alpha * Smoothstep(blur, -blur, sdf(p - offset))); });
    }

    std::shared_ptr<engine::Texture> ToTexture(const std::string& name) const
    {
        auto texture = std::make_shared<engine::Texture>(w_, h_);
        texture->set_name(name);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const Color& c = pixels_[Index(x, y)];
                const Color straight = c.a > 1e-5f ? Color{c.r / c.a, c.g / c.a, c.b / c.a, c.a} : Color::clear();
                texture->SetPixel(x, y, straight);
            }
        return texture;
    }

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x); }

    void Over(int x, int y, Color c)
    {
        const float a = Clamp01(c.a);
        if (a <= 0)
            return;
        Color& d = pixels_[Index(x, y)];
        d = {c.r * a + d.r * (1 - a), c.g * a + d.g * (1 - a), c.b * a + d.b * (1 - a), a + d.a * (1 - a)};
    }

    int w_, h_;
    float aa_, scale_;
    std::vector<Color> pixels_; // premultiplied, rows from the bottom up
};

// The outward direction of a shape's edge near p.
V Gradient(const Sdf& sdf, V p)
{
    constexpr float e = 0.5f;
    return V{sdf(p + V{e, 0}) - sdf(p - V{e, 0}), sdf(p + V{0, e}) - sdf(p - V{0, e})}.normalized();
}

// The light on a raised shape at p, less the light on its flat top: the shape's rim rises over
// `width` pixels, lit from the top left. Positive on lit slopes, negative on shaded ones.
float Relief(const Sdf& sdf, V p, float width)
{
    const float t = Clamp01(-sdf(p) / width);
    const float slope = 1.6f * (1 - t) * (1 - t);
    const V g = Gradient(sdf, p) * slope;
    constexpr float lx = -0.42f, ly = 0.62f, lz = 0.66f;
    const float n = std::sqrt(g.x * g.x + g.y * g.y + 1);
    return (g.x * lx + g.y * ly + lz) / n - lz;
}

// A glossy reflection: bright at the top of the shape, fading towards its middle.
float Gloss(V p, V centre, V radii)
{
    const V q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
    const float r = Len(q);
    return Smoothstep(1.0f, 0.6f, r) * Smoothstep(-1.0f, 0.7f, q.y);
}

// A raised, bevelled body with a gradient from top to bottom, a rim and a gloss.
struct BodyStyle {
    Color top = Gray(1);
    Color bottom = Gray(0.82f);
    Color rim = Gray(0.62f);
    float rimWidth = 1.5f;
    float bevel = 6;
    float relief = 0.55f;
    float gloss = 0.3f;
};

void Body(Canvas& c, const Sdf& sdf, float top, float bottom, const BodyStyle& s)
{
    c.Layer([&](V p) {
        const float d = sdf(p);
        const float cover = c.Cover(d);
        if (cover <= 0)
            return Color::clear();
        const float t = Clamp01((top - p.y) / (top - bottom));
        Color col = Mix(s.top, s.bottom, t);
        col = Brighten(col, s.relief * Relief(sdf, p, s.bevel));
        const float rim = s.rimWidth > 0 ? Smoothstep(-s.rimWidth - 0.8f, -s.rimWidth + 0.4f, d) : 0.0f;
        col = Mix(col, s.rim, rim);
        return WithAlpha(col, cover);
    });
    if (s.gloss > 0) {
        const float height = top - bottom;
        c.Layer([&](V p) {
            const float d = sdf(p);
            const float inside = Smoothstep(0.0f, -s.bevel * 0.8f, d);
            const float g = Gloss(p, {0, top - height * 0.22f}, {height * 0.62f, height * 0.3f});
            return Gray(1, s.gloss * g * inside);
        });
    }
}

// A face cut in flat facets: the tone of the first facet holding p, with bright edges between facets.
struct Facet {
    std::vector<V> points;
    Color color;
};

void Facets(Canvas& c, const std::vector<V>& outline, const std::vector<Facet>& facets, Color edge, float edgeWidth)
{
    c.Layer([&](V p) {
        const float d = Polygon(p, outline);
        const float cover = c.Cover(d);
        if (cover <= 0)
            return Color::clear();
        Color col = facets.back().color;
        bool found = false;
        float nearest = 1e9f;
        for (const Facet& f : facets) {
            const float fd = Polygon(p, f.points);
            nearest = std::min(nearest, std::fabs(fd));
            if (fd <= 0 && !found)
                col = f.color, found = true;
        }
        col = Mix(col, edge, Smoothstep(edgeWidth, edgeWidth * 0.3f, nearest) * 0.8f);
        return WithAlpha(col, cover);
    });
}

// A four-point twinkle of radius r at `at`.
void Twinkle(Canvas& c, V at, float r, Color col)
{
    c.Layer([&](V p) {
        const V q = p - at;
        const float d = Star(q, r, 4, 3.4f);
        const float glow = Smoothstep(r * 0.9f, 0.0f, Len(q)) * 0.35f;
        return WithAlpha(col, std::max(c.Cover(d), glow));
    });
}

// ---------------------------------------------------------------------------------------------
// Gold, the colour of every earned star

const Color kGoldTop = Rgb(0xFFF0A0);
const Color kGoldMid = Rgb(0xFFC933);
const Color kGoldBottom = Rgb(0xF29A0E);
const Color kGoldRim = Rgb(0xB8610A);

void GoldStar(Canvas& c, float r)
{
    const float rim = std::max(2.0f, r * 0.07f);
    const Sdf outer = [=](V p) { return Star(p - V{0, -r * 0.06f}, r, 5, 2.6f) + r * 0.03f; };
    const Sdf inner = [=](V p) { return outer(p) + rim; };
    c.Shadow(outer, {0, -r * 0.05f}, r * 0.08f, 0.3f);
    c.Fill(outer, kGoldRim);
    c.Layer([&](V p) {
        const float d = inner(p);
        const float cover = c.Cover(d);
        if (cover <= 0)
            return Color::clear();
        const float t = Clamp01((r - p.y) / (2 * r));
        Color col = t < 0.5f ? Mix(kGoldTop, kGoldMid, t * 2) : Mix(kGoldMid, kGoldBottom, t * 2 - 1);
        // The star's arms are folded along their middles: one side lit, the other shaded.
        float a = std::atan2(p.x, p.y) * 180 / kPi;
        a = std::fmod(a + 360, 72.0f) - 36;
        const float fold = std::fabs(a) < 0.5f ? 0.0f : (a > 0 ? -1.0f : 1.0f);
        col = Brighten(col, 0.07f * fold * Smoothstep(0, r * 0.15f, Len(p)));
        col = Brighten(col, 0.5f * Relief(inner, p, r * 0.12f));
        return WithAlpha(col, cover);
    });
    c.Layer([&](V p) {
        const float inside = Smoothstep(0.0f, -r * 0.1f, inner(p));
        return Gray(1, 0.4f * inside * Gloss(p, {-r * 0.1f, r * 0.35f}, {r * 0.55f, r * 0.35f}));
    });
}

// ---------------------------------------------------------------------------------------------
// Board pictures (100 pixels per unit)

// A cut crystal `s` pixels across, centred on the canvas.
void DrawCrystal(Canvas& c, float s)
{
    const V T1{-0.25f, 0.36f}, T2{0.25f, 0.36f}, G0{-0.49f, 0.1f}, G1{-0.16f, 0.1f}, G2{0.16f, 0.1f},
        G3{0.49f, 0.1f}, B{0, -0.47f};
    auto P = [&](std::vector<V> v) { return Scaled(std::move(v), s); };
    const std::vector<V> outline = P({G0, T1, T2, G3, B});
    const std::vector<Facet> facets = {
        {P({G0, T1, G1}), Rgb(0xC8F6FF)},       {P({T1, T2, G2, G1}), Rgb(0xF2FDFF)},
        {P({T2, G3, G2}), Rgb(0x9FE6F7)},       {P({G0, G1, B}), Rgb(0x8CD9EE)},
        {P({G1, G2, B}), Rgb(0xD9FAFF)},        {P({G2, G3, B}), Rgb(0x62BCDB)},
    };
    c.Shadow([&](V p) { return Polygon(p, outline); }, {0, -1.5f}, 2.5f, 0.35f);
    c.Fill([&](V p) { return Polygon(p, outline) - 1.0f; }, Rgb(0x3F8FB5));
    Facets(c, outline, facets, Gray(1), 1.1f);
    Twinkle(c, {s * 0.22f, s * 0.3f}, 6 * s / 46, Gray(1));
}

Canvas Crystal()
{
    Canvas c(50, 50);
    DrawCrystal(c, 46);
    return c;
}

// The game's icon for the window and the desktop: a crystal on a raised night-blue tile, 128
// units square. `fullBleed` fills the whole square with the tile's face and keeps the crystal
// in the middle 80 %, for launchers that cut the icon to a shape of their own.
Canvas AppIconAt(float scale, bool fullBleed)
{
    Canvas c(128, 128, 1.2f, scale);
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
    DrawCrystal(c, fullBleed ? 68 : 92);
    return c;
}

Canvas AppIcon() { return AppIconAt(1, false); }

Canvas Cell()
{
    Canvas c(96, 96);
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

Canvas Highlight()
{
    Canvas c(100, 100);
    const Sdf square = [](V p) { return Box(p, {44, 44}, 17); };
    c.Layer([&](V p) {
        const float d = square(p);
        const float ring = c.Cover(std::fabs(d) - 2.6f);
        const float glow = std::exp(-std::fabs(d) / 3.2f) * 0.55f;
        return Gray(1, std::max(ring, glow));
    });
    return c;
}

Canvas Dot()
{
    Canvas c(100, 100);
    c.Layer([&](V p) {
        const float d = Circle(p, 48.5f);
        const float t = Len(p) / 48.5f;
        return Gray(Mix(1.0f, 0.9f, t * t), c.Cover(d));
    });
    return c;
}

Canvas Pulse()
{
    Canvas c(100, 100);
    c.Layer([&](V p) {
        const float d = std::fabs(Circle(p, 44)) - 3.5f;
        const float glow = std::exp(-std::max(d, 0.0f) / 3.0f) * 0.45f;
        return Gray(1, std::max(c.Cover(d), glow));
    });
    return c;
}

Canvas Connector()
{
    Canvas c(100, 12);
    c.Layer([&](V p) {
        const float d = std::fabs(p.y) - 5.2f;
        const float t = std::fabs(p.y) / 5.2f;
        return Gray(Mix(1.0f, 0.85f, t * t), c.Cover(d));
    });
    return c;
}

Canvas Exclamation()
{
    Canvas c(50, 50);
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
        const float bar = std::min(Segment(p, {0, 12}, {0, -1}, 3.6f) + p.y * 0.04f, 1e9f);
        return std::min(bar, Circle(p - V{0, -10}, 3.6f));
    };
    c.Shadow(mark, {0.5f, -1.2f}, 1.5f, 0.3f);
    c.Fill(mark, Gray(1));
    return c;
}

Canvas Glow()
{
    Canvas c(130, 130);
    c.Layer([](V p) {
        const float t = Clamp01(Len(p) / 65);
        const float a = std::exp(-t * t * 4.5f) * Smoothstep(1.0f, 0.7f, t);
        return Gray(1, a);
    });
    return c;
}

Canvas Token()
{
    Canvas c(80, 80);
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
        const float lit = p.y < 0 ? 0.25f : 0.0f;
        return Gray(lit > 0 ? 1.0f : 0.0f, c.Cover(d) * (lit > 0 ? lit : 0.12f));
    });
    return c;
}

Canvas TokenFlash()
{
    Canvas c(90, 90);
    c.Layer([](V p) {
        const float r = Len(p);
        return Gray(1, Smoothstep(45, 24, r) * 0.95f);
    });
    return c;
}

// ---------------------------------------------------------------------------------------------
// Item icons (0.6 units): white emblems with a soft shadow, a darker rim and a lit bevel

void Emblem(Canvas& c, const Sdf& shape, float top, float bottom)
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
    Body(c, shape, top, bottom, st);
}

// A cut gem: its outline drawn dark, its facets in greys.
void CutGem(Canvas& c, const std::vector<V>& outline, const std::vector<Facet>& facets)
{
    const Sdf shape = [&](V p) { return Polygon(p, outline); };
    c.Shadow(shape, {0.4f, -1.6f}, 2.0f, 0.45f);
    c.Fill([&](V p) { return shape(p) - 1.0f; }, Gray(0.5f));
    Facets(c, outline, facets, Gray(1), 1.0f);
}

Canvas IconRuby()
{
    Canvas c(60, 60);
    Emblem(c, [](V p) { return Heart(p - V{0, 1.5f}, 44) + 0.5f; }, 22, -22);
    return c;
}

Canvas IconSapphire()
{
    Canvas c(60, 60);
    Emblem(c, [](V p) { return UnevenCapsule(p - V{0, -10}, 15, 1.5f, 33); }, 24, -25);
    return c;
}

Canvas IconEmerald()
{
    Canvas c(60, 60);
    const Sdf leaf = [](V p) {
        const V q = Rot(p - V{1, 2}, -40);
        return std::min(Vesica(q, 25, 12.5f), Segment(q, {0, -18}, {0, -26}, 2.2f));
    };
    Emblem(c, leaf, 25, -24);
    // The midrib and two side veins, pressed into the blade.
    c.Layer([&](V p) {
        const V q = Rot(p - V{1, 2}, -40);
        float d = Segment(q, {0, -15}, {0, 13}, 0.8f);
        d = std::min(d, Segment(q, {0, -3}, {-6, 5}, 0.6f));
        d = std::min(d, Segment(q, {0, 3}, {6, 10}, 0.6f));
        return Gray(0.66f, c.Cover(d) * 0.9f);
    });
    return c;
}

Canvas IconTopaz()
{
    Canvas c(60, 60);
    Emblem(c, [](V p) { return Star(p - V{0, -1}, 27, 5, 3.0f) + 2.0f; }, 25, -22);
    return c;
}

Canvas IconAmethyst()
{
    Canvas c(60, 60);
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

Canvas IconAmber()
{
    Canvas c(60, 60);
    const Sdf sun = [](V p) {
        float d = Circle(p, 12);
        for (int i = 0; i < 8; ++i) {
            const float a = 22.5f + 45.0f * static_cast<float>(i);
            d = std::min(d, Segment(p, Polar(17.5f, a), Polar(23.5f, a), 3.4f));
        }
        return d;
    };
    Emblem(c, sun, 26, -26);
    return c;
}

Canvas IconTurquoise()
{
    Canvas c(60, 60);
    const Sdf plus = [](V p) {
        return Smin(Box(p, {8, 23}, 5), Box(p, {23, 8}, 5), 3);
    };
    Emblem(c, plus, 23, -23);
    return c;
}

Canvas IconRoseQuartz()
{
    Canvas c(60, 60);
    const Sdf flower = [](V p) {
        float d = 1e9f;
        for (int i = 0; i < 5; ++i)
            d = Smin(d, Circle(p - Polar(13, 90 + 72.0f * static_cast<float>(i)), 10.5f), 2.5f);
        return std::max(d, -Circle(p, 5.5f));
    };
    Emblem(c, flower, 25, -22);
    c.Layer([&](V p) { return Gray(0.93f, c.Cover(Circle(p, 4.5f))); });
    return c;
}

Canvas IconPearl()
{
    Canvas c(60, 60);
    const std::array<V, 3> centres = {V{-10, -7}, V{10, -7}, V{0, 10}};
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
            const float rr = Dot(n, n);
            const float cover = c.Cover(Circle(p - q, 11));
            if (cover <= 0)
                return Color::clear();
            const float nz = std::sqrt(std::max(0.0f, 1 - rr));
            const float diff = Clamp01(-0.4f * n.x + 0.55f * n.y + 0.73f * nz);
            const float shine = std::pow(Clamp01(1 - Len(n - V{-0.35f, 0.45f}) * 2.2f), 2.0f);
            const float tone = Mix(0.62f, 1.0f, diff) + shine * 0.4f;
            const float rim = Smoothstep(0.8f, 1.0f, std::sqrt(rr)) * 0.25f;
            return Gray(Clamp01(tone - rim), cover);
        });
    return c;
}

Canvas IconOnyx()
{
    Canvas c(60, 60);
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

Canvas IconPeridot()
{
    Canvas c(60, 60);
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

Canvas IconGarnet()
{
    Canvas c(60, 60);
    const std::vector<V> outer = RegularPolygon(6, 25, 90);
    const std::vector<V> table = RegularPolygon(6, 13, 90);
    std::vector<Facet> facets = {{table, Gray(1)}};
    const std::array<float, 6> tones = {0.92f, 0.84f, 0.7f, 0.62f, 0.72f, 0.86f};
    for (size_t i = 0; i < 6; ++i) {
        const size_t j = (i + 1) % 6;
        facets.push_back({{outer[i], outer[j], table[j], table[i]}, Gray(tones[i])});
    }
    CutGem(c, outer, facets);
    return c;
}

Canvas IconLapis()
{
    Canvas c(60, 60);
    const std::vector<V> tri = RegularPolygon(3, 22, 90);
    Emblem(c, [&](V p) { return Polygon(p - V{0, -2}, tri) - 4.5f; }, 26, -18);
    return c;
}

Canvas IconJade()
{
    Canvas c(60, 60);
    const std::vector<V> bolt = {{5, 26}, {-15, -3}, {-2, -3}, {-7, -26}, {15, 5}, {2, 5}};
    Emblem(c, [&](V p) { return Polygon(p, bolt) - 1.2f; }, 26, -26);
    return c;
}

Canvas IconSpinel()
{
    Canvas c(60, 60);
    const Sdf sparkle = [](V p) {
        const float big = Star(p - V{-3, -3}, 24, 4, 2.7f) - 1.2f;
        const float small = Star(p - V{16, 16}, 10, 4, 2.7f) - 0.6f;
        return std::min(big, small);
    };
    Emblem(c, sparkle, 25, -26);
    return c;
}

Canvas IconBronze()
{
    Canvas c(60, 60);
    // A flat top and sides that curve in to a point at the bottom.
    auto curve = [](V a, V ctrl, V b, float t) { return a * ((1 - t) * (1 - t)) + ctrl * (2 * t * (1 - t)) + b * (t * t); };
    std::vector<V> outline = {{-21, 21}, {0, 25}};
    for (int i = 0; i <= 8; ++i)
        outline.push_back(curve({21, 21}, {23, -10}, {0, -26}, static_cast<float>(i) / 8));
    for (int i = 7; i >= 1; --i)
        outline.push_back(curve({-21, 21}, {-23, -10}, {0, -26}, static_cast<float>(i) / 8));
    const Sdf shape = [outline](V p) { return Polygon(p, outline) - 1.5f; };
    Emblem(c, shape, 26, -27);
    // An embossed chevron across the shield.
    c.Layer([&](V p) {
        const float d = std::min(Segment(p, {-12, 4}, {0, -6}, 2.2f), Segment(p, {0, -6}, {12, 4}, 2.2f));
        return Gray(0.62f, c.Cover(d) * 0.8f);
    });
    return c;
}

Canvas IconMoonstone()
{
    Canvas c(60, 60);
    Emblem(c, [](V p) { return Moon(Rot(p - V{-2, 0}, 20), 11, 24, 20); }, 25, -25);
    return c;
}

// ---------------------------------------------------------------------------------------------
// Map pictures (100 pixels per unit)

Canvas LevelDisc()
{
    Canvas c(120, 120);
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
    Body(c, disc, 57, -55, rim);
    // The face sits a little lower than the rim: shaded at its top edge.
    c.Layer([&](V p) {
        const float d = face(p);
        const float cover = c.Cover(d);
        if (cover <= 0)
            return Color::clear();
        const float t = Clamp01((47 - p.y) / 92);
        Color col = Mix(Gray(1), Gray(0.86f), t);
        col = Brighten(col, -0.45f * Relief(face, p, 6));
        return WithAlpha(col, cover);
    });
    c.Layer([&](V p) {
        const float inside = Smoothstep(0.0f, -6.0f, face(p));
        return Gray(1, 0.35f * inside * Gloss(p, {0, 28}, {36, 18}));
    });
    return c;
}

Canvas LevelLock()
{
    Canvas c(60, 60);
    const Sdf shackle = [](V p) { return Arc(p - V{0, 6}, 12, 0, 180, 3.8f); };
    const Sdf shackleLegs = [](V p) {
        return std::min(Segment(p, {-12, 6}, {-12, -2}, 3.8f), Segment(p, {12, 6}, {12, -2}, 3.8f));
    };
    const Sdf bar = [&](V p) { return std::min(shackle(p), shackleLegs(p)); };
    const Sdf body = [](V p) { return Box(p - V{0, -11}, {20, 15}, 5); };
    const Sdf all = [&](V p) { return std::min(bar(p), body(p)); };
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

Canvas StarOn()
{
    Canvas c(50, 50);
    GoldStar(c, 24);
    return c;
}

Canvas StarOff()
{
    Canvas c(50, 50);
    const Sdf star = [](V p) { return Star(p - V{0, -1.4f}, 23, 5, 2.6f) + 1.0f; };
    c.Fill(star, Gray(0.25f, 0.3f));
    c.Layer([&](V p) { return Gray(0.7f, c.Cover(std::fabs(star(p) + 1.6f) - 1.6f)); });
    return c;
}

Canvas Marker()
{
    Canvas c(80, 100);
    // A map pin: a round head narrowing to a point at the bottom.
    const Sdf pin = [](V p) { return UnevenCapsule(V{p.x, -p.y} - V{0, -20}, 30, 2, 62); };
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
        return WithAlpha(Mix(Rgb(0xD9DDE6), Gray(1), Clamp01(0.5f - q.y / 26)), cover);
    });
    c.Layer([&](V p) { return Gray(0, 0.25f * c.Cover(std::fabs(Circle(p - V{0, 20}, 13)) - 0.8f)); });
    return c;
}

Canvas Cloud()
{
    Canvas c(300, 180);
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
        const float a = Smoothstep(6.0f, -10.0f, d);
        if (a <= 0)
            return Color::clear();
        const float t = Clamp01((70 - p.y) / 140);
        Color col = Mix(Gray(1), Color{0.86f, 0.9f, 0.96f, 1}, t * t);
        col = Brighten(col, 0.25f * Relief(blob, p, 26));
        return WithAlpha(col, a * 0.96f);
    });
    return c;
}

Canvas PathDot()
{
    Canvas c(26, 26);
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
    Body(c, dot, 11, -10, st);
    return c;
}

Canvas Sparkle()
{
    Canvas c(40, 40);
    c.Layer([&](V p) {
        const float d = Star(p, 19, 4, 3.4f) - 0.5f;
        const float glow = std::pow(Clamp01(1 - Len(p) / 14), 2.0f) * 0.6f;
        return Gray(1, std::max(c.Cover(d), glow));
    });
    return c;
}

// ---------------------------------------------------------------------------------------------
// Interface pictures (native pixels at the 1080 × 1920 reference; drawn with wider edge ramps
// because the canvas usually shows them shrunk)

// A raised button: a darker lip under the face, the face lit from above with a gloss.
void RaisedButton(Canvas& c, const Sdf& face, float top, float bottom, float lip)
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

Canvas Button()
{
    Canvas c(360, 120, 2.0f);
    RaisedButton(c, [](V p) { return Box(p - V{0, 5}, {176, 52}, 46); }, 57, -47, 9);
    return c;
}

Canvas ButtonRound()
{
    Canvas c(140, 140, 2.0f);
    RaisedButton(c, [](V p) { return Circle(p - V{0, 4}, 64); }, 68, -60, 8);
    return c;
}

Canvas Panel()
{
    Canvas c(900, 1100, 2.0f);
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

void Glyph(Canvas& c, const Sdf& shape)
{
    c.Shadow(shape, {0, -3}, 3, 0.28f);
    c.Fill(shape, Gray(1));
}

Canvas IconPause()
{
    Canvas c(96, 96, 2.0f);
    Glyph(c, [](V p) { return std::min(Box(p - V{-14, 0}, {8, 30}, 5), Box(p - V{14, 0}, {8, 30}, 5)); });
    return c;
}

Canvas IconHome()
{
    Canvas c(96, 96, 2.0f);
    const std::vector<V> roof = {{-38, 4}, {0, 38}, {38, 4}};
    Glyph(c, [&](V p) {
        const float r = Polygon(p, roof) - 3;
        const float walls = Box(p - V{0, -14}, {26, 24}, 4);
        const float door = Box(p - V{0, -32}, {8, 18}, 4);
        return std::max(std::min(r, walls), -door);
    });
    return c;
}

// A curved arrow around the middle, from angle a0 to a1, its head at a1 (turning counter-clockwise
// when a1 > a0).
float CurvedArrow(V p, float r, float a0, float a1, float th)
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

Canvas IconRestart()
{
    Canvas c(96, 96, 2.0f);
    Glyph(c, [](V p) { return CurvedArrow(p - V{0, -2}, 28, 120, 400, 6.5f); });
    return c;
}

Canvas IconNext()
{
    Canvas c(96, 96, 2.0f);
    const std::vector<V> tri = {{-26, 30}, {22, 0}, {-26, -30}};
    Glyph(c, [&](V p) {
        return std::min(Polygon(p - V{-2, 0}, tri) - 4, Box(p - V{30, 0}, {5, 30}, 4));
    });
    return c;
}

float MusicShape(V p)
{
    const V head1 = Rot(p - V{-20, -24}, 25), head2 = Rot(p - V{22, -16}, 25);
    float d = std::min(Box(head1, {12, 9}, 9), Box(head2, {12, 9}, 9));
    d = std::min(d, Box(p - V{-9, 2}, {3.5f, 26}, 2));
    d = std::min(d, Box(p - V{33, 10}, {3.5f, 26}, 2));
    const std::vector<V> beam = {{-12.5f, 26}, {36.5f, 36}, {36.5f, 24}, {-12.5f, 14}};
    return std::min(d, Polygon(p, beam) - 1.5f);
}

float SoundShape(V p)
{
    static const std::vector<V> cone = {{-36, 12}, {-22, 12}, {-2, 30}, {-2, -30}, {-22, -12}, {-36, -12}};
    float d = Polygon(p, cone) - 3;
    d = std::min(d, Arc(p - V{-2, 0}, 16, -45, 45, 4.5f));
    d = std::min(d, Arc(p - V{-2, 0}, 31, -45, 45, 4.5f));
    return d;
}

// A glyph struck through from the top-left to the bottom-right corner, with a clear gap
// either side of the bar: the "off" picture of a switch.
float StruckThrough(V p, float (*shape)(V))
{
    const float across = std::fabs(p.x + p.y) * 0.70710678f;
    const float along = std::fabs(p.x - p.y) * 0.70710678f;
    const float bar = std::max(across - 4.5f, along - 40.0f);
    return std::min(std::max(shape(p), 10.0f - across), bar);
}

Canvas IconMusic()
{
    Canvas c(96, 96, 2.0f);
    Glyph(c, MusicShape);
    return c;
}

Canvas IconMusicOff()
{
    Canvas c(96, 96, 2.0f);
    Glyph(c, [](V p) { return StruckThrough(p, MusicShape); });
    return c;
}

Canvas IconSound()
{
    Canvas c(96, 96, 2.0f);
    Glyph(c, SoundShape);
    return c;
}

Canvas IconSoundOff()
{
    Canvas c(96, 96, 2.0f);
    Glyph(c, [](V p) { return StruckThrough(p, SoundShape); });
    return c;
}

Canvas IconSettings()
{
    Canvas c(96, 96, 2.0f);
    Glyph(c, [](V p) {
        float d = Circle(p, 27);
        for (int i = 0; i < 8; ++i) {
            const float a = 45.0f * static_cast<float>(i);
            d = Smin(d, Box(Rot(p, -a) - V{33, 0}, {8, 8}, 3), 3);
        }
        return std::max(d, -Circle(p, 12));
    });
    return c;
}

Canvas IconClose()
{
    Canvas c(96, 96, 2.0f);
    Glyph(c, [](V p) { return std::min(Segment(p, {-26, -26}, {26, 26}, 7.5f), Segment(p, {-26, 26}, {26, -26}, 7.5f)); });
    return c;
}

Canvas IconRotate(bool left)
{
    Canvas c(96, 96, 2.0f);
    Glyph(c, [left](V p) {
        // An arrow over the top of the view, turning to the side it names.
        return left ? CurvedArrow(p - V{0, -8}, 30, 10, 170, 6.5f) : CurvedArrow(p - V{0, -8}, 30, 170, 10, 6.5f);
    });
    return c;
}

Canvas IconUndo()
{
    Canvas c(96, 96, 2.0f);
    // An arrow that turns back over the top to the left.
    Glyph(c, [](V p) { return CurvedArrow(p - V{4, -10}, 26, -60, 160, 6.5f); });
    return c;
}

Canvas IconHint()
{
    Canvas c(96, 96, 2.0f);
    // A light bulb: a round glass, its neck and the screw base.
    Glyph(c, [](V p) {
        const float glass = Smin(Circle(p - V{0, 10}, 24), Box(p - V{0, -14}, {11, 10}, 3), 6);
        const float base = std::min(Box(p - V{0, -30}, {12, 3}, 2), Box(p - V{0, -38}, {9, 3}, 2));
        return std::min(glass, base);
    });
    return c;
}

Canvas Hand()
{
    Canvas c(96, 96, 2.0f);
    // A hand pointing up with its first finger, the fingertip at the picture's top middle.
    Glyph(c, [](V p) {
        const float finger = Segment(p, {0, 8}, {0, 38}, 8);
        const float palm = Box(p - V{8, -14}, {20, 20}, 9);
        const float thumb = Segment(p, {-10, -16}, {-24, 2}, 7);
        return Smin(Smin(finger, palm, 4), thumb, 4);
    });
    return c;
}

Canvas StarBig()
{
    Canvas c(256, 256, 1.6f);
    GoldStar(c, 122);
    Twinkle(c, {70, 62}, 10, Gray(1, 0.9f));
    return c;
}

Canvas Curtain()
{
    Canvas c(270, 480, 1.4f);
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

Canvas White()
{
    Canvas c(4, 4);
    c.Layer([](V) { return Gray(1); });
    return c;
}

Canvas UnknownSquare()
{
    Canvas c(100, 100);
    c.Layer([](V) { return Gray(1); });
    return c;
}

// ---------------------------------------------------------------------------------------------
// The library

struct Entry {
    std::string_view name;
    Canvas (*draw)();
    float pixelsPerUnit;
    V pivot;
};

Canvas RotateLeft() { return IconRotate(true); }
Canvas RotateRight() { return IconRotate(false); }

constexpr float kPpu = 100;
const V kCentre{0.5f, 0.5f};

const std::array kEntries = {
    Entry{"crystal", Crystal, kPpu, kCentre},
    Entry{"app_icon", AppIcon, kPpu, kCentre},
    Entry{"cell", Cell, kPpu, kCentre},
    Entry{"highlight", Highlight, kPpu, kCentre},
    Entry{"dot", Dot, kPpu, kCentre},
    Entry{"pulse", Pulse, kPpu, kCentre},
    Entry{"connector", Connector, kPpu, {0, 0.5f}},
    Entry{"exclamation", Exclamation, kPpu, kCentre},
    Entry{"glow", Glow, kPpu, kCentre},
    Entry{"token", Token, kPpu, kCentre},
    Entry{"token_flash", TokenFlash, kPpu, kCentre},
    Entry{"ruby", IconRuby, kPpu, kCentre},
    Entry{"sapphire", IconSapphire, kPpu, kCentre},
    Entry{"emerald", IconEmerald, kPpu, kCentre},
    Entry{"topaz", IconTopaz, kPpu, kCentre},
    Entry{"amethyst", IconAmethyst, kPpu, kCentre},
    Entry{"amber", IconAmber, kPpu, kCentre},
    Entry{"turquoise", IconTurquoise, kPpu, kCentre},
    Entry{"rose_quartz", IconRoseQuartz, kPpu, kCentre},
    Entry{"pearl", IconPearl, kPpu, kCentre},
    Entry{"onyx", IconOnyx, kPpu, kCentre},
    Entry{"peridot", IconPeridot, kPpu, kCentre},
    Entry{"garnet", IconGarnet, kPpu, kCentre},
    Entry{"lapis", IconLapis, kPpu, kCentre},
    Entry{"jade", IconJade, kPpu, kCentre},
    Entry{"spinel", IconSpinel, kPpu, kCentre},
    Entry{"bronze", IconBronze, kPpu, kCentre},
    Entry{"moonstone", IconMoonstone, kPpu, kCentre},
    Entry{"level_disc", LevelDisc, kPpu, kCentre},
    Entry{"level_lock", LevelLock, kPpu, kCentre},
    Entry{"star_on", StarOn, kPpu, kCentre},
    Entry{"star_off", StarOff, kPpu, kCentre},
    Entry{"marker", Marker, kPpu, kCentre},
    Entry{"cloud", Cloud, kPpu, kCentre},
    Entry{"path_dot", PathDot, kPpu, kCentre},
    Entry{"sparkle", Sparkle, kPpu, kCentre},
    Entry{"button", Button, kPpu, kCentre},
    Entry{"button_round", ButtonRound, kPpu, kCentre},
    Entry{"panel", Panel, kPpu, kCentre},
    Entry{"icon_pause", IconPause, kPpu, kCentre},
    Entry{"icon_home", IconHome, kPpu, kCentre},
    Entry{"icon_restart", IconRestart, kPpu, kCentre},
    Entry{"icon_next", IconNext, kPpu, kCentre},
    Entry{"icon_music", IconMusic, kPpu, kCentre},
    Entry{"icon_sound", IconSound, kPpu, kCentre},
    Entry{"icon_music_off", IconMusicOff, kPpu, kCentre},
    Entry{"icon_sound_off", IconSoundOff, kPpu, kCentre},
    Entry{"icon_settings", IconSettings, kPpu, kCentre},
    Entry{"icon_close", IconClose, kPpu, kCentre},
    Entry{"icon_rotate_left", RotateLeft, kPpu, kCentre},
    Entry{"icon_rotate_right", RotateRight, kPpu, kCentre},
    Entry{"icon_undo", IconUndo, kPpu, kCentre},
    Entry{"icon_hint", IconHint, kPpu, kCentre},
    Entry{"hand", Hand, kPpu, kCentre},
    Entry{"star_big", StarBig, kPpu, kCentre},
    Entry{"curtain", Curtain, kPpu, kCentre},
    Entry{"white", White, kPpu, kCentre},
};

const std::array<std::string_view, kEntries.size()> kNames = [] {
    std::array<std::string_view, kEntries.size()> names{};
    for (size_t i = 0; i < kEntries.size(); ++i)
        names[i] = kEntries[i].name;
    return names;
}();

std::shared_ptr<engine::Sprite> Make(const std::string& name, const Canvas& canvas, float ppu, V pivot)
{
    auto texture = canvas.ToTexture(name);
    if (name == "curtain")
        texture->set_wrapMode(engine::TextureWrapMode::Repeat);
    const engine::Rect whole(0, 0, static_cast<float>(canvas.width()), static_cast<float>(canvas.height()));
    auto sprite = engine::Sprite::Create(std::move(texture), whole, pivot, ppu);
    sprite->set_name(name);
    return sprite;
}

} // namespace

namespace Art {

std::shared_ptr<engine::Sprite> Get(std::string_view name)
{
    static std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end())
        return it->second;
    for (const Entry& e : kEntries)
        if (e.name == name) {
            auto sprite = Make(std::string(name), e.draw(), e.pixelsPerUnit, e.pivot);
            cache.emplace(std::string(name), sprite);
            return sprite;
        }
    static const std::shared_ptr<engine::Sprite> unknown = Make("unknown", UnknownSquare(), kPpu, kCentre);
    return unknown;
}

std::span<const std::string_view> Names() { return kNames; }

std::shared_ptr<engine::Texture> DrawIcon(int size, bool fullBleed)
{
    return AppIconAt(static_cast<float>(size) / 128, fullBleed).ToTexture("app_icon");
}

} // namespace Art
