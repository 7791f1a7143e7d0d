/*
 * Places the play camera for the current board. Start takes the level from GameController, which
 * must already hold it, sets the pose from FitForWidth and, in 3D, saves the values that every
 * later framing starts from. LateUpdate frames the 3D view again when the screen size changes. The
 * fitting moves the real camera while it measures, so LeastCellDistance speaks only for the pose
 * set last.
 */
#include "play/Game_Camera.h"

#include "play/GameController.h"

#include "engine/core/Display.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace {

// The board lies centred four units below the origin, one unit a cell.
engine::Vector3 BoardCentre() { return {0, -4, 0}; }

} // namespace

Game_Camera::Fit Game_Camera::FitForWidth(int width, bool is3D)
{
    const float n = static_cast<float>(width);
    if (is3D) {
        // Only the width enters: wide boards move the camera back and up along its view.
        const float a = width < 7 ? 2.0f : n - 5.0f;
        // Width 6 gives a = 2: position (-5.6, 8, -5.6) and fog from 15 to 19. Width 7 gives 2 as
        // well, so the two cases meet without a jump; width 9 gives 4, height 12 and fog from 19
        // to 23.
        return {false, 0, {-(a + 3.6f), 2 * a + 4, -(a + 3.6f)}, {60, 45, 0}, 2 * a + 11, 2 * a + 15};
    }
    // A width of 5 is held at the least size of 3; a width of 8 gives 5.2.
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
        // The fog keeps its place below the camera: from its height plus 7 to plus 11.
        _fogStart = fit.fogStart - fit.position.y;
        _fogEnd = fit.fogEnd - fit.position.y;
        // Read before FitToFreeBand, which overwrites the camera's field of view; landscape
        // framing would otherwise lose the portrait value.
        _portraitFieldOfView = _mainCamera->fieldOfView();
        _cornerAngles = fit.eulerAngles;
        _framedTurn = fit.eulerAngles.y;
        // The upper limit of the distance search. For width 6 the start is about 14.4 from the
        // board's centre, so the limit is about 43.
        _farthest = (fit.position - BoardCentre()).magnitude() * 3;
        engine::RenderSettings::set_fog(true);
        engine::RenderSettings::set_fogMode(engine::FogMode::Linear);
        FitToFreeBand();
    }
}

void Game_Camera::LateUpdate()
{
    if (is3D && gameLevel && _mainCamera &&
        (engine::Screen::width() != _framedWidth || engine::Screen::height() != _framedHeight))
        FitToFreeBand();
}

engine::Rect Game_Camera::FreeBand() const
{
    const engine::Rect area = engine::Screen::layoutArea();
    // On an area of 1080 by 1920 a unit is 1, so side margins of 43.2 take 0.04 of the width each
    // and leave a band 0.92 wide.
    const float unit = std::min(area.width, area.height) / 1080;
    const Margins& m = engine::Screen::landscape() ? landscapeMargins : portraitMargins;
    const float left = m.left * unit / area.width, right = m.right * unit / area.width;
    const float bottom = m.bottom * unit / area.height, top = m.top * unit / area.height;
    return {left, bottom, 1 - left - right, 1 - bottom - top};
}

float Game_Camera::LeastCellDistance() const
{
    const int w = gameLevel->xCount(), h = gameLevel->yCount();
    const engine::Vector3 offset = GameController::BoardOffset(w, h);
    const auto at = [&](int x, int y) {
        const engine::Vector3 p = _mainCamera->WorldToScreenPoint(
            engine::Vector3{static_cast<float>(x), 0, static_cast<float>(y)} - offset);
        return engine::Vector2{p.x, p.y};
    };
    // Looking only right and up meets each neighbouring pair once. A board of a single cell keeps
    // this huge value and so never counts as too small for a finger.
    float least = 1e9f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (x + 1 < w)
                least = std::min(least, (at(x + 1, y) - at(x, y)).magnitude());
            if (y + 1 < h)
                least = std::min(least, (at(x, y + 1) - at(x, y)).magnitude());
        }
    return least;
}

