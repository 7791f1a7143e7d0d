/*
 * Draws a line through a list of points as a flat band of quads facing the camera. CollectGeometry
 * opens one item in the draw list, takes the points to view space and gathers them into runs in
 * front of the near plane. Its flush step widens each run in frame pixels, then lifts the corners
 * back to view space for AddQuad to project and fog. Width and colour both follow a point's share
 * of the line's whole length.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

void LineRenderer::SetPosition(int index, Vector3 p)
{
    // An index out of range is ignored here, while GetPosition answers it with a zero vector.
    if (index >= 0 && index < positionCount())
        positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const
{
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vector3{};
}

namespace {

struct LinePoint {
    Vector3 view;   // view space
    Vector2 frame;  // frame pixels
    float halfWidth; // frame pixels
    float along;    // 0..1 along the whole line
};

Vector2 Perpendicular(Vector2 d) { return {-d.y, d.x}; }

} // namespace

void LineRenderer::CollectGeometry(DrawList& list) const
{
    if (positions_.size() < 2)
        return;
    const CameraView& view = list.view();
    const Transform* t = transform();
    const Matrix4x4 toView = useWorldSpace_ ? view.worldToView : view.worldToView * t->localToWorldMatrix();

    // Lengths along the line, for the width and colour blends.
    const size_t n = positions_.size();
    std::vector<float> along(n, 0);
    for (size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + Vector3::Distance(positions_[i - 1], positions_[i]);
    // When all points coincide the length is 0; dividing by 1 instead leaves every share at 0.
    const float total = along.back() > 0 ? along.back() : 1;

    DrawState state = MaterialState();
    const Color tint = MaterialColor();
    Vector3 centre;
    for (const Vector3& p : positions_)
        centre += p;
    centre = centre / static_cast<float>(n);
    // The whole line sorts as one item at the average of its points, which is taken to world space
    // first when the points are local.
    list.BeginItem(sortingOrder(), list.SortDepth(useWorldSpace_ ? centre : t->TransformPoint(centre)), state);

    // Runs of points in front of the near plane; a segment crossing it is cut there.
    std::vector<LinePoint> run;
    auto point = [&](Vector3 v, float a) {
        const float width = (startWidth_ + (endWidth_ - startWidth_) * a) * widthMultiplier_;
        return LinePoint{v, view.ViewToFrame(v), 0.5f * width * view.ScaleAt(v.z), a};
    };
    auto flush = [&]() {
        if (run.size() >= 2) {
            std::vector<Vector2> offsets(run.size());
            for (size_t i = 0; i < run.size(); ++i) {
                const Vector2 in = i > 0 ? (run[i].frame - run[i - 1].frame).normalized() : Vector2{};
                const Vector2 out = i + 1 < run.size() ? (run[i + 1].frame - run[i].frame).normalized() : Vector2{};
                Vector2 dir = (in + out).normalized();
                // The two directions cancel where the line doubles back on itself; one of them
                // then stands in for the average.
                if (dir == Vector2{})
                    dir = out == Vector2{} ? in : out;
                const Vector2 normal = Perpendicular(dir);
                // A mitre keeps the band's width at corners; a sharp turn is capped.
                const Vector2 segment = out == Vector2{} ? in : out;
                // At a right-angle turn the cosine is about 0.71, so a half width of 10 pixels
                // becomes an offset of about 14. The floor of 0.35 limits the offset to under
                // three half widths.
                const float cosHalf = std::max(std::fabs(Vector2::Dot(normal, Perpendicular(segment))), 0.35f);
                offsets[i] = normal * (run[i].halfWidth / cosHalf);
            }
            for (size_t i = 0; i + 1 < run.size(); ++i) {
                const LinePoint& p = run[i];
                const LinePoint& q = run[i + 1];
                const Color cp = Color::Lerp(startColor_, endColor_, p.along) * tint;
                const Color cq = Color::Lerp(startColor_, endColor_, q.along) * tint;
                // Frame offsets back to view space at each point's depth keep the fog per vertex.
                auto lift = [&](const LinePoint& lp, Vector2 off) {
                    const float k = view.ScaleAt(lp.view.z);
                    // Frame y grows downwards and view y upwards, hence the minus. At 50 pixels a
                    // unit, an offset of 10 pixels is 0.2 units.
                    return Vector3{lp.view.x + off.x / k, lp.view.y - off.y / k, lp.view.z};
                };
                const ViewVertex a{lift(p, offsets[i]), p.along, 0, cp};
                const ViewVertex b{lift(q, offsets[i + 1]), q.along, 0, cq};
                const ViewVertex c{lift(q, -offsets[i + 1]), q.along, 1, cq};
                const ViewVertex d{lift(p, -offsets[i]), p.along, 1, cp};
                list.AddQuad(a, b, c, d);
            }
        }
        // Emptied even when a single point was too short to draw, so it can't join the next run.
        run.clear();
    };
    const float nearZ = view.nearClip;
    for (size_t i = 0; i < n; ++i) {
        const Vector3 v = toView.MultiplyPoint3x4(positions_[i]);
        const float a = along[i] / total;
        if (i > 0) {
            const Vector3 prev = toView.MultiplyPoint3x4(positions_[i - 1]);
            const bool prevIn = prev.z >= nearZ, in = v.z >= nearZ;
            if (prevIn != in) {
                // The depths lie on different sides of the plane, so the divisor is not zero: with
                // near 1, from -1 to 3, s is 0.5. The same s blends the share of length, so width
                // and colour don't jump at the cut.
                const float s = (nearZ - prev.z) / (v.z - prev.z);
                const float aPrev = along[i - 1] / total;
                run.push_back(point(Vector3::Lerp(prev, v, s), aPrev + (a - aPrev) * s));
                // Going behind the plane ends the run at the cut; coming back in front, the cut
                // starts a run and the point itself follows below.
                if (!in)
                    flush();
            }
        }
        if (v.z >= nearZ)
            run.push_back(point(v, a));
    }
    // A run that reaches the line's last point has no crossing to end it, so it is drawn here.
    flush();
}

} // namespace engine
