#include "effects/Scene_Anchors.h"

#include "play/GameController.h"

#include "engine/core/Transform.h"

using namespace engine;

void Scene_Anchors::Start()
{
    GameController* controller = GameController::instance();
    if (!controller)
        return;
    gameLevel = controller->gameLevel;
    if (!gameLevel)
        return;
    // Cells stand at (x, 0, y): these are one cell beyond the last row, left of the first
    // column and right of the last.
    const auto columns = static_cast<float>(gameLevel->xCount());
    const auto rows = static_cast<float>(gameLevel->yCount());
    switch (anchors) {
    case Anchors::LeftUp:
        transform()->set_position({-1, 0, rows});
        break;
    case Anchors::RightUp:
        transform()->set_position({columns, 0, rows});
        break;
    default:
        break;
    }
}
