/*
 * Notes the z of each child once at the start, then after each camera move along z has the window
 * show those around the camera.
 */
#include "content/NearCamera.h"

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <utility>
#include <vector>

void NearCamera::Start()
{
    std::vector<std::pair<float, engine::GameObject*>> children;
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        engine::GameObject* child = gameObject()->GetChild(i);
        children.emplace_back(child->transform()->position().z, child);
    }
    window_.Set(std::move(children));
    LateUpdate();
}

// After the camera has moved in Update, before the frame is drawn.
void NearCamera::LateUpdate()
{
    const engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return;
    const float at = camera->transform()->position().z;
    // shown_ lets the first pass through even when the camera stands at 0, the value shownAt_
    // starts with.
    if (shown_ && at == shownAt_)
        return;
    window_.ShowAround(at, kDistance);
    shownAt_ = at;
    shown_ = true;
}
