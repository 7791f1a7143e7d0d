// A line through a list of points, drawn as a band of constant screen-facing width, with
// mitred corners. Points are in the world, or in the object's own frame.
#pragma once

#include "engine/core/Vector.h"
#include "engine/render/Renderer.h"

#include <span>
#include <vector>

namespace engine {

class LineRenderer : public Renderer {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with points at the origin or drops the last points.
    void set_positionCount(int count) { positions_.resize(count > 0 ? static_cast<size_t>(count) : 0); }
    // Ignored outside 0..positionCount − 1; reads the origin there.
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    // Replaces the points (and their count).
    void SetPositions(std::span<const Vector3> points) { positions_.assign(points.begin(), points.end()); }
    const std::vector<Vector3>& positions() const { return positions_; }

    void set_useWorldSpace(bool w) { useWorldSpace_ = w; }
    void set_startWidth(float w) { startWidth_ = w; }
    void set_endWidth(float w) { endWidth_ = w; }
    // Blended along the line, times the material's "_Color".
    Color startColor() const { return startColor_; }
    void set_startColor(Color c) { startColor_ = c; }
    void set_endColor(Color c) { endColor_ = c; }

    void CollectGeometry(DrawList& list) const override;

private:
    std::vector<Vector3> positions_;
    bool useWorldSpace_ = true;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    float widthMultiplier_ = 1;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
};

} // namespace engine
