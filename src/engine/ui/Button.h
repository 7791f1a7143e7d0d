// A push button: a press and a release both inside its rectangle make a click, which
// raises onClick (when interactable). A press that leaves and is released outside is none.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Event<>& onClick() { return onClick_; }

    void OnPointerClick() override;

private:
    Event<> onClick_;
};

} // namespace engine
