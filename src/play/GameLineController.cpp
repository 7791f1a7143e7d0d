#include "play/GameLineController.h"

#include "engine/GameObject.h"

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
    line->path.assign(linePath.begin(), linePath.end());
    return line;
}

void GameLineController::SetLineComplete(LineObject* setLine)
{
    if (setLine)
        Colour(setLine->lineRender.get(), setLine->item);
}
