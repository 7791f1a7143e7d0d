/*
 * Keeps one record per item in lineObjects and redraws it when DrawLine is called: the record is
 * found or made, its renderer gets the points and the item's colour, and the stored path then
 * decides where the emblems go. Start has to run before the first DrawLine, since a record made
 * without the template keeps a null renderer and goes on drawing nothing.
 */
#include "play/GameLineController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

void Colour(engine::LineRenderer* renderer, const ItemPtr& item)
{
    if (!renderer || !item)
        return;
    if (engine::Material* material = renderer->material()) {
        material->SetColor("_Color", item->itemColor);
        material->SetColor("_EmissionColor", item->itemColor);
    }
}

} // namespace

void GameLineController::Start() { lineRender = GetComponentInChildren<engine::LineRenderer>(); }

GameLineController::LineObject* GameLineController::GetLineObject(const ItemPtr& thisItem) const
{
    for (const auto& line : lineObjects)
        if (line->item == thisItem)
            return line.get();
    return nullptr;
}

GameLineController::LineObject* GameLineController::AddLineObject(const ItemPtr& thisItem)
{
    engine::LineRenderer* renderer = lineRender.get();
    if (!lineObjects.empty() && renderer)
        renderer = engine::Instantiate(renderer, gameObject());
    lineObjects.push_back(std::make_shared<LineObject>(thisItem, renderer));
    return lineObjects.back().get();
}

GameLineController::LineObject* GameLineController::DrawLine(const ItemPtr& item,
                                                             std::span<const engine::Vector3> linePath)
{
    LineObject* line = GetLineObject(item);
    if (!line)
        line = AddLineObject(item);
    if (engine::LineRenderer* renderer = line->lineRender.get()) {
        renderer->set_positionCount(static_cast<int>(linePath.size()));
        Colour(renderer, item);
        renderer->SetPositions(linePath);
    }
    // PlaceEmblems reads the path from the record, so it is stored before that call, and even when
    // there is no renderer.
    line->path.assign(linePath.begin(), linePath.end());
    PlaceEmblems(*line);
    return line;
}

void GameLineController::EmblemPlaces(std::span<const engine::Vector3> path, std::vector<size_t>& places)
{
    places.clear();
    size_t sinceLast = 0;
    // Written as i + 1 < size so that an empty path does not wrap the unsigned size; fewer than
    // three points give no places.
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        ++sinceLast;
        const engine::Vector3 in = path[i] - path[i - 1], out = path[i + 1] - path[i];
        // The two steps differ at a bend, which also restarts the count. A straight path of 8
        // points gets emblems at 3 and 6; with a bend at 2 the next on the straight run is at 5.
        if (!(in == out) || sinceLast >= kEmblemEvery) {
            places.push_back(i);
            sinceLast = 0;
        }
    }
}

void GameLineController::PlaceEmblems(LineObject& line)
{
    engine::LineRenderer* renderer = line.lineRender.get();
    if (!emblem || !renderer || !line.item)
        return;
    EmblemPlaces(line.path, _places);
    const std::vector<size_t>& places = _places;
    // Copies are only ever added, and the picture is set once, when the copy is made. A shorter
    // path leaves the surplus for the loop below to switch off.
    while (line.emblems.size() < places.size()) {
        engine::SpriteRenderer* copy = engine::Instantiate(emblem.get(), renderer->gameObject());
        if (iconPicture)
            copy->set_sprite(iconPicture(line.item->itemIcon));
        line.emblems.emplace_back(copy);
    }
    for (size_t k = 0; k < line.emblems.size(); ++k) {
        engine::SpriteRenderer* e = line.emblems[k].get();
        if (!e)
            continue;
        e->gameObject()->SetActive(k < places.size());
        if (k < places.size()) {
            const engine::Vector3 at = line.path[places[k]];
            e->transform()->set_localPosition({at.x, at.y + 0.01f, at.z});
        }
    }
}

void GameLineController::SetLineComplete(LineObject* setLine)
{
    // Only the colour is applied again; the points and emblems stay as DrawLine left them.
    if (setLine)
        Colour(setLine->lineRender.get(), setLine->item);
}
