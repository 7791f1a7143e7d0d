/*
 * Each frame copies the play camera's pitch and heading into the object's local angles.
 */
#include "play/FacingPlayCamera.h"

#include "play/Game_Camera.h"

#include "engine/core/Transform.h"

void FacingPlayCamera::LateUpdate()
{
    const Game_Camera* view = Game_Camera::instance();
    if (!view || !view->mainCamera())
        return;
    const engine::Vector3 camera = view->mainCamera()->transform()->eulerAngles();
    // Kept, so a tween's own spin is not lost.
    const float ownTurn = transform()->localEulerAngles().z;
    transform()->set_localEulerAngles({camera.x - tiltBelowCamera, camera.y, ownTurn});
}
