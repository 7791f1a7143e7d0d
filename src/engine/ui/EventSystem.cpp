/*
 * Follows one press from start to release through two shared references, a control and a collider,
 * of which at most one is set. The down edge picks the target, a held button sends drags to a
 * control, and the up edge finishes the press and clears both. The steps run in that order within
 * one call, so a press and release in the same frame can still make a click.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace engine {

namespace {

Ref<Selectable> g_control;
Ref<Collider> g_collider;

// The control a graphic belongs to: the nearest one on its object or above it.
Selectable* ControlOf(Graphic* graphic)
{
    for (GameObject* o = graphic ? graphic->gameObject() : nullptr; o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && !s->destroyed() && s->isActiveAndEnabled())
                return s;
    return nullptr;
}

Collider* ColliderUnder(Vector2 screen)
{
    const std::vector<Camera*> cameras = Camera::allCameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        RaycastHit hit;
        // The ray ends at this camera's far clip plane; a miss goes on to the next camera.
        if (Physics::Raycast((*it)->ScreenPointToRay(screen), hit, (*it)->farClipPlane()))
            return hit.collider;
    }
    return nullptr;
}

} // namespace

Selectable* EventSystem::pressedControl() { return g_control.get(); }
Collider* EventSystem::pressedCollider() { return g_collider.get(); }

void EventSystem::Reset()
{
    g_control = nullptr;
    g_collider = nullptr;
}

void EventSystem::Process()
{
    if (Input::GetMouseButtonDown(0)) {
        const Vector2 at = Input::pressPosition();
        g_control = nullptr;
        g_collider = nullptr;
        if (Graphic* graphic = Canvas::RaycastGraphic(at)) {
            Selectable* control = ControlOf(graphic);
            // Without an interactable control the graphic still uses up the press: both references
            // stay empty and no collider is looked for.
            if (control && control->IsInteractable()) {
                g_control = control;
                control->OnPointerDown(at);
            }
        } else {
            g_collider = ColliderUnder(at);
        }
    }
    const Vector2 now = Input::mousePosition();
    // Controls are compared, not graphics, so moving between two graphics of one button still
    // counts as inside.
    if (Selectable* control = g_control.get(); control && Input::GetMouseButton(0))
        control->OnDrag(now, ControlOf(Canvas::RaycastGraphic(now)) == control);
    if (Input::GetMouseButtonUp(0)) {
        if (Selectable* control = g_control.get()) {
            // Settled before OnPointerUp, which could change the layout. Whether the control is
            // interactable is asked afterwards, so a handler that turns it off also stops the
            // click.
            const bool inside = ControlOf(Canvas::RaycastGraphic(now)) == control;
            control->OnPointerUp(now);
            if (inside && control->IsInteractable())
                control->OnPointerClick();
        }
        if (Collider* pressed = g_collider.get(); pressed && ColliderUnder(now) == pressed) {
            // The list is copied because a handler may change the object's components during the
            // loop; a component destroyed by an earlier handler is skipped at its turn.
            const auto components = pressed->gameObject()->components();
            for (const auto& c : components)
                if (!c->destroyed() && c->isActiveAndEnabled())
                    c->OnMouseUpAsButton();
        }
        g_control = nullptr;
        g_collider = nullptr;
    }
}

} // namespace engine
