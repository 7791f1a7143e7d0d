// The play camera: frames the board once when it starts, in perspective from a corner (3D)
// or straight from above (2D). The 3D view then comes along its line of sight until the board
// fills the screen's free band, between what the screens show above and below it.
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
    // The free band of the screen, in fractions of its height from the bottom, and the margin
    // kept at each side, in fractions of its width.
    float freeBottom = 0, freeTop = 1, sideMargin = 0.04f;

    // The camera on this object; the line rules cast their rays through it.
    engine::Camera* mainCamera() const { return _mainCamera.get(); }

    void Start() override;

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

    engine::Ref<engine::Camera> _mainCamera;
};
