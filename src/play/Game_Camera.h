// The play camera: frames the board once when it starts, in perspective from a corner (3D)
// or straight from above (2D). The 3D view then comes along its line of sight until the board
// fills the screen's free band, clear of what the screens show around it, and does so again
// whenever the screen changes size.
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

    // The camera on this object; the line rules cast their rays through it.
    engine::Camera* mainCamera() const { return _mainCamera.get(); }

    void Start() override;
    void LateUpdate() override;

    // The free band for the screen as it is now, in fractions of the layout area.
    engine::Rect FreeBand() const;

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
    // Along the same line of sight, the nearest place from which the whole board lies in the
    // free band, centred in it.
    void FitToFreeBand();

    // The fog's distances from the camera's height; the screen size the view was framed for.
    float _fogStart = 0, _fogEnd = 0, _portraitFieldOfView = 60;
    int _framedWidth = 0, _framedHeight = 0;
    engine::Ref<engine::Camera> _mainCamera;
};
