#include "engine/render/DrawList.h"

#include "engine/core/RenderSettings.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/RenderWorker.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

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
    item.firstIndex = static_cast<std::uint32_t>(indices_.size());
    items_.push_back(item);
}

RenderVertex DrawList::Project(const ViewVertex& v) const
{
    const Vector2 f = view_.ViewToFrame(v.p);
    Color c = v.color;
    if (fog_) {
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
    if (a.p.z > farZ && b.p.z > farZ && c.p.z > farZ)
        return;
    if (ina && inb && inc) {
        const ViewVertex tri[3] = {a, b, c};
        Emit(tri, 3, cullBack);
        return;
    }
    // Cut at the near plane: the part in front has three or four corners.
    const ViewVertex* in[3] = {&a, &b, &c};
    ViewVertex out[4];
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        const ViewVertex& p = *in[i];
        const ViewVertex& q = *in[(i + 1) % 3];
        const bool pin = p.p.z >= nearZ, qin = q.p.z >= nearZ;
        if (pin)
            out[n++] = p;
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

void DrawList::Emit(const ViewVertex* polygon, int count, bool cullBack)
{
    if (items_.empty())
        BeginItem(0, 0, {});
    const std::uint32_t base = static_cast<std::uint32_t>(vertices_.size());
    for (int i = 0; i < count; ++i)
        vertices_.push_back(Project(polygon[i]));
    if (AddsNothing(base)) {
        vertices_.resize(base);
        return;
    }
    if (cullBack) {
        const RenderVertex& p = vertices_[base];
        const RenderVertex& q = vertices_[base + 1];
        const RenderVertex& r = vertices_[base + 2];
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
    order_.resize(items_.size());
    for (std::uint32_t i = 0; i < order_.size(); ++i)
        order_[i] = i;
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t x, std::uint32_t y) {
        const DrawItem& a = items_[x];
        const DrawItem& b = items_[y];
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth)
            return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
    return order_;
}

void DrawList::Draw(FrameBuffer& frame, std::optional<Color> background)
{
    Sort();
    // Every item in order over the rows [y0, y1) of the frame (cleared first, if asked, while
    // the rows are at hand).
    auto drawRows = [this, &frame, &background](int y0, int y1) {
        if (background)
            frame.ClearRows(y0, y1, *background);
        Rasterizer raster(frame);
        raster.set_clip(0, y0, frame.width(), y1);
        for (const std::uint32_t i : order_) {
            const DrawItem& item = items_[i];
            if (item.indexCount)
                raster.DrawTriangles(vertices_.data(), indices_.data() + item.firstIndex,
                                     static_cast<int>(item.indexCount), item.state);
        }
    };
    // A full frame is drawn in two bands of rows at once: each pixel still sees the items in
    // the same order, so the picture is the same. Small lists are not worth the handover.
    constexpr int kBandRows = 64;
    constexpr size_t kBandTriangles = 64;
    const int rows = frame.height();
    if (rows < 2 * kBandRows || triangleCount() < kBandTriangles) {
        drawRows(0, rows);
        return;
    }
    const int split = std::clamp(BalancedSplit(rows), kBandRows, rows - kBandRows);
    RenderWorker::Get().RunAlongside([&] { drawRows(split, rows); }, [&] { drawRows(0, split); });
}

int DrawList::BalancedSplit(int rows)
{
    // Each triangle's area spread evenly over the rows it spans, summed in buckets of rows;
    // clear ones are skipped as the rasterizer skips them.
    constexpr int kBucket = 16;
    work_.assign(static_cast<size_t>((rows + kBucket - 1) / kBucket), 0.0);
    for (const DrawItem& item : items_) {
        for (std::uint32_t i = item.firstIndex; i + 2 < item.firstIndex + item.indexCount; i += 3) {
            const RenderVertex& a = vertices_[indices_[i]];
            const RenderVertex& b = vertices_[indices_[i + 1]];
            const RenderVertex& c = vertices_[indices_[i + 2]];
            if (Rasterizer::IsClear(item.state, static_cast<std::uint8_t>(a.a | b.a | c.a)))
                continue;
            const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
            const float top = std::max(minY, 0.0f), bottom = std::min(maxY, static_cast<float>(rows));
            if (!(bottom > top))
                continue;
            const float area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
            const float perRow = area / (maxY - minY);
            const int lastBucket = static_cast<int>(work_.size()) - 1;
            for (int k = static_cast<int>(top) / kBucket; k * kBucket < bottom && k <= lastBucket; ++k) {
                const float from = std::max(top, static_cast<float>(k * kBucket));
                const float to = std::min(bottom, static_cast<float>((k + 1) * kBucket));
                work_[static_cast<size_t>(k)] += (to - from) * perRow;
            }
        }
    }
    double total = 0;
    for (const double w : work_)
        total += w;
    double sum = 0;
    for (size_t k = 0; k < work_.size(); ++k) {
        sum += work_[k];
        if (sum >= total / 2)
            return static_cast<int>(k + 1) * kBucket;
    }
    return rows / 2;
}

} // namespace engine
