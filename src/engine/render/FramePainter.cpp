#include "engine/render/FramePainter.h"

#include "engine/render/DrawList.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/ImagePass.h"
#include "engine/render/RenderWorker.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

void FramePainter::DrawQuad(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, const RenderVertex& d,
                            const DrawState& state)
{
    const RenderVertex corners[4] = {a, b, c, d};
    static constexpr std::uint32_t kFan[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(corners, kFan, 6, state);
}

SoftwarePainter::SoftwarePainter(FrameBuffer& frame) : frame_(frame), raster_(frame) {}

int SoftwarePainter::width() const { return frame_.width(); }
int SoftwarePainter::height() const { return frame_.height(); }
void SoftwarePainter::Clear(Color c) { frame_.Clear(c); }
void SoftwarePainter::Pass(const ImagePass& pass) { pass.ApplyTo(frame_); }

void SoftwarePainter::DrawItems(DrawList& list, std::optional<Color> background)
{
    const std::vector<std::uint32_t>& order = list.Sort();
    // Every item in order over the rows [y0, y1) of the frame (cleared first, if asked, while
    // the rows are at hand).
    const std::vector<DrawItem>& items = list.items();
    const RenderVertex* vertices = list.vertices().data();
    const std::uint32_t* indices = list.indices().data();
    auto drawRows = [&](int y0, int y1) {
        if (background)
            frame_.ClearRows(y0, y1, *background);
        Rasterizer raster(frame_);
        raster.set_clip(0, y0, frame_.width(), y1);
        for (const std::uint32_t i : order) {
            const DrawItem& item = items[i];
            if (item.indexCount)
                raster.DrawTriangles(vertices, indices + item.firstIndex, static_cast<int>(item.indexCount), item.state);
        }
    };
    // A full frame is drawn in two bands of rows at once: each pixel still sees the items in
    // the same order, so the picture is the same. Small lists are not worth the handover.
    constexpr int kBandRows = 64;
    constexpr size_t kBandTriangles = 64;
    const int rows = frame_.height();
    if (rows < 2 * kBandRows || list.triangleCount() < kBandTriangles) {
        drawRows(0, rows);
        return;
    }
    const int split = std::clamp(BalancedSplit(list, rows), kBandRows, rows - kBandRows);
    RenderWorker::Get().RunAlongside([&] { drawRows(split, rows); }, [&] { drawRows(0, split); });
}

int SoftwarePainter::BalancedSplit(const DrawList& list, int rows)
{
    // Each triangle's area spread evenly over the rows it spans, summed in buckets of rows;
    // clear ones are skipped as the rasterizer skips them.
    constexpr int kBucket = 16;
    std::vector<double> work(static_cast<size_t>((rows + kBucket - 1) / kBucket), 0.0);
    const std::vector<RenderVertex>& vertices = list.vertices();
    const std::vector<std::uint32_t>& indices = list.indices();
    for (const DrawItem& item : list.items()) {
        for (std::uint32_t i = item.firstIndex; i + 2 < item.firstIndex + item.indexCount; i += 3) {
            const RenderVertex& a = vertices[indices[i]];
            const RenderVertex& b = vertices[indices[i + 1]];
            const RenderVertex& c = vertices[indices[i + 2]];
            if (Rasterizer::IsClear(item.state, static_cast<std::uint8_t>(a.a | b.a | c.a)))
                continue;
            const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
            const float top = std::max(minY, 0.0f), bottom = std::min(maxY, static_cast<float>(rows));
            if (!(bottom > top))
                continue;
            const float area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
            const float perRow = area / (maxY - minY);
            const int lastBucket = static_cast<int>(work.size()) - 1;
            for (int k = static_cast<int>(top) / kBucket; k * kBucket < bottom && k <= lastBucket; ++k) {
                const float from = std::max(top, static_cast<float>(k * kBucket));
                const float to = std::min(bottom, static_cast<float>((k + 1) * kBucket));
                work[static_cast<size_t>(k)] += (to - from) * perRow;
            }
        }
    }
    double total = 0;
    for (const double w : work)
        total += w;
    double sum = 0;
    for (size_t k = 0; k < work.size(); ++k) {
        sum += work[k];
        if (sum >= total / 2)
            return static_cast<int>(k + 1) * kBucket;
    }
    return rows / 2;
}

} // namespace engine
