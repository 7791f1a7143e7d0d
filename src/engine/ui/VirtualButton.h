// An on-screen control that holds the virtual-input button of its name while it is pressed
// (also when the pointer slides off it), until the release.
#pragma once

#include "engine/ui/Selectable.h"

#include <string>

namespace engine {

class VirtualButton : public Selectable {
public:
    VirtualButton() = default;
    explicit VirtualButton(std::string name) : buttonName_(std::move(name)) {}


    void OnPointerDown(Vector2 screen) override;
    void OnPointerUp(Vector2 screen) override;
    void OnDisable() override;

private:
    std::string buttonName_;
    bool holding_ = false;
};

} // namespace engine
