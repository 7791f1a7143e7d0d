// Draws one line per pair: a copy of the template line renderer per item, coloured with it.
#pragma once

#include "model/Item.h"

#include "engine/Component.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/Vector.h"

#include <memory>
#include <span>
#include <vector>

class GameLineController : public engine::Behaviour {
public:
    // The drawn line of one pair.
    class LineObject {
    public:
        LineObject(ItemPtr thisItem, engine::LineRenderer* renderer)
            : lineRender(renderer), item(std::move(thisItem))
        {
        }

        engine::Ref<engine::LineRenderer> lineRender;
        ItemPtr item;
        // The points last drawn.
        std::vector<engine::Vector3> path;
    };

    // The template: the first line renderer on this object or below it, found when it starts.
    engine::Ref<engine::LineRenderer> lineRender;
    std::vector<std::shared_ptr<LineObject>> lineObjects;
    // Set by the scene; no drawing reads them.
    std::shared_ptr<engine::Material> defulMaterial;
    std::shared_ptr<engine::Material> comMaterial;

    void Start() override;

    // The first record of that item, or none.
    LineObject* GetLineObject(const ItemPtr& thisItem) const;
    // The first line drawn uses the template renderer itself; later ones a copy of its object.
    LineObject* AddLineObject(const ItemPtr& thisItem);
    // Points in the board's frame; an empty path draws nothing.
    LineObject* DrawLine(const ItemPtr& item, std::span<const engine::Vector3> linePath);
    void SetLineComplete(LineObject* setLine);
};
