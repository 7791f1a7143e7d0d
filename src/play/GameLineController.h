// Draws one line per pair: a copy of the template line renderer per item, coloured with it,
// with the item's emblem small at every bend and along long straight runs, so that lines are
// told apart without their colours.
#pragma once

#include "model/Item.h"

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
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
        // Copies of the emblem template along the line; those past the line's need are off.
        std::vector<engine::Ref<engine::SpriteRenderer>> emblems;
    };

    // A straight run carries an emblem every this many cells.
    static constexpr size_t kEmblemEvery = 3;

    // The template: the first line renderer on this object or below it, found when it starts.
    engine::Ref<engine::LineRenderer> lineRender;
    std::vector<std::shared_ptr<LineObject>> lineObjects;
    // Set by the scene; no drawing reads them.
    std::shared_ptr<engine::Material> defulMaterial;
    std::shared_ptr<engine::Material> comMaterial;
    // Optional: the emblem template, lying in the line's frame, and the picture of an icon.
    engine::Ref<engine::SpriteRenderer> emblem;
    std::function<std::shared_ptr<engine::Sprite>(const std::string& icon)> iconPicture;

    void Start() override;

    // The first record of that item, or none.
    LineObject* GetLineObject(const ItemPtr& thisItem) const;
    // The first line drawn uses the template renderer itself; later ones a copy of its object.
    LineObject* AddLineObject(const ItemPtr& thisItem);
    // Points in the board's frame; an empty path draws nothing.
    LineObject* DrawLine(const ItemPtr& item, std::span<const engine::Vector3> linePath);
    void SetLineComplete(LineObject* setLine);

    // Where a path's emblems go: its bends, and every kEmblemEvery cells of a straight run;
    // never on its two ends, which are the tokens. Into the caller's storage.
    static void EmblemPlaces(std::span<const engine::Vector3> path, std::vector<size_t>& places);

private:
    void PlaceEmblems(LineObject& line);
    // PlaceEmblems' scratch, kept to keep its storage.
    std::vector<size_t> _places;
};
