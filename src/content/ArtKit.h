// The drawing kit of the game's pictures: small maths, signed distances (every edge a smooth
// coverage ramp), the compositor that lays shapes over one another, and the raised bodies,
// facets, twinkles and gold that several pictures share (lit from the top left, mostly grey
// so that renderers tint them).
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace artkit {

using engine::Color;
using V = engine::Vector2;
using Sdf = std::function<float(V)>;

inline constexpr float kPi = 3.14159265358979f;

// ---------------------------------------------------------------------------------------------
// Small maths

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Smoothstep(float e0, float e1, float x)
{
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, Clamp01(t)); }
inline Color Gray(float v, float a = 1) { return {v, v, v, a}; }
inline Color Rgb(unsigned rgb, float a = 1)
{
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}
inline Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }
inline Color Brighten(Color c, float k)
{
    return {Clamp01(c.r + k), Clamp01(c.g + k), Clamp01(c.b + k), c.a};
}

inline float Len(V p) { return p.magnitude(); }
inline float Dot(V a, V b) { return V::Dot(a, b); }
inline V Abs(V p) { return {std::fabs(p.x), std::fabs(p.y)}; }
// Turned counter-clockwise by `deg` degrees.
inline V Rot(V p, float deg)
{
    const float a = deg * kPi / 180, c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}
inline V Polar(float radius, float deg) { return Rot({radius, 0}, deg); }

// ---------------------------------------------------------------------------------------------
// Signed distances (negative inside), in pixels

inline float Circle(V p, float r) { return Len(p) - r; }

// A box of half-size `half` with corners rounded by `r`.
inline float Box(V p, V half, float r)
{
    const V q = Abs(p) - half + V{r, r};
    return Len({std::max(q.x, 0.0f), std::max(q.y, 0.0f)}) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

inline float Segment(V p, V a, V b, float r)
{
    const V pa = p - a, ba = b - a;
    const float h = Clamp01(Dot(pa, ba) / Dot(ba, ba));
    return Len(pa - ba * h) - r;
}

inline float Polygon(V p, const std::vector<V>& v)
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
inline float Star(V p, float r, int n, float m)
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
inline float Arc(V p, float r, float a0, float a1, float th)
{
    float a = std::atan2(p.y, p.x) * 180 / kPi;
    while (a < a0)
        a += 360;
    if (a <= a1)
        return std::fabs(Len(p) - r) - th;
    return std::min(Len(p - Polar(r, a0)), Len(p - Polar(r, a1))) - th;
}

// A heart of height about `s`, its tip at (0, -s/2).
inline float Heart(V p, float s)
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
inline float UnevenCapsule(V p, float r1, float r2, float h)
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
inline float Vesica(V p, float r, float d)
{
    p = Abs(p);
    const float b = std::sqrt(r * r - d * d);
    return (p.y - b) * d > p.x * b ? Len(p - V{0, b}) : Len(p - V{-d, 0}) - r;
}

// A crescent: the disc of radius ra less the disc of radius rb moved d along x.
inline float Moon(V p, float d, float ra, float rb)
{
    p.y = std::fabs(p.y);
    const float a = (ra * ra - rb * rb + d * d) / (2 * d);
    const float b = std::sqrt(std::max(ra * ra - a * a, 0.0f));
    if (d * (p.x * b - p.y * a) > d * d * std::max(b - p.y, 0.0f))
        return Len(p - V{a, b});
    return std::max(Len(p) - ra, -(Len(p - V{d, 0}) - rb));
}

inline float Smin(float a, float b, float k)
{
    const float h = Clamp01(0.5f + 0.5f * (b - a) / k);
    return Mix(b, a, h) - k * h * (1 - h);
}

inline std::vector<V> Scaled(std::vector<V> points, float s, V at = {})
{
    for (V& p : points)
        p = p * s + at;
    return points;
}

inline std::vector<V> RegularPolygon(int n, float r, float startDeg)
{
    std::vector<V> points;
    for (int i = 0; i < n; ++i)
        points.push_back(Polar(r, startDeg + 360.0f * static_cast<float>(i) / static_cast<float>(n)));
    return points;
}

// ---------------------------------------------------------------------------------------------
// The compositor: layers composed front over back, premultiplied while drawing

class Compositor {
public:
    // `aa`: the width of the edge ramp in pixels (wider for pictures that are shown shrunk).
    // `scale`: pixels per unit of the drawing, for a picture drawn larger than designed; the
    // shapes keep their coordinates and the edge ramp stays `aa` pixels wide.
    Compositor(int width, int height, float aa = 1.2f, float scale = 1)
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
inline V Gradient(const Sdf& sdf, V p)
{
    constexpr float e = 0.5f;
    return V{sdf(p + V{e, 0}) - sdf(p - V{e, 0}), sdf(p + V{0, e}) - sdf(p - V{0, e})}.normalized();
}

// The light on a raised shape at p, less the light on its flat top: the shape's rim rises over
// `width` pixels, lit from the top left. Positive on lit slopes, negative on shaded ones.
inline float Relief(const Sdf& sdf, V p, float width)
{
    const float t = Clamp01(-sdf(p) / width);
    const float slope = 1.6f * (1 - t) * (1 - t);
    const V g = Gradient(sdf, p) * slope;
    constexpr float lx = -0.42f, ly = 0.62f, lz = 0.66f;
    const float n = std::sqrt(g.x * g.x + g.y * g.y + 1);
    return (g.x * lx + g.y * ly + lz) / n - lz;
}

// A glossy reflection: bright at the top of the shape, fading towards its middle.
inline float Gloss(V p, V centre, V radii)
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

inline void Body(Compositor& c, const Sdf& sdf, float top, float bottom, const BodyStyle& s)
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

inline void Facets(Compositor& c, const std::vector<V>& outline, const std::vector<Facet>& facets, Color edge, float edgeWidth)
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
inline void Twinkle(Compositor& c, V at, float r, Color col)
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

inline const Color kGoldTop = Rgb(0xFFF0A0);
inline const Color kGoldMid = Rgb(0xFFC933);
inline const Color kGoldBottom = Rgb(0xF29A0E);
inline const Color kGoldRim = Rgb(0xB8610A);

inline void GoldStar(Compositor& c, float r)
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

} // namespace artkit
