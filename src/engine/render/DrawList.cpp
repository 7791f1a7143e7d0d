/*
 * Turns view-space triangles and quads into frame-pixel vertices and indices grouped by item, and
 * works out the order the items are painted in. Reset copies the camera view and fog settings that
 * later calls read; BeginItem then opens an index range, and the Add calls append to the item
 * opened last. AddTriangle and AddQuad cut at the near plane and hand a convex polygon to Emit,
 * which projects it, may discard it, and fans it into triangles. Sort orders item numbers and
 * leaves the items where they are.
 */
#include "engine/render/DrawList.h"

#include "engine/core/RenderSettings.h"

#include <algorithm>

namespace engine {

namespace {

// Blends position, texture coordinates and colour by the same t, in view space before projection,
// so a cut point lies on the original edge.
ViewVertex Between(const ViewVertex& a, const ViewVertex& b, float t)
{
    return {Vector3::Lerp(a.p, b.p, t), a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t, Color::Lerp(a.color, b.color, t)};
}
} // namespace

void DrawList::Reset(const CameraView& view)
{
    view_ = view;
    fog_ = RenderSettings::fog();
    fogColor_ = RenderSettings::fogColor();
    vertices_.clear();
    indices_.clear();
    // order_ is not cleared with the rest: Sort tries the previous order on the new items first.
    items_.clear();
    retained_.clear();
}

float DrawList::SortDepth(Vector3 world) const
{
    return view_.orthographic ? view_.ToView(world).z : Vector3::Distance(world, view_.position);
}

void DrawList::BeginItem(int sortingOrder, float depth, const DrawState& state)
{
    DrawItem item;
    item.sortingOrder = sortingOrder;
    item.depth = depth;
    item.sequence = static_cast<std::uint32_t>(items_.size());
    item.state = state;
    // The item's range starts at the current end of the indices and stays empty until a polygon
    // survives Emit or AddFrameTriangle.
    item.firstIndex = static_cast<std::uint32_t>(indices_.size());
    items_.push_back(item);
}

RenderVertex DrawList::Project(const ViewVertex& v) const
{
    const Vector2 f = view_.ViewToFrame(v.p);
    Color c = v.color;
    if (fog_) {
        // k is the share of the vertex's own colour: with k 0.25, a channel of 1 over fog of 0.5
        // becomes 0.625. Alpha is left out, so fog never changes coverage.
        const float k = RenderSettings::FogFactor(v.p.z);
        c = {fogColor_.r + (c.r - fogColor_.r) * k, fogColor_.g + (c.g - fogColor_.g) * k,
             fogColor_.b + (c.b - fogColor_.b) * k, c.a};
    }
    return {f.x, f.y, v.u, v.v, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

void DrawList::AddTriangle(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c, bool cullBack)
{
    const float nearZ = view_.nearClip, farZ = view_.farClip;
    const bool ina = a.p.z >= nearZ, inb = b.p.z >= nearZ, inc = c.p.z >= nearZ;
    if (!ina && !inb && !inc)
        return;
    // Only a triangle wholly past the far plane is dropped; one that crosses it is kept uncut.
    if (a.p.z > farZ && b.p.z > farZ && c.p.z > farZ)
        return;
    if (ina && inb && inc) {
        const ViewVertex tri[3] = {a, b, c};
        Emit(tri, 3, cullBack);
        return;
    }
    // Cut at the near plane: the part in front has three or four corners.
    const ViewVertex* in[3] = {&a, &b, &c};
    // One corner in front gives itself and two cuts, three points; two in front give four, the
    // most possible.
    ViewVertex out[4];
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        const ViewVertex& p = *in[i];
        const ViewVertex& q = *in[(i + 1) % 3];
        const bool pin = p.p.z >= nearZ, qin = q.p.z >= nearZ;
        if (pin)
            out[n++] = p;
        // The two depths lie on different sides, so the divisor is not zero. With near 1, p at 3
        // and q at -1, t is -2 / -4 = 0.5. Walking the edges in order keeps the winding that
        // culling relies on.
        if (pin != qin)
            out[n++] = Between(p, q, (nearZ - p.p.z) / (q.p.z - p.p.z));
    }
    Emit(out, n, cullBack);
}

void DrawList::AddQuad(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c, const ViewVertex& d,
                       bool cullBack)
{
    const float nearZ = view_.nearClip, farZ = view_.farClip;
    if (a.p.z < nearZ || b.p.z < nearZ || c.p.z < nearZ || d.p.z < nearZ) {
        // Cut at the near plane one triangle at a time.
        AddTriangle(a, b, c, cullBack);
        AddTriangle(a, c, d, cullBack);
        return;
    }
    if (a.p.z > farZ && b.p.z > farZ && c.p.z > farZ && d.p.z > farZ)
        return;
    const ViewVertex quad[4] = {a, b, c, d};
    Emit(quad, 4, cullBack);
}

// Looks at the last item's blend and at alpha already packed to bytes, so it must run after an
// item is open and the vertices are pushed.
bool DrawList::AddsNothing(std::uint32_t first) const
{
    const BlendMode blend = items_.back().state.blend;
    if (blend != BlendMode::Alpha && blend != BlendMode::Additive)
        return false;
    for (size_t i = first; i < vertices_.size(); ++i)
        if (vertices_[i].a != 0)
            return false;
    return true;
}

// Needs at least three corners, in order around a convex shape: culling reads the first three and
// the fan starts from the first.
void DrawList::Emit(const ViewVertex* polygon, int count, bool cullBack)
{
    if (items_.empty())
        BeginItem(0, 0, {});
    const std::uint32_t base = static_cast<std::uint32_t>(vertices_.size());
    for (int i = 0; i < count; ++i)
        vertices_.push_back(Project(polygon[i]));
    if (AddsNothing(base)) {
        // No index refers to these vertices yet, so cutting the array back undoes the polygon
        // completely.
        vertices_.resize(base);
        return;
    }
    if (cullBack) {
        const RenderVertex& p = vertices_[base];
        const RenderVertex& q = vertices_[base + 1];
        const RenderVertex& r = vertices_[base + 2];
        // Twice the signed area, with y growing downwards: (0,0), (10,0), (0,10) gives 100 and
        // stays, the reverse order gives -100 and goes. Zero, an edge-on polygon, goes too.
        if ((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y) <= 0) {
            vertices_.resize(base);
            return;
        }
    }
    for (int i = 1; i + 1 < count; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + static_cast<std::uint32_t>(i));
        indices_.push_back(base + static_cast<std::uint32_t>(i + 1));
    }
    // Counted from the item's start to the end of the array, which holds because only the last
    // item ever grows.
    items_.back().indexCount = static_cast<std::uint32_t>(indices_.size()) - items_.back().firstIndex;
}

void DrawList::AddFrameTriangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c)
{
    if (items_.empty())
        BeginItem(0, 0, {});
    const std::uint32_t base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    if (AddsNothing(base)) {
        vertices_.resize(base);
        return;
    }
    indices_.push_back(base);
    indices_.push_back(base + 1);
    indices_.push_back(base + 2);
    items_.back().indexCount = static_cast<std::uint32_t>(indices_.size()) - items_.back().firstIndex;
}

const std::vector<std::uint32_t>& DrawList::Sort()
{
    const auto before = [this](std::uint32_t x, std::uint32_t y) {
        const DrawItem& a = items_[x];
        const DrawItem& b = items_[y];
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth)
            return a.depth > b.depth;
        return a.sequence < b.sequence;
    };
    // No two items tie, so an order that still holds is the only one: frame after frame the
    // items come back alike, and checking the last order costs a pass, not a sort.
    if (order_.size() == items_.size() && std::is_sorted(order_.begin(), order_.end(), before))
        return order_;
    // order_ always holds each number below its size once, so equal sizes were enough to test it
    // against the new items. Otherwise it is rebuilt from 0, 1, 2 and so on.
    order_.resize(items_.size());
    for (std::uint32_t i = 0; i < order_.size(); ++i)
        order_[i] = i;
    std::sort(order_.begin(), order_.end(), before);
    return order_;
}

} // namespace engine
