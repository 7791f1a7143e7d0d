#include "play/Game_Camera.h"

#include "play/GameController.h"

#include "engine/RenderSettings.h"
#include "engine/Transform.h"

#include <algorithm>

Game_Camera::Fit Game_Camera::FitForWidth(int width, bool is3D)
{
    const float n = static_cast<float>(width);
    if (is3D) {
        // Only the width enters: wide boards move the camera back and up along its view.
        const float a = width < 7 ? 2.0f : n - 5.0f;
        return {false, 0, {-(a + 3.6f), 2 * a + 4, -(a + 3.6f)}, {60, 45, 0}, 2 * a + 11, 2 * a + 15};
    }
    return {true, std::max(n - 2.8f, 3.0f), {0, 5, 0}, {90, 0, 0}, 0, 0};
}

void Game_Camera::Start()
{
    _mainCamera = GetComponent<engine::Camera>();
    if (GameController* controller = GameController::instance())
        gameLevel = controller->gameLevel;
    if (!gameLevel || !_mainCamera)
        return;
    const Fit fit = FitForWidth(gameLevel->xCount(), is3D);
    _mainCamera->set_orthographic(fit.orthographic);
    if (fit.orthographic)
        _mainCamera->set_orthographicSize(fit.orthographicSize);
    transform()->set_localEulerAngles(fit.eulerAngles);
    transform()->set_position(fit.position);
    if (is3D) {
        engine::RenderSettings::set_fog(true);
        engine::RenderSettings::set_fogMode(engine::FogMode::Linear);
        engine::RenderSettings::set_fogStartDistance(fit.fogStart);
        engine::RenderSettings::set_fogEndDistance(fit.fogEnd);
    }
}
