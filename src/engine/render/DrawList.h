// One camera's geometry for a frame: triangles clipped at the near plane, fogged per
// vertex and projected into frame pixels, then drawn back to front in sorting order.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Rasterizer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// A vertex in the camera's view space (x right, y up, z forward).
struct ViewVertex {
    Vector3 p;
    float u = 0, v = 0; // texture coordinates, origin at the texture's top-left
    Color color = Color::white();
};

struct DrawItem {
    int sortingOrder = 0;
    float depth = 0; // farther draws first
    std::uint32_t sequence = 0;
    DrawState state;
    std::uint32_t firstIndex = 0, indexCount = 0;
};

class DrawList {
public:
    // Empties the list for a camera, keeping its storage.
    void Reset(const CameraView& view);
    const CameraView& view() const { return view_; }

    // How far a world point is for sorting: its distance in perspective, its depth orthographically.
    float SortDepth(Vector3 world) const;

    // Opens an item; triangles added until the next BeginItem belong to it.
    void BeginItem(int sortingOrder, float depth, const DrawState& state);
    // A view-space triangle; `cullBack` drops it when it shows its back (counter-clockwise on screen).
    void AddTriangle(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c, bool cullBack = false);
    // Corners in order around the quad: triangles (a, b, c) and (a, c, d), which the
    // rasterizer fills as one polygon where it can.
    void AddQuad(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c, const ViewVertex& d,
                 bool cullBack = false);
    // A triangle already in frame pixels (no clipping, no fog).
    void AddFrameTriangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c);

    // The items' indices back to front (sorting order first), as a painter draws them.
    const std::vector<std::uint32_t>& Sort();
    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<RenderVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

    // Keeps a texture alive until the list is reset (texts drawn from a cache).
    void Retain(std::shared_ptr<const Texture> texture) { retained_.push_back(std::move(texture)); }

    size_t itemCount() const { return items_.size(); }
    size_t triangleCount() const { return indices_.size() / 3; }

private:
    void Emit(const ViewVertex* polygon, int count, bool cullBack);
    // Whether the vertices from `first` on are clear at every corner under a blend where
    // clear adds nothing (alpha-blended or added): such a polygon is left out, on every path.
    bool AddsNothing(std::uint32_t first) const;
    RenderVertex Project(const ViewVertex& v) const;

    CameraView view_;
    bool fog_ = false;
    Color fogColor_;
    std::vector<RenderVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawItem> items_;
    std::vector<std::uint32_t> order_;
    std::vector<std::shared_ptr<const Texture>> retained_;
};

} // namespace engine
