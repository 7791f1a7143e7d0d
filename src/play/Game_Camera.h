// The play camera: frames the board once when it starts, in perspective from a corner (3D)
// or straight from above (2D). The 3D view then comes along its line of sight until the board
// fills the screen's free band, clear of what the screens show around it, and does so again
// whenever the screen changes size. Where the view from the corner leaves the cells too close
// together for a finger, it looks along the board's columns instead, more steeply, so that the
// board's width, not its diagonal, spans the band.
#pragma once

#include "model/GameLevel.h"
#include "toolkit/Vesk_ComponentSingletonObject.h"

#include "engine/render/Camera.h"

#include <memory>

class Game_Camera : public Vesk_ComponentSingletonObject<Game_Camera> {
public:
    // The level being played, taken from the play controller.
    std::shared_ptr<GameLevel> gameLevel;
    bool is3D = true;
    // What the board keeps clear of at each edge of the screen's layout area, in canvas units
    // (1080 on the area's shorter side): one set for portrait screens, one for landscape ones.
    struct Margins {
        float left, right, bottom, top;
    };
    Margins portraitMargins{43.2f, 43.2f, 0, 0};
    Margins landscapeMargins{43.2f, 43.2f, 0, 0};
    // The 3D view's vertical field of view on landscape screens, in degrees; portrait ones keep
    // the camera's own. Narrower, it comes from further off, and the board's near cells look
    // hardly larger than its far ones.
    float landscapeFieldOfView = 40;
    // The least distance between neighbouring cells' centres a finger tells apart, in CSS pixels
    // (about 7 mm).
    static constexpr float kFingerCells = 26;
    // The steeper view's tilt below the horizontal, in degrees: steep enough that the far rows
    // look hardly smaller than the near ones, while the rows still recede.
    float alongColumnsTilt = 80;

    // The camera on this object; the line rules cast their rays through it.
    engine::Camera* mainCamera() const { return _mainCamera.get(); }

    void Start() override;
    void LateUpdate() override;

    // The free band for the screen as it is now, in fractions of the layout area.
    engine::Rect FreeBand() const;
    // The least distance on the screen between the centres of neighbouring cells, in pixels.
    float LeastCellDistance() const;
    // Whether the board is seen along its columns, the corner's view being too small for a finger.
    bool alongColumns() const { return _alongColumns; }

    // Where the camera goes for a board `width` cells wide, and the fog of the 3D view.
    struct Fit {
        bool orthographic;
        float orthographicSize;
        engine::Vector3 position;
        engine::Vector3 eulerAngles;
        float fogStart, fogEnd;
    };
    static Fit FitForWidth(int width, bool is3D);

private:
    // The view from the corner, or along the columns where that one's cells are too small for
    // a finger and this one's are larger, placed by FitAlongSight; then the fog.
    void FitToFreeBand();
    // Turned to `eulerAngles`, the nearest place on that line of sight from which the whole
    // board lies in the free band, centred in it.
    void FitAlongSight(engine::Vector3 eulerAngles);

    // The fog's distances from the camera's height; the screen size the view was framed for.
    float _fogStart = 0, _fogEnd = 0, _portraitFieldOfView = 60;
    int _framedWidth = 0, _framedHeight = 0;
    // The view from the corner, and the furthest the camera looks for its place from.
    engine::Vector3 _cornerAngles;
    float _farthest = 0;
    // The turn about the vertical the view was last framed at, before the player's own.
    float _framedTurn = 0;
    bool _alongColumns = false;
    engine::Ref<engine::Camera> _mainCamera;
};
