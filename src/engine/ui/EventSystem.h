// Turns the frame's pointer edges into UI control events and collider presses. A press
// that begins over a UI graphic that takes presses goes to the UI only; any other press
// goes to the nearest collider under the pointer, seen by the cameras from the highest
// depth down. A release over the collider the press began on calls OnMouseUpAsButton on
// that object's active components.
#pragma once

namespace engine {

class Collider;
class Selectable;

class EventSystem {
public:
    // Runs once a frame, after the input edges are known.
    static void Process();
    static void Reset();

    // What the current press is on (none when nothing or when released).
    static Selectable* pressedControl();
    static Collider* pressedCollider();
};

} // namespace engine