void Game_Camera::FitToFreeBand()
{
    _framedWidth = engine::Screen::width(), _framedHeight = engine::Screen::height();
    // Set before any fitting, since both the distance search and the cell measurement depend on
    // it.
    _mainCamera->set_fieldOfView(engine::Screen::landscape() ? landscapeFieldOfView : _portraitFieldOfView);
    // The player's own turn of the view (Q, E, the turn buttons) since it was last framed stays.
    const float turn = transform()->localEulerAngles().y - _framedTurn;
    // Framed at 45 and since turned by the player to 135, the view has a turn of 90, and the
    // corner view is fitted at 135.
    const engine::Vector3 fromCorner = _cornerAngles + engine::Vector3{0, turn, 0};
    FitAlongSight(fromCorner);
    const float cornerCells = LeastCellDistance();
    _alongColumns = false;
    // The limit is scaled to screen pixels: 52 at a point scale of 2. The steeper view is kept
    // only if its cells really come out further apart; otherwise the corner view is fitted again,
    // because the trial has moved the camera.
    if (cornerCells < kFingerCells * engine::Screen::pointScale()) {
        FitAlongSight({alongColumnsTilt, turn, 0});
        _alongColumns = LeastCellDistance() > cornerCells;
        if (!_alongColumns)
            FitAlongSight(fromCorner);
    }
    // Taking the player's turn off again lets the next framing find the same turn: with a turn of
    // 90 this is 45 for the corner view at 135, and 0 for the view along the columns at 90.
    _framedTurn = transform()->localEulerAngles().y - turn;
    const float height = transform()->position().y;
    engine::RenderSettings::set_fogStartDistance(_fogStart + height);
    engine::RenderSettings::set_fogEndDistance(_fogEnd + height);
}

void Game_Camera::FitAlongSight(engine::Vector3 eulerAngles)
{
    engine::Transform* t = transform();
    t->set_localEulerAngles(eulerAngles);
    const engine::Vector3 centre = BoardCentre();
    const float hx = static_cast<float>(gameLevel->xCount()) * 0.5f, hz = static_cast<float>(gameLevel->yCount()) * 0.5f;
    const engine::Vector3 corners[] = {{-hx, -4, -hz}, {hx, -4, -hz}, {-hx, -4, hz}, {hx, -4, hz}};
    const engine::Vector3 forward = t->forward(), up = t->up(), right = t->right();
    const engine::Rect band = FreeBand();
    const float bandMiddle = band.center().y, bandCentre = band.center().x;
    struct Box {
        float width, height, centre, middle;
    };
    const auto boxFrom = [&](engine::Vector3 at) {
        // The projection works from the live transform, so each measurement moves the camera.
        t->set_position(at);
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const engine::Vector3& c : corners) {
            const engine::Vector3 v = _mainCamera->WorldToViewportPoint(c);
            minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
        }
        return Box{maxX - minX, maxY - minY, (minX + maxX) * 0.5f, (minY + maxY) * 0.5f};
    };
    // At distance d on the line of sight, moved across it so that the board sits in the
    // band's middle (the nearer corners look larger, so the board's own centre is off it).
    const float viewSlope = 2 * std::tan(_mainCamera->fieldOfView() * 0.5f * 3.14159265f / 180);
    const auto placeAt = [&](float d) {
        engine::Vector3 at = centre - forward * d;
        // A shift across the view also changes the perspective, so one correction is not exact and
        // it is repeated. d * viewSlope is the height seen at distance d, which turns a viewport
        // offset into a world one; moving the camera up lowers the board in the view.
        for (int i = 0; i < 4; ++i) {
            const Box box = boxFrom(at);
            at = at + up * ((box.middle - bandMiddle) * d * viewSlope) +
                 right * ((box.centre - bandCentre) * d * viewSlope * _mainCamera->aspect());
        }
        return at;
    };
    const auto fits = [&](float d) {
        const Box box = boxFrom(placeAt(d));
        return box.width <= band.width && box.height <= band.height;
    };
    float far = _farthest, near = 1;
    // Bisection between near and far: far takes only distances that fit, so the result fits too.
    // If even the furthest place does not fit, it is used as it is.
    if (fits(far)) {
        for (int i = 0; i < 40; ++i) {
            const float mid = (near + far) * 0.5f;
            (fits(mid) ? far : near) = mid;
        }
    }
    // The last distance tried may have been one that did not fit, so the camera is placed once
    // more.
    t->set_position(placeAt(far));
}
